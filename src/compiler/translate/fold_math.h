// Extended arithmetic of the constant folder. The primitives run the same x87 instructions as
// the generated code, so a folded constant and the code for the same expression agree to the
// last bits; the composite functions follow the folding rules, which fix the formula.
#pragma once

#include <cstdint>

#include "compiler/front/compiler.h"

namespace kestrum {

// A fold over the left operand p and the right operand c (one-operand folds ignore p).
using FoldFunction = Extended (*)(Extended p, Extended c);

// Runs `compute` with every x87 exception masked, rounding to nearest and 64-bit precision, and
// throws a FloatingPointFault if it raised invalid operation, division by zero or overflow.
// Underflow, denormal operands and inexact results pass. The caller's control word is restored
// and no exception flag raised here is left pending.
Extended EvaluateChecked(FoldFunction compute, Extended p, Extended c);

// Conversions to 64-bit integers; a value out of range raises invalid operation.
std::int64_t RoundToInt64(Extended x);     // to nearest, halves to even
std::int64_t TruncateToInt64(Extended x);  // toward zero
// The exponent n of an integer power: c rounded, and invalid operation outside 32 bits.
std::int32_t RoundToExponent(Extended c);

// x87 primitives: fsin, fcos, fptan, fpatan, fsqrt, frndint, fyl2x with ln 2, log10 2 or 1.
// The trigonometric ones raise invalid operation for arguments beyond the instructions' range.
Extended CalcSin(Extended x);
Extended CalcCos(Extended x);
Extended CalcTan(Extended x);
Extended CalcArcTan2(Extended y, Extended x);  // angle of the point (x, y), in [-pi, pi]
Extended CalcSqrt(Extended x);
Extended CalcRoundToInteger(Extended x);
Extended CalcLn(Extended x);
Extended CalcLog10(Extended x);
Extended CalcLog2(Extended x);
// e to the power x by the generated code's sequence (fldl2e, frndint, f2xm1, fscale); +0 for
// x far below the smallest denormal's logarithm, -infinity included.
Extended CalcExp(Extended x);
// The exact remainder of p by c with the sign of p, by the generated code's fprem loop.
Extended CalcRemainder(Extended p, Extended c);
// p / c, and for c = 0 the infinity of p's side. 0 / 0 has no side: the division runs and
// raises invalid operation, so the fold fails.
Extended DivideOrInfinity(Extended p, Extended c);

// The integer power by squaring: for negative n the reciprocal of base to the power |n|.
Extended CalcIntegerPower(Extended base, std::int32_t n);
// base to the power exponent: 1 for exponent 0, 0 for base 0 and a positive exponent, the
// integer power for an integral exponent within 32 bits, otherwise exp(exponent * ln base).
Extended CalcPower(Extended base, Extended exponent);

// The hyperbolic functions and their inverses.
Extended CalcSinH(Extended x);
Extended CalcCosH(Extended x);
Extended CalcTanH(Extended x);
Extended CalcArcSinH(Extended x);
Extended CalcArcCosH(Extended x);
Extended CalcArcTanH(Extended x);

// arcsin and arccos through the two-argument arc tangent of x and sqrt(1 - x * x).
Extended CalcArcSin(Extended x);
Extended CalcArcCos(Extended x);

}  // namespace kestrum
