#include "workbench/exercise_answer.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

struct AnswerCase {
  const char* exercise;
  int divisionPlaces;
  const char* answer;
};

// Ties are decided on the decimal value the exercise means and go away from zero; the expected
// texts are worked by hand.
TEST(ExerciseAnswer, TheKeysFormForEachKind) {
  const AnswerCase cases[] = {
      // Whole numbers.
      {"37×5", 2, "185"},
      {"37＋5", 2, "42"},
      {"8－8", 2, "0"},
      {"3－5", 2, "-2"},
      {"17÷5", 2, "3……余数2 = 3.40"},
      {"15÷5", 2, "3.00"},
      {"15÷5", 0, "3"},
      {"1÷8", 2, "0……余数1 = 0.13"},
      {"5÷2", 0, "2……余数1 = 3"},
      {"7÷2", 0, "3……余数1 = 4"},
      {"10÷4", 0, "2……余数2 = 3"},
      {"100÷4", 2, "25.00"},
      {"-5÷2", 0, "-3"},
      {"(-7)÷2", 0, "-4"},
      {"-1÷8", 2, "-0.13"},
      {"2+3×4", 2, "14"},
      {"12÷5×3", 1, "7.2"},
      {"１０÷４", 0, "2……余数2 = 3"},
      // Decimals: the places come from the shown operands, not from the division places.
      {"5.05÷0.4", 0, "12.63"},
      {"-5.05÷0.4", 0, "-12.63"},
      {"12.34×5.6", 0, "69.104"},
      {"2.50×0.4", 0, "1.000"},
      {"12.3－5.67", 0, "6.63"},
      {"1.00÷3.00", 0, "0.33"},
      {"0.5＋0.25", 0, "0.75"},
      {"7÷0.125", 0, "56.000"},
      // Fractions.
      {"(1+1/2)＋(3/4)", 2, "9/4 = 2+1/4 = 2.25"},
      {"(1/2)＋(1/2)", 2, "1/1 = 1.00"},
      {"(3/4)－(3/4)", 2, "0/1 = 0.00"},
      {"(2/5)×(1/2)", 2, "1/5 = 0.20"},
      {"(10+3/4)÷(1/2)", 2, "43/2 = 21+1/2 = 21.50"},
      {"(3+45/67)－(2+1/3)", 2, "269/201 = 1+68/201 = 1.338"},
      {"(1/8)＋(0/9)", 2, "1/8 = 0.13"},  // 0.125 to two places
      {"(1/4)－(3/2)", 2, "-5/4 = -(1+1/4) = -1.25"},
      // Anything else: the solve button's form from the compiler's value.
      {"sin(0)+2", 2, "2.00"},
      {"2^3", 3, "8"},
      {"sqrt(2)", 4, "1.4142"},
  };
  for (const AnswerCase& c : cases) {
    const ExerciseAnswer answer = AnswerExercise(c.exercise, c.divisionPlaces);
    EXPECT_FALSE(answer.Failure) << c.exercise;
    EXPECT_EQ(answer.Text, c.answer) << c.exercise << " P=" << c.divisionPlaces;
  }
}

TEST(ExerciseAnswer, ACompilerValueIsRoundedOnFifteenDigits) {
  // 0.1*3 is 0.30000000000000000001 or so in binary; to 15 digits it is 0.3, and 0.35 is a tie.
  EXPECT_EQ(AnswerExercise("0.1*3+0.05+0*x", 1).Text, "0.4");
}

TEST(ExerciseAnswer, WhatCannotBeComputedSaysWhy) {
  for (const char* exercise : {"1÷0", "5÷x", "1+", "(1/2)÷(0/3)"}) {
    const ExerciseAnswer answer = AnswerExercise(exercise, 2);
    EXPECT_TRUE(answer.Failure) << exercise << " gave " << answer.Text;
  }
}

TEST(ExerciseAnswer, SplitAtTheFirstEqualsSign) {
  const std::optional<ExerciseLineParts> wide = SplitExerciseLine("10÷3＝3.33=x");
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->Exercise, "10÷3");
  EXPECT_EQ(wide->EqualsSign, "＝");
  EXPECT_EQ(wide->Rest, "3.33=x");
  const std::optional<ExerciseLineParts> ascii = SplitExerciseLine("3*4=11＝");
  ASSERT_TRUE(ascii);
  EXPECT_EQ(ascii->Exercise, "3*4");
  EXPECT_EQ(ascii->Rest, "11＝");
  EXPECT_FALSE(SplitExerciseLine("1."));
}

}  // namespace
}  // namespace kestrum
