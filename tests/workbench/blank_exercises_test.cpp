#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "workbench/answer_key.h"
#include "workbench/blank_exercises.h"
#include "workbench/checking.h"
#include "workbench/generated_sheet.h"
#include "workbench/generators.h"
#include "workbench/recording_sink.h"
#include "workbench/shown_text_oracle.h"

namespace kestrum {
namespace {

constexpr std::string_view kBlankBytes = "\xEF\xBC\x88  \xEF\xBC\x89";  // "（  ）"

TEST(BlankExercisesTest, FillBlankWorksOutTheMissingNumber) {
  struct Row {
    const char* Line;
    std::optional<std::string> Filled;
  };
  const Row rows[] = {
      {"（  ）＋8＝15", "（7）＋8＝15"},
      {"36÷（  ）＝4", "36÷（9）＝4"},
      {"（  ）÷0.5＝3", "（1.5）÷0.5＝3"},
      {"（  ）－2.5＝1.25", "（3.75）－2.5＝1.25"},
      {"9.6－（  ）＝2.35", "9.6－（7.25）＝2.35"},
      {"1.2×（  ）＝0.06", "1.2×（0.05）＝0.06"},
      {"（  ）×4＝１０", "（2.5）×4＝１０"},  // a typed full-width result
      {"7×（  ）＝2", std::nullopt},          // 2/7 has no decimal
      {"3－（  ）＝5", std::nullopt},          // below 0
      {"0÷（  ）＝0", std::nullopt},           // any number would do; 0/0 is none
      {"8＋9＝17", std::nullopt},
      {"（  ）＋8＝", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Line);
    EXPECT_EQ(FillBlank(row.Line), row.Filled);
  }
}

// "answer line | exercise line", or "none".
std::string Written(const std::optional<ExerciseLines>& lines) {
  return lines ? lines->Answer + " | " + lines->Exercise : "none";
}

TEST(BlankExercisesTest, LeaveBlankNeedsAnExactResult) {
  const ExerciseLines sum{"7＋8＝15", "7＋8＝"};
  EXPECT_EQ(Written(LeaveBlank(sum, 0)), "（7）＋8＝15 | （  ）＋8＝15");
  EXPECT_EQ(Written(LeaveBlank(sum, 1)), "7＋（8）＝15 | 7＋（  ）＝15");
  EXPECT_EQ(Written(LeaveBlank({"12.30×0.5＝6.150", "12.30×0.5＝"}, 0)),
            "（12.30）×0.5＝6.150 | （  ）×0.5＝6.150");
  EXPECT_EQ(Written(LeaveBlank({"36÷9＝4.00", "36÷9＝"}, 1)), "36÷（9）＝4 | 36÷（  ）＝4");
  EXPECT_EQ(LeaveBlank({"1.0÷3.0＝0.33", "1.0÷3.0＝"}, 1), std::nullopt);
  EXPECT_EQ(LeaveBlank({"17÷5＝3……余数2 = 3.40", "17÷5＝"}, 0), std::nullopt);
  EXPECT_EQ(LeaveBlank({"17÷5＝计算出错", "17÷5＝"}, 0), std::nullopt);
}

struct BlankCase {
  const char* Name;
  ExerciseType Type;
  int Operation;
  RangeCase Ranges;
  bool Distinct;
};

// Every generated exercise has one blank, first or second, an answer line with a number in it
// that makes the equation hold exactly, in one of the operands' ranges; the key derived from the
// exercise area is the answer area.
TEST(BlankExercisesTest, GeneratedBlanksHoldTheirMissingNumbers) {
  const BlankCase cases[] = {
      {"int add", ExerciseType::kInteger, kAddition, {0, 99, 0, 20, 0, 0}, false},
      {"int div", ExerciseType::kInteger, kDivision, {0, 999, 0, 99, 0, 0}, false},
      {"int mix distinct", ExerciseType::kInteger, kMixedOperations, {0, 99, 0, 20, 0, 0}, true},
      {"dec mix", ExerciseType::kDecimal, kMixedOperations, {0, 10, 0, 1, 2, 1}, false},
      {"dec sub", ExerciseType::kDecimal, kSubtraction, {0, 10, 0, 1, 2, 1}, false},
  };
  for (const BlankCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::set<int> positions;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      ExerciseSettings settings = RangeSettings(c.Type, c.Ranges, c.Operation, 30);
      settings.Blank = true;
      settings.Constraints.Distinct = c.Distinct;
      Sheet sheet;
      RandomSource random(seed);
      RecordingSink sink;
      GenerateExercises(settings, sheet, random, sink);
      EXPECT_TRUE(sink.Messages.empty());
      ASSERT_EQ(sheet.Exercises.size(), 32u);
      for (std::size_t i = 1; i + 1 < sheet.Exercises.size(); ++i) {
        const std::string& line = sheet.Exercises[i];
        const std::string& answer = sheet.Answers[i];
        SCOPED_TRACE(line + " / " + answer);
        const std::size_t blank = line.find(kBlankBytes);
        ASSERT_NE(blank, std::string::npos);
        EXPECT_EQ(line.find(kBlankBytes, blank + 1), std::string::npos);
        positions.insert(blank == 0 ? 0 : 1);
        // The answer line is the line with the number in the blank.
        const std::string before = line.substr(0, blank + 3);
        const std::string after = line.substr(blank + kBlankBytes.size() - 3);
        ASSERT_TRUE(answer.starts_with(before) && answer.ends_with(after));
        const std::string missing =
            answer.substr(before.size(), answer.size() - before.size() - after.size());
        // With the number in place of the blank, the exercise gives the shown result exactly.
        const std::size_t equals = line.find(kEqualsBytes);
        ASSERT_NE(equals, std::string::npos);
        std::string exercise = line.substr(0, equals);
        exercise.replace(blank, kBlankBytes.size(), missing);
        const std::optional<oracle::ShownText> shown = oracle::ShownTextReader::Read(exercise);
        ASSERT_TRUE(shown.has_value()) << exercise;
        const std::string result = line.substr(equals + 3);
        EXPECT_TRUE(shown->Value == oracle::ReadDecimalText(result)) << shown->Value.get_str();
        const mpq_class value = oracle::ReadDecimalText(missing);
        const bool inFirst = value > 0 && value <= c.Ranges.max1 && value >= c.Ranges.min1;
        const bool inSecond = value > 0 && value <= c.Ranges.max2 && value >= c.Ranges.min2;
        EXPECT_TRUE(inFirst || inSecond) << missing;
      }
      int failed = 0;
      EXPECT_EQ(DeriveAnswerKey(sheet, settings.AnswerPlaces, &failed), sheet.Answers);
      EXPECT_EQ(failed, 0);
    }
    EXPECT_EQ(positions.size(), 2u);
  }
}

// A blank line typed or edited into the sheet is answered afresh; an unanswerable one says so.
TEST(BlankExercisesTest, TheDerivedKeyAnswersEditedBlanks) {
  Sheet sheet;
  sheet.Exercises = {"1.", "（  ）＋8＝15", "（  ）＋8＝16", "7×（  ）＝2", "***"};
  sheet.Answers = {"1.", "（7）＋8＝15", "***"};
  int failed = 0;
  const std::vector<std::string> expected = {"1.", "（7）＋8＝15", "（8）＋8＝16",
                                             "7×（  ）＝计算出错", "***"};
  EXPECT_EQ(DeriveAnswerKey(sheet, 2, &failed), expected);
  EXPECT_EQ(failed, 1);
}

TEST(BlankExercisesTest, ReadFilledBlankFindsTheOneBracketedNumber) {
  struct Row {
    const char* Line;
    const char* BlankLine;  // null when the line is no filled blank
    const char* Written;
  };
  const Row rows[] = {
      {"（7）＋8＝15", "（  ）＋8＝15", "7"},
      {"36÷（ ９ ）＝4", "36÷（  ）＝4", " ９ "},
      {"（  ）－2.5＝1.25", "（  ）－2.5＝1.25", "  "},
      {"（7）＋（8）＝15", nullptr, nullptr},    // two bracketed operands
      {"（1+1/2）＋3＝4.5", nullptr, nullptr},  // a mixed number, not a filled blank
      {"（7）＋8＝", nullptr, nullptr},         // no result shown
      {"7＋8＝15", nullptr, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Line);
    const std::optional<FilledBlank> blank = ReadFilledBlank(row.Line);
    ASSERT_EQ(blank.has_value(), row.BlankLine != nullptr);
    if (!blank) continue;
    EXPECT_EQ(blank->BlankLine, row.BlankLine);
    EXPECT_EQ(blank->Written, row.Written);
  }
}

// The check button reads the number in the brackets as the child's answer.
TEST(BlankExercisesTest, CheckingMarksTheNumbersInTheBlanks) {
  const std::vector<std::string> lines = {"1.", "（7）＋8＝15", "（6）＋8＝15", "（  ）＋8＝15",
                                          "36÷（９）＝4", "***"};
  const std::vector<std::string> expected = {"1.",
                                             "（7）＋8＝15  √",
                                             "（6）＋8＝15  错（应为 7）",
                                             "（  ）＋8＝15  未答（应为 7）",
                                             "36÷（９）＝4  √",
                                             "共 4 题，答对 2 题，得分 50",
                                             "***"};
  const CheckedSheet checked = CheckSheet(lines, 2);
  EXPECT_EQ(checked.Lines, expected);
  EXPECT_EQ(checked.Right, 2);
  EXPECT_EQ(checked.Uncomputed, 0);
}

}  // namespace
}  // namespace kestrum
