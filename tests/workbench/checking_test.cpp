/*
 * Tests the checking of a child's answered sheet. JudgeAnswer gives a verdict on one exercise and
 * answer for P places, and MarkText turns a judgement into the mark set two spaces after the line.
 * ScoreLine writes a block's score, and CheckSheet runs these over whole lines and adds a score
 * line to each block. A division answer may be exact, rounded to P half away from zero, or a
 * quotient and remainder. A fraction needs its exact value in any form, and an unreduced one is
 * flagged. An already checked sheet is marked again from the answers alone, and random lines must
 * never throw.
 */
#include "workbench/checking.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "workbench/answer_key.h"
#include "workbench/gbk.h"
#include "workbench/generators.h"
#include "workbench/random_source.h"
#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

using Lines = std::vector<std::string>;

constexpr Verdict kRight = Verdict::kRight;
constexpr Verdict kWrong = Verdict::kWrong;
// The verdict for an empty answer.
constexpr Verdict kNone = Verdict::kUnanswered;

struct JudgeCase {
  const char* exercise;
  const char* answer;
  int places;
  Verdict verdict;
  // Expected true only for a right answer written as an unreduced fraction.
  bool unreduced;
};

TEST(Checking, JudgesEveryKindOfExercise) {
  // 1÷8 at P=2: 0.125 rounds half away from zero to 0.13, so 0.13 and the exact 0.125 are right
  // and 0.12 is wrong. 3.333 for 10÷3 is wrong at P=2, being neither exact nor 3.33, but right at
  // P=3.
  const JudgeCase cases[] = {
      // Whole numbers.
      {"12+5", "17", 2, kRight, false},
      {"12+5", "17.00", 2, kRight, false},
      {"12+5", "１７。", 2, kRight, false},
      {"3*4", "11", 2, kWrong, false},
      {"7－9", "-2", 2, kRight, false},
      {"7－9", "2", 2, kWrong, false},
      // Divisions: exact, rounded to P, or quotient and remainder.
      {"10÷3", "3.33", 2, kRight, false},
      {"10÷3", "3.34", 2, kWrong, false},
      {"10÷3", "3.333", 2, kWrong, false},  // neither exact nor rounded to P
      {"10÷3", "3.333", 3, kRight, false},
      {"10÷3", "3……1", 2, kRight, false},
      {"10÷3", "3余1", 2, kRight, false},
      {"10÷3", "3...1", 2, kRight, false},
      {"10÷3", "3余2", 2, kWrong, false},
      {"10÷3", "2余4", 2, kWrong, false},
      {"10÷3", "3", 2, kWrong, false},
      {"10÷3", "3", 0, kRight, false},
      {"10÷4", "2.5", 0, kRight, false},  // exact
      {"10÷4", "3", 0, kRight, false},    // 2.5 rounded half away from zero
      {"10÷4", "2", 0, kWrong, false},
      {"1÷8", "0.13", 2, kRight, false},  // the rounding boundary
      {"1÷8", "0.12", 2, kWrong, false},
      {"1÷8", "0.125", 2, kRight, false},
      {"15÷5", "3", 2, kRight, false},
      {"15÷5", "3余0", 2, kRight, false},
      {"3*4", "12余0", 2, kWrong, false},  // no division, no remainder
      // Decimals: exact, or rounded to P or to the key's places.
      {"5.05÷0.4", "12.625", 2, kRight, false},
      {"5.05÷0.4", "12.63", 2, kRight, false},
      {"5.05÷0.4", "12.62", 2, kWrong, false},
      {"1.00÷3.00", "0.33", 4, kRight, false},  // the key shows 0.33
      {"1.00÷3.00", "0.3333", 4, kRight, false},
      {"1.00÷3.00", "0.333", 4, kWrong, false},
      {"12.34×5.6", "69.104", 2, kRight, false},
      {"１２．３４×５．６", "６９．１０４", 2, kRight, false},
      // Fractions: the value in any form.
      {"(1+1/2)＋(3/4)", "9/4", 2, kRight, false},
      {"(1+1/2)＋(3/4)", "2又1/4", 2, kRight, false},
      {"(1+1/2)＋(3/4)", "2+1/4", 2, kRight, false},
      {"(1+1/2)＋(3/4)", "2 1/4", 2, kRight, false},
      {"(1+1/2)＋(3/4)", "2.25", 2, kRight, false},
      {"(1+1/2)＋(3/4)", "18/8", 2, kRight, true},
      {"(1+1/2)＋(3/4)", "2又2/8", 2, kRight, true},
      {"(1+1/2)＋(3/4)", "9/5", 2, kWrong, false},
      {"(1+1/2)＋(3/4)", "2余1", 2, kWrong, false},
      {"(1/3)＋(1/3)", "0.67", 2, kWrong, false},  // a fraction wants its exact value
      {"(1/3)＋(1/3)", "4/6", 2, kRight, true},
      // Empty and garbage answers.
      {"12+5", "", 2, kNone, false},
      {"12+5", "  。", 2, kNone, false},
      {"12+5", "十七", 2, kWrong, false},
      {"12+5", "17abc", 2, kWrong, false},
      // Not plain: the compiler's value.
      {"2^3", "8", 2, kRight, false},
      {"sqrt(2)", "1.41", 2, kRight, false},
      {"sqrt(2)", "1.4", 2, kWrong, false},
  };
  for (const JudgeCase& c : cases) {
    const std::optional<Judgement> judgement = JudgeAnswer(c.exercise, c.answer, c.places);
    // Every table exercise must be computable; JudgeAnswer gives no judgement only when the
    // exercise has a letter or divides by zero.
    ASSERT_TRUE(judgement) << c.exercise;
    EXPECT_EQ(judgement->Result, c.verdict) << c.exercise << " = " << c.answer << " P=" << c.places;
    EXPECT_EQ(judgement->Unreduced, c.unreduced) << c.exercise << " = " << c.answer;
  }
  EXPECT_FALSE(JudgeAnswer("5÷x", "1", 2));
  EXPECT_FALSE(JudgeAnswer("1÷0", "1", 2));
}

