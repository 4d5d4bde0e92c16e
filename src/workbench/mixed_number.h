// A fraction operand as the sheet writes it: a whole part and a proper fraction.
#pragma once

namespace kestrum {

// Whole + Numerator / Denominator.
struct MixedNumber {
  int Whole = 0;
  int Numerator = 0;
  int Denominator = 1;
};

}  // namespace kestrum
