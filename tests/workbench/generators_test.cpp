/*
 * Checks the behaviour shared by the three generators. An evaluation that throws a floating-point
 * fault or returns NaN leaves an error text as that exercise's answer, and the run continues.
 * EvaluateAnswer turns a compile error or a fault into no value. GenerateExercises runs the
 * generator for the settings' type, while rejected settings or an unknown type give one message
 * and an untouched sheet. FailTwiceThenAnswer keeps its call count in the global evaluationCalls,
 * which each run resets first.
 */
#include "workbench/generators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "compiler/x87/fault.h"
#include "workbench/generated_sheet.h"
#include "workbench/generators_common.h"
#include "workbench/generators_lines.h"
#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

// Order matches the generators array in the failure test, which indexes both with the same number.
const ExerciseType kTypes[] = {ExerciseType::kInteger, ExerciseType::kDecimal,
                               ExerciseType::kFraction};

// Stands in for the evaluation service: the first call raises a floating-point fault, the
// second fails to compile (NaN), every later one succeeds. The answers themselves are worked out
// exactly from the exercise, so the value it gives does not show.
int evaluationCalls = 0;
Extended FailTwiceThenAnswer(std::string_view, const LetterValues&, MessageSink&) {
  switch (++evaluationCalls) {
    case 1:
      throw FloatingPointFault(FaultKind::kDivisionByZero);
    case 2:
      return std::numeric_limits<Extended>::quiet_NaN();
    default:
      return 42;
  }
}

using Generator = void (*)(const ExerciseSettings&, Sheet&, RandomSource&, MessageSink&, Evaluator);

TEST(Generators, AFailedEvaluationGivesAnErrorTextAndTheRunGoesOn) {
  const Generator generators[] = {GenerateIntegerExercises, GenerateDecimalExercises,
                                  GenerateFractionExercises};
  for (int type = 0; type < 3; ++type) {
    ExerciseSettings settings = ExerciseSettings::ForType(kTypes[type]);
    settings.Count = 10;
    Sheet sheet;
    RandomSource random(3);
    RecordingSink sink;
    // Reset so that the first two calls of this run fail, whatever earlier runs left.
    evaluationCalls = 0;
    generators[type](settings, sheet, random, sink, FailTwiceThenAnswer);
    const std::vector<WrittenExercise> exercises = ReadBlocks(sheet);
    ASSERT_EQ(exercises.size(), 10u) << type;
    // Relies on one evaluator call per exercise in writing order, so exercises 0 and 1 take the
    // two failures.
    EXPECT_EQ(exercises[0].Answer, kEvaluationFailedText) << type;
    EXPECT_EQ(exercises[1].Answer, kEvaluationFailedText) << type;
    EXPECT_EQ(exercises[0].Answer, "计算出错");
    for (std::size_t i = 2; i < exercises.size(); ++i) {
      EXPECT_FALSE(exercises[i].Answer.empty()) << type << " " << i;
      EXPECT_EQ(exercises[i].Answer.find("计算出错"), std::string::npos) << type << " " << i;
    }
  }
}

TEST(Generators, EvaluateAnswerGivesNothingForACompileErrorOrAFault) {
  LetterValues values{};
  // Only the letter a gets a value; b stays 0.
  values[0] = 1;
  RecordingSink sink;
  EXPECT_EQ(EvaluateAnswer(EvaluateExpression, "a+", values, sink), std::nullopt);
  EXPECT_EQ(sink.Messages.size(), 1u);
  // b is 0 at run time, so the division faults.
  EXPECT_EQ(EvaluateAnswer(EvaluateExpression, "a/b", values, sink), std::nullopt);
  values[1] = 2;
  EXPECT_EQ(EvaluateAnswer(EvaluateExpression, "a/b", values, sink), 0.5L);
  // Neither the division fault nor the successful evaluation added a message; only the compile
  // error reported one.
  EXPECT_EQ(sink.Messages.size(), 1u);
}

TEST(Generators, GenerateExercisesRunsTheGeneratorOfTheType) {
  // An integer line has neither a point nor brackets, a decimal one a point, a fraction one
  // brackets.
  for (const ExerciseType type : kTypes) {
    Sheet sheet;
    RandomSource random(8);
    RecordingSink sink;
    GenerateExercises(ExerciseSettings::ForType(type), sheet, random, sink);
    const std::vector<WrittenExercise> exercises = ReadBlocks(sheet);
    // The default settings of each type ask for 25 exercises.
    ASSERT_EQ(exercises.size(), 25u);
    for (const WrittenExercise& e : exercises) {
      const std::string text = e.First + e.Second;
      EXPECT_EQ(text.find('.') != std::string::npos, type == ExerciseType::kDecimal) << text;
      EXPECT_EQ(text.find('(') != std::string::npos, type == ExerciseType::kFraction) << text;
    }
  }
}

TEST(Generators, RejectedSettingsAreReportedAndWriteNothing) {
  for (const ExerciseType type : kTypes) {
    ExerciseSettings settings = ExerciseSettings::ForType(type);
    // Equal minimum and maximum in the second range are refused for all three types.
    settings.Min2 = settings.Max2;
    Sheet sheet;
    RandomSource random(8);
    RecordingSink sink;
    GenerateExercises(settings, sheet, random, sink);
    // Exactly one message, the same text FindSettingsProblem gives for these settings.
    EXPECT_EQ(sink.Messages, (std::vector<std::string>{FindSettingsProblem(settings)}));
    EXPECT_FALSE(sink.Messages.front().empty());
    EXPECT_TRUE(sheet.Exercises.empty());
    EXPECT_TRUE(sheet.Answers.empty());
    EXPECT_EQ(sheet.ExerciseCounter, 0);
  }
  ExerciseSettings unknown;
  // A type value that GenerateExercises reports as invalid without writing anything.
  unknown.Type = ExerciseType{7};
  Sheet sheet;
  RandomSource random(8);
  RecordingSink sink;
  GenerateExercises(unknown, sheet, random, sink);
  EXPECT_EQ(sink.Messages, (std::vector<std::string>{"题型无效"}));
  EXPECT_TRUE(sheet.Exercises.empty());
}

}  // namespace
}  // namespace kestrum