TEST(Checking, MarksGiveTheKeysAnswer) {
  // A right answer shows only √, or √（未约分） when unreduced; wrong and unanswered marks quote the
  // key's answer after 应为.
  EXPECT_EQ(MarkText({kRight, false, "12"}), "√");
  EXPECT_EQ(MarkText({kRight, true, "9/4 = 2+1/4 = 2.25"}), "√（未约分）");
  EXPECT_EQ(MarkText({kWrong, false, "12"}), "错（应为 12）");
  EXPECT_EQ(MarkText({kNone, false, "3……余数1 = 3.33"}), "未答（应为 3……余数1 = 3.33）");
  // RightAnswer is the key's whole answer: for a division the remainder form and the value rounded
  // to P, for a fraction the reduced, mixed and decimal forms.
  EXPECT_EQ(JudgeAnswer("10÷3", "", 2)->RightAnswer, "3……余数1 = 3.33");
  EXPECT_EQ(JudgeAnswer("(1+1/2)＋(3/4)", "1", 2)->RightAnswer, "9/4 = 2+1/4 = 2.25");
}

// The score is 100 × right / total, rounded half up: 2 of 3 is 66.67, giving 67; 1 of 8 is 12.5,
// giving 13; 1 of 200 is 0.5, giving 1.
TEST(Checking, ScoresRoundHalfUp) {
  EXPECT_EQ(ScoreLine(4, 3), "共 4 题，答对 3 题，得分 75");
  EXPECT_EQ(ScoreLine(3, 2), "共 3 题，答对 2 题，得分 67");
  EXPECT_EQ(ScoreLine(8, 1), "共 8 题，答对 1 题，得分 13");     // 12.5
  EXPECT_EQ(ScoreLine(200, 1), "共 200 题，答对 1 题，得分 1");  // 0.5
  EXPECT_EQ(ScoreLine(3, 0), "共 3 题，答对 0 题，得分 0");
  EXPECT_EQ(ScoreLine(7, 7), "共 7 题，答对 7 题，得分 100");
}

const Lines kChildSheet = {
    "1.",    "12+5=17", "3*4=11", "10÷3＝3.33", "(1+1/2)＋(3/4)＝2又1/4", "***", "2.",
    "18/8=", "5÷x＝",   "a note", "7÷2＝3余1",  "(1/3)＋(1/3)＝4/6"};

// Block 2: "18/8=" has nothing after the equals sign, so it is unanswered and is read as the
// division 18÷8, which is 2 remainder 2 = 2.25. "5÷x＝" gets no mark and no count, and "a note" is
// left alone. That leaves 3 exercises, 2 of them right. Block 2 has no "***", yet still gets a
// score line at its end.
const Lines kCheckedSheet = {"1.",
                             "12+5=17  √",
                             "3*4=11  错（应为 12）",
                             "10÷3＝3.33  √",
                             "(1+1/2)＋(3/4)＝2又1/4  √",
                             "共 4 题，答对 3 题，得分 75",
                             "***",
                             "2.",
                             "18/8=  未答（应为 2……余数2 = 2.25）",
                             "5÷x＝",
                             "a note",
                             "7÷2＝3余1  √",
                             "(1/3)＋(1/3)＝4/6  √（未约分）",
                             "共 3 题，答对 2 题，得分 67"};

TEST(Checking, MarksEachExerciseAndScoresEachBlock) {
  const CheckedSheet checked = CheckSheet(kChildSheet, 2);
  EXPECT_EQ(checked.Lines, kCheckedSheet);
  // The totals span both blocks: 4 + 3 exercises, 3 + 2 right, and the one uncomputed line.
  EXPECT_EQ(checked.Exercises, 7);
  EXPECT_EQ(checked.Right, 5);
  EXPECT_EQ(checked.Uncomputed, 1);
  // Every mark and score character must be encodable in GBK.
  EXPECT_FALSE(EncodeGbkLines(checked.Lines).Fault);
}

