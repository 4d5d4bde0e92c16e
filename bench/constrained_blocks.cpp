/*
 * Times one generator run that fills a sheet of 100 exercises under tight constraints, with one
 * row per table entry. RowSettings turns a row's fixed fields into ExerciseSettings, and the row's
 * choose function then sets the constraints. GenerateBlock runs the generator into a fresh sheet
 * with a CountingSink and returns either the number of exercises written or the negated number of
 * messages. PrintConstrainedBlocks makes one untimed run per row to learn which of the two it
 * gets, then times the same call with MedianNanoseconds and prints the median in milliseconds.
 */
#include "constrained_blocks.h"

#include <cstdio>
#include <string>
#include <vector>

#include "measure.h"
#include "workbench/generators.h"

namespace kestrum::bench {
namespace {

// With 9 runs the median is the fifth smallest time, at index 9 / 2 = 4.
constexpr int kRuns = 9;
constexpr int kBlockSize = 100;

// Counts the messages instead of showing them: the impossible row expects one a run.
class CountingSink : public MessageSink {
 public:
  // The message text is dropped; only the count matters to GenerateBlock.
  void ShowMessage(const std::string&) override { ++Messages; }
  long Messages = 0;
};

// One printed row: the operand ranges and decimal places go straight into the settings, and choose
// adjusts the constraints afterwards.
struct ConstrainedRow {
  const char* name;
  ExerciseType type;
  int operation;
  int min1, max1, min2, max2, places1, places2;
  // Called last in RowSettings, so it sees the constraints as ForType left them and may overwrite
  // any of them.
  void (*choose)(ExerciseConstraints& constraints);
};

void AllWholeNumberSettings(ExerciseConstraints& c) {
  c.Distinct = c.NoTrivial = true;
  c.Carry = ColumnRule::kNone;
  c.Borrow = ColumnRule::kSome;
  c.Remainder = ColumnRule::kSome;
  c.AnswerMin = 2;
  c.AnswerMax = 40;
}

void CarriesUpTo100(ExerciseConstraints& c) {
  c.Distinct = c.NoTrivial = true;
  c.Carry = ColumnRule::kSome;
  c.AnswerMax = 100;
}

void DecimalSettings(ExerciseConstraints& c) {
  c.Distinct = c.NoTrivial = true;
  c.AnswerMin = 1;
  c.AnswerMax = 5;
}

void AllFractionSettings(ExerciseConstraints& c) {
  c.Distinct = c.NoTrivial = c.Proper = c.Reduced = c.LikeDenominators = true;
}

// Asks for a carry with both operands between 1 and 4, so the largest sum is 4 + 4 = 8 and no
// column can carry; the row's name calls it impossible.
void ImpossibleCarry(ExerciseConstraints& c) {
  c.Distinct = true;
  c.Carry = ColumnRule::kSome;
}

const ConstrainedRow kRows[] = {
    {"int mix 1-30, every setting", ExerciseType::kInteger, kMixedOperations, 1, 30, 1, 30, 0, 0,
     AllWholeNumberSettings},
    {"int add 1-99, carry, <= 100", ExerciseType::kInteger, kAddition, 1, 99, 1, 99, 0, 0,
     CarriesUpTo100},
    {"dec mix 0-3 0-2, answer 1-5", ExerciseType::kDecimal, kMixedOperations, 0, 3, 0, 2, 1, 1,
     DecimalSettings},
    {"frac mix 0-1, 1 digit, all", ExerciseType::kFraction, kMixedOperations, 0, 1, 0, 1, 1, 1,
     AllFractionSettings},
    {"frac mix 0-9, 2 digits, all", ExerciseType::kFraction, kMixedOperations, 0, 9, 0, 9, 2, 2,
     AllFractionSettings},
    {"impossible: carry in 1-4", ExerciseType::kInteger, kAddition, 1, 4, 1, 4, 0, 0,
     ImpossibleCarry},
};

// Starts from ForType's defaults and overwrites the operation, ranges and places. It asks for
// kBlockSize exercises, turns ExactDivision off, and only then lets the row's choose function set
// the constraints.
ExerciseSettings RowSettings(const ConstrainedRow& row) {
  ExerciseSettings settings = ExerciseSettings::ForType(row.type);
  settings.Operation = row.operation;
  settings.Min1 = row.min1;
  settings.Max1 = row.max1;
  settings.Min2 = row.min2;
  settings.Max2 = row.max2;
  settings.Places1 = row.places1;
  settings.Places2 = row.places2;
  settings.Count = kBlockSize;
  settings.ExactDivision = false;
  row.choose(settings.Constraints);
  return settings;
}

// One run into a fresh sheet; the exercises written, or minus the messages shown.
long GenerateBlock(const ExerciseSettings& settings, RandomSource& random) {
  // The sink and sheet are fresh on every call, so counts never build up across timed units.
  CountingSink sink;
  Sheet sheet;
  GenerateExercises(settings, sheet, random, sink);
  // Any message makes the result negative, so a refusal can't be read as a count; one message
  // gives -1.
  if (sink.Messages > 0) return -sink.Messages;
  return static_cast<long>(sheet.Exercises.size()) - 2;  // less the header and closing lines
}

}  // namespace

void PrintConstrainedBlocks() {
  std::printf("workbench: one constrained run asking for %d exercises, narrow ranges, every "
              "setting that applies chosen, median of %d runs\n",
              kBlockSize, kRuns);
  for (const ConstrainedRow& row : kRows) {
    const ExerciseSettings settings = RowSettings(row);
    // Every row reseeds with the same value, so each row's untimed run starts from the same
    // sequence; the timed runs go on from where that run left it.
    RandomSource random(20240601);
    const long written = GenerateBlock(settings, random);
    // One unit is one generator run, sized to about 0.05 s per timed run; summing the results
    // keeps every run's work in use.
    const std::vector<double> nanoseconds = MedianNanoseconds(
        {[&](long units) {
          long double total = 0;
          for (long i = 0; i < units; ++i) {
            total += static_cast<long double>(GenerateBlock(settings, random));
          }
          return total;
        }},
        1, kRuns, 0.05);
    // A negative result means the generator refused and showed messages instead of writing
    // exercises.
    if (written >= 0) {
      std::printf("  %-30s %7.2f ms  (%ld exercises written)\n", row.name, nanoseconds[0] / 1e6,
                  written);
    } else {
      std::printf("  %-30s %7.2f ms  (refused with %ld message)\n", row.name,
                  nanoseconds[0] / 1e6, -written);
    }
  }
}

}  // namespace kestrum::bench
