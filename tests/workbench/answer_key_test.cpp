/*
 * Tests DeriveAnswerKey, which builds an answer key from a sheet's exercise lines for a number of
 * answer places and counts, through an optional pointer, the lines it could not compute. A fixed
 * division block supplies stored answers. Each case swaps in new exercises, and the expected key
 * keeps stored answers for unchanged lines, answers edited or added lines afresh, and writes 计算出错
 * for lines that cannot be computed. A last test generates sheets of each type and operation and
 * expects the same key with and without stored answers.
 */
#include "workbench/answer_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbench/generators.h"
#include "workbench/random_source.h"
#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

using Lines = std::vector<std::string>;

// A whole-number division block as the generator writes it with 2 answer places.
Sheet DivisionSheet() {
  Sheet sheet;
  sheet.Exercises = {"1.", "84÷7＝", "57÷8＝", "90÷6＝", "23÷4＝", "50÷3＝", "***"};
  // Two answer places: 57÷8 is 7.125, written 7.13, with the quotient and remainder before " = ".
  sheet.Answers = {"1.",          "84÷7＝12.00",           "57÷8＝7……余数1 = 7.13",
                   "90÷6＝15.00", "23÷4＝5……余数3 = 5.75", "50÷3＝16……余数2 = 16.67",
                   "***"};
  return sheet;
}

// failed is the count DeriveAnswerKey should report for lines it could not compute.
struct KeyCase {
  const char* name;
  Lines exercises;
  Lines key;
  int failed;
};

TEST(AnswerKey, TheKeyFollowsTheExerciseArea) {
  // A line with an answer typed after ＝ gets the stored answer of the bare exercise, so 84÷7＝11
  // becomes 84÷7＝12.00.
  const KeyCase cases[] = {
      {"unchanged", DivisionSheet().Exercises, DivisionSheet().Answers, 0},
      {"line 2 edited, line 3 deleted",
       {"1.", "100÷4＝", "90÷6＝", "23÷4＝", "50÷3＝", "***"},
       {"1.", "100÷4＝25.00", "90÷6＝15.00", "23÷4＝5……余数3 = 5.75", "50÷3＝16……余数2 = 16.67",
        "***"},
       0},
      {"reordered, one twice",
       {"1.", "50÷3＝", "84÷7＝", "50÷3＝", "***"},
       {"1.", "50÷3＝16……余数2 = 16.67", "84÷7＝12.00", "50÷3＝16……余数2 = 16.67", "***"},
       0},
      {"added lines of every kind",
       {"1.", "84÷7＝", "1÷8＝", "5.05÷0.4＝", "(1+1/2)＋(3/4)＝", "12+5=", "***"},
       {"1.", "84÷7＝12.00", "1÷8＝0……余数1 = 0.13", "5.05÷0.4＝12.63",
        "(1+1/2)＋(3/4)＝9/4 = 2+1/4 = 2.25", "12+5=17", "***"},
       0},
      {"an answer typed after the equals sign is not the exercise",
       {"1.", "84÷7＝11", "***"},
       {"1.", "84÷7＝12.00", "***"},
       0},
      {"the same exercise in another block is answered afresh",
       {"2.", "84÷7＝", "***"},
       {"2.", "84÷7＝12.00", "***"},
       0},
      {"lines that cannot be computed",
       {"1.", "5÷x＝", "84÷7＝", "1÷0＝", "note", "***"},
       {"1.", "5÷x＝计算出错", "84÷7＝12.00", "1÷0＝计算出错", "note", "***"},
       2},
      {"all deleted", {"1.", "***"}, {"1.", "***"}, 0},
  };
  for (const KeyCase& c : cases) {
    // Every case starts from DivisionSheet, so the stored answers of block "1." are there to
    // reuse; only the exercise area changes.
    Sheet sheet = DivisionSheet();
    sheet.Exercises = c.exercises;
    int failed = 0;
    EXPECT_EQ(DeriveAnswerKey(sheet, 2, &failed), c.key) << c.name;
    EXPECT_EQ(failed, c.failed) << c.name;
  }
}

TEST(AnswerKey, TheDivisionPlacesApplyToEditedLinesOnly) {
  Sheet sheet = DivisionSheet();
  sheet.Exercises = {"1.", "84÷7＝", "10÷4＝", "***"};
  // With 0 places the stored 84÷7＝12.00 keeps its two places, while the new 10÷4 is worked to 0:
  // 2.5 rounds to 3.
  EXPECT_EQ(DeriveAnswerKey(sheet, 0, nullptr),
            (Lines{"1.", "84÷7＝12.00", "10÷4＝2……余数2 = 3", "***"}));
}

// A generated sheet left as it is keeps its key line for line: the answers worked out for an
// edited line are those the generators write.
TEST(AnswerKey, AnUnchangedGeneratedSheetKeepsItsKey) {
  for (const ExerciseType type :
       {ExerciseType::kInteger, ExerciseType::kDecimal, ExerciseType::kFraction}) {
    for (int operation = 0; operation <= 4; ++operation) {
      ExerciseSettings settings = ExerciseSettings::ForType(type);
      settings.Operation = operation;
      settings.ExactDivision = false;
      settings.Count = 20;
      Sheet sheet;
      RandomSource random(11);
      RecordingSink sink;
      GenerateExercises(settings, sheet, random, sink);
      int failed = 0;
      // The first call can reuse the stored answers; the second sheet has none, so every line is
      // worked out and must match what the generator wrote.
      EXPECT_EQ(DeriveAnswerKey(sheet, settings.AnswerPlaces, &failed), sheet.Answers);
      // Every line answered afresh, as if each had been edited.
      Sheet edited;
      edited.Exercises = sheet.Exercises;
      EXPECT_EQ(DeriveAnswerKey(edited, settings.AnswerPlaces, &failed), sheet.Answers)
          << static_cast<int>(type) << " " << operation;
      EXPECT_EQ(failed, 0);
    }
  }
}

}  // namespace
}  // namespace kestrum