TEST(Checking, ACheckedSheetIsMarkedAgainFromTheChildsAnswers) {
  // Checking a checked sheet gives it back unchanged: the old mark after the answer is not read as
  // part of it.
  EXPECT_EQ(CheckSheet(kCheckedSheet, 2).Lines, kCheckedSheet);
  Lines corrected = kCheckedSheet;
  // The answers now stand before stale marks; the new marks and both block scores must follow the
  // answers, not the old marks.
  corrected[2] = "3*4=12  错（应为 12）";
  corrected[8] = "18/8=2又1/4  未答（应为 2……余数2 = 2.25）";
  const CheckedSheet checked = CheckSheet(corrected, 2);
  EXPECT_EQ(checked.Lines[2], "3*4=12  √");
  EXPECT_EQ(checked.Lines[5], "共 4 题，答对 4 题，得分 100");
  EXPECT_EQ(checked.Lines[8], "18/8=2又1/4  √");
  EXPECT_EQ(checked.Lines[13], "共 3 题，答对 3 题，得分 100");
}

// A generated sheet answered from its key, the first part of each key answer ("3……余数2",
// "9/4", "12.63"), with a few answers changed: exactly those are wrong.
TEST(Checking, AGeneratedSheetAnsweredFromItsKey) {
  for (const ExerciseType type :
       {ExerciseType::kInteger, ExerciseType::kDecimal, ExerciseType::kFraction}) {
    ExerciseSettings settings = ExerciseSettings::ForType(type);
    settings.Operation = 4;
    settings.ExactDivision = false;
    settings.Count = 20;
    Sheet sheet;
    RandomSource random(5);
    RecordingSink sink;
    GenerateExercises(settings, sheet, random, sink);
    // 22 lines: the block header "1.", 20 exercises and "***".
    ASSERT_EQ(sheet.Answers.size(), 22u);

    Lines answered = sheet.Answers;
    const std::size_t changed[] = {2, 7, 19};
    for (std::string& line : answered) {
      // Cutting at " = " keeps the first form of each key answer, as a child would write it.
      const std::size_t cut = line.find(" = ");
      if (cut != std::string::npos) line.resize(cut);
    }
    // Appending "1" changes answers 2, 7 and 19, and the test expects exactly these three to be
    // marked wrong.
    for (const std::size_t i : changed) answered[i] += "1";

    const CheckedSheet checked = CheckSheet(answered, settings.AnswerPlaces);
    // One more line than the input: the score line goes in before "***".
    ASSERT_EQ(checked.Lines.size(), 23u);
    for (std::size_t i = 1; i <= 20; ++i) {
      const bool wrong = std::find(std::begin(changed), std::end(changed), i) != std::end(changed);
      EXPECT_EQ(checked.Lines[i],
                answered[i] + (wrong ? "  错（应为 " : "  √") +
                    (wrong ? sheet.Answers[i].substr(sheet.Answers[i].find("＝") + 3) + "）" : ""))
          << static_cast<int>(type);
    }
    // 17 of 20 right scores 85.
    EXPECT_EQ(checked.Lines[21], "共 20 题，答对 17 题，得分 85");
    EXPECT_EQ(checked.Lines[22], "***");
  }
}

// Lines of numbers, signs, brackets, equals signs and remainder words in any order: reading,
// judging and answering them never throws, whatever they hold.
TEST(Checking, AnyLineIsMarkedOrLeftWithoutThrowing) {
  const char* const pieces[] = {
      "0",   "1",  "7",  "12", "０", "９", ".",   "+",   "-",
      "*",   "/",  "(",  ")",  "=",  "＝", "÷",   "×",   "－",
      "余",  "……", "又", " ",  "。", "x",  "sin", "1e9", "99999999999999999999",
      "0/0", "/0"};
  // A fixed seed makes the 3000 lines the same on every run.
  std::mt19937 random(20);
  Lines lines;
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    // Lengths run from 0 to 11 pieces, so empty lines are included.
    const int length = static_cast<int>(random() % 12);
    for (int j = 0; j < length; ++j) line += pieces[random() % std::size(pieces)];
    lines.push_back(line);
  }
  // Only the absence of exceptions is checked, not the marks; DeriveAnswerKey gets the same lines
  // as a sheet with no stored answers.
  EXPECT_NO_THROW(CheckSheet(lines, 2));
  Sheet sheet;
  sheet.Exercises = lines;
  int failed = 0;
  EXPECT_NO_THROW(DeriveAnswerKey(sheet, 2, &failed));
}

}  // namespace
}  // namespace kestrum
