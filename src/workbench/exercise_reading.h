// Reads an exercise as the sheet shows it and works out its value exactly: whole numbers,
// decimals, fractions a/b and the sheet's mixed numbers "(w+a/b)", the signs ＋－×÷ or + - * /,
// full-width digits, brackets and the usual precedence, any number of terms.
//
// A recursive descent over the tokens: sum = product {(+|-) product}; product = unary
// {(*|/) unary}; unary = (+|-) unary | number | "(" sum ")". Alongside the value it notes what the
// answer's form depends on: the kind of the numbers, the places of the shown decimals and the
// digit counts of the fractions' denominators.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "workbench/exact_rational.h"

namespace kestrum {

enum class ExerciseKind {
  kWholeNumbers,  // only whole numbers, and no fraction in brackets or beside a sheet sign
  kDecimals,      // a number with a decimal point
  kFractions,     // an ASCII "/" inside brackets, or in a text with one of the signs ＋－×÷
};

// Two whole numbers divided, "17÷5" or "17/5", with nothing else.
struct WholeDivision {
  std::string Dividend;
  std::string Divisor;
};

struct PlainExercise {
  ExactRational Value;
  ExerciseKind Kind = ExerciseKind::kWholeNumbers;
  // Decimals: the places of an exact answer, through the expression: the larger of both sides'
  // for + - /, their sum for *. Fractions: with only × as the operation the sum of the
  // denominators' digit counts, else the largest of them plus one.
  int Places = 0;
  std::optional<WholeDivision> Division;
};

// The exercise `expression` (the text before the equals sign), or nothing when it is not plain:
// a letter, a function, another sign, unbalanced brackets, or a division by zero.
std::optional<PlainExercise> ReadPlainExercise(std::string_view expression);

}  // namespace kestrum
