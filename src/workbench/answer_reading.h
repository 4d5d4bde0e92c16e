// Reads the answer a child wrote after an exercise's equals sign. Accepted are whole numbers and
// decimals with an optional sign, fractions "a/b", mixed numbers "w+a/b", "w又a/b" and "w a/b",
// and a division's quotient with its remainder "3……2", "3余2", "3...2" (also "3……余数2"), in
// half-width or full-width characters, with blanks around and a closing "。".
#pragma once

#include <string_view>

#include "workbench/exact_rational.h"

namespace kestrum {

enum class AnswerForm {
  kEmpty,       // nothing but blanks
  kNumber,      // Value holds it
  kRemainder,   // Value holds the quotient, Remainder the remainder
  kNotANumber,  // anything else
};

struct ChildAnswer {
  AnswerForm Form = AnswerForm::kEmpty;
  ExactRational Value;
  ExactRational Remainder;
  bool Unreduced = false;  // a fraction whose numerator and denominator share a factor
};

ChildAnswer ReadChildAnswer(std::string_view text);

}  // namespace kestrum
