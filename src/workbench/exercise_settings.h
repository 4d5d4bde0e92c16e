// What the generators read from the window's controls.
#pragma once

#include <string>

#include "workbench/exercise_constraints.h"

namespace kestrum {

enum class ExerciseType { kInteger = 0, kDecimal = 1, kFraction = 2 };

struct ExerciseSettings {
  ExerciseType Type = ExerciseType::kDecimal;  // "题型"
  int Operation = 0;  // "运算方法": 0 加, 1 减, 2 乘, 3 除, 4 混合
  int Min1 = 0;       // first operand's "最小值"
  int Max1 = 10;      // first operand's "最大值"
  int Places1 = 2;    // first operand's decimal places or denominator digits
  int Min2 = 0;
  int Max2 = 2;
  int Places2 = 1;
  bool ExactDivision = true;  // "必须整除"
  int AnswerPlaces = 2;       // "答案保留小数位", for integer divisions
  int Count = 25;             // "题目数"; 0 means as many as a run allows (1000)
  int Terms = 2;              // "项数": 2 to 4 for whole numbers and decimals, 2 for fractions
  bool Brackets = false;      // "带括号": one pair that changes the order, 3 or 4 terms
  bool Blank = false;         // "填空": one operand of a two-term exercise left blank
  int Mixing = 0;             // what "混合" mixes: kMixAllFour, kMixAddSubtract, kMixMultiplyDivide
  ExerciseConstraints Constraints;  // "更多设置"; all off by default

  bool operator==(const ExerciseSettings&) const = default;

  // The values the window sets when the user picks `type` (the start-up values are those of
  // the default-constructed settings, a decimal sheet).
  static ExerciseSettings ForType(ExerciseType type);
};

// What "混合" draws each operation from: the four operations (四则混合), addition and
// subtraction (加减混合), or multiplication and division (乘除混合).
inline constexpr int kMixAllFour = 0;
inline constexpr int kMixAddSubtract = 1;
inline constexpr int kMixMultiplyDivide = 2;

// The operations an exercise of `settings` may use: the chosen one, or those 混合 mixes, as
// operation indexes First to First + Count - 1.
struct OperationsInPlay {
  int First;
  int Count;
  bool Holds(int operation) const { return operation >= First && operation < First + Count; }
};
OperationsInPlay OperationsOf(const ExerciseSettings& settings);

// Limits of the window's controls.
inline constexpr int kLargestRangeEnd = 999999;
inline constexpr int kMostPlaces = 6;
inline constexpr int kMostAnswerPlaces = 5;
inline constexpr int kMostExercisesAsked = 100;

// What makes `settings` unusable for a run, as a message for the user; empty when a generator
// can use them. Accepted are the values the window's controls can hold with each minimum below
// its maximum, and for fractions at least one denominator digit on each side. The count is not
// checked: a count that a run never reaches (0 among them) just runs all its passes.
std::string FindSettingsProblem(const ExerciseSettings& settings);

}  // namespace kestrum
