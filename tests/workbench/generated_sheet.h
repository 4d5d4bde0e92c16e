// Reading back what a generator wrote: the block layout of both areas, and each exercise split
// into its operands, its operation and its answer. Also the C library's "%.Nf" as the oracle of
// the number formats.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/exercise_settings.h"
#include "workbench/sheet.h"

namespace kestrum {

// The operation signs and the equals sign as UTF-8 bytes.
inline constexpr const char* kPlusBytes = "\xEF\xBC\x8B";    // U+FF0B
inline constexpr const char* kMinusBytes = "\xEF\xBC\x8D";   // U+FF0D
inline constexpr const char* kTimesBytes = "\xC3\x97";       // U+00D7
inline constexpr const char* kDivideBytes = "\xC3\xB7";      // U+00F7
inline constexpr const char* kEqualsBytes = "\xEF\xBC\x9D";  // U+FF1D
inline constexpr const char* kSignBytes[] = {kPlusBytes, kMinusBytes, kTimesBytes, kDivideBytes};

// Ranges and places (decimal places or denominator digits) of both operands.
struct RangeCase {
  int min1, max1, min2, max2, places1, places2;
};

// The settings the window sets for `type`, with the ranges of `c`.
inline ExerciseSettings RangeSettings(ExerciseType type, const RangeCase& c, int operation,
                                      int count = 0) {
  ExerciseSettings settings = ExerciseSettings::ForType(type);
  settings.Min1 = c.min1;
  settings.Max1 = c.max1;
  settings.Min2 = c.min2;
  settings.Max2 = c.max2;
  settings.Places1 = c.places1;
  settings.Places2 = c.places2;
  settings.Operation = operation;
  settings.Count = count;
  return settings;
}

struct WrittenExercise {
  std::string First;
  int Operation = -1;  // index into kSignBytes
  std::string Second;
  std::string Answer;  // what the answer line has after the exercise line
};

// The C library's fixed format, "%.Nf" in the C locale the tests run in.
inline std::string PrintFixed(long double value, int places) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*Lf", places, value);
  return buffer;
}

// numerator / denominator (denominator above 0) rounded half away from zero to `places`
// decimals, written as "%.Nf" writes it; worked out on 128-bit whole numbers.
inline std::string RoundedQuotient(__int128 numerator, __int128 denominator, int places) {
  const bool negative = numerator < 0;
  __int128 magnitude = negative ? -numerator : numerator;
  for (int i = 0; i < places; ++i) magnitude *= 10;
  __int128 units = magnitude / denominator;
  if (2 * (magnitude % denominator) >= denominator) ++units;
  std::string digits;
  for (__int128 rest = units; rest > 0; rest /= 10) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
  }
  if (digits.size() <= static_cast<std::size_t>(places)) {
    digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
  }
  if (places > 0) digits.insert(digits.end() - places, '.');
  if (negative && units > 0) digits.insert(digits.begin(), '-');
  return digits;
}

// Checks that both areas hold blocks numbered `firstNumber` on, each a header "N.", exercise
// lines ending in "＝" (the answer area's lines being the same with an answer after it) and
// "***", and returns the exercises of all blocks in order.
inline std::vector<WrittenExercise> ReadBlocks(const Sheet& sheet, int firstNumber = 1) {
  std::vector<WrittenExercise> exercises;
  EXPECT_EQ(sheet.Exercises.size(), sheet.Answers.size());
  if (sheet.Exercises.size() != sheet.Answers.size()) return exercises;
  int number = firstNumber;
  bool inBlock = false;
  for (std::size_t i = 0; i < sheet.Exercises.size(); ++i) {
    const std::string& line = sheet.Exercises[i];
    const std::string& answerLine = sheet.Answers[i];
    if (!inBlock) {
      EXPECT_EQ(line, std::to_string(number) + ".") << "line " << i;
      EXPECT_EQ(answerLine, line) << "line " << i;
      inBlock = true;
      continue;
    }
    if (line == "***") {
      EXPECT_EQ(answerLine, line) << "line " << i;
      inBlock = false;
      ++number;
      continue;
    }
    WrittenExercise exercise;
    EXPECT_TRUE(std::string_view(line).ends_with(kEqualsBytes)) << line;
    EXPECT_TRUE(std::string_view(answerLine).starts_with(line)) << answerLine << " / " << line;
    exercise.Answer = answerLine.substr(std::min(line.size(), answerLine.size()));
    const std::string body = line.substr(0, line.size() - std::string_view(kEqualsBytes).size());
    int signs = 0;
    for (int op = 0; op < 4; ++op) {
      const std::size_t at = body.find(kSignBytes[op]);
      if (at == std::string::npos) continue;
      ++signs;
      exercise.Operation = op;
      exercise.First = body.substr(0, at);
      exercise.Second = body.substr(at + std::string_view(kSignBytes[op]).size());
    }
    EXPECT_EQ(signs, 1) << line;
    exercises.push_back(exercise);
  }
  EXPECT_FALSE(inBlock) << "the last block has no closing line";
  EXPECT_EQ(number - firstNumber, sheet.ExerciseCounter - firstNumber + 1);
  return exercises;
}

}  // namespace kestrum
