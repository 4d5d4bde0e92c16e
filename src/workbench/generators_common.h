// What the three generators share: the run of passes that fills one block, the draw of the
// operation and the evaluation of an answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "workbench/blank_exercises.h"
#include "workbench/constrained_block.h"
#include "workbench/exercise_forms.h"
#include "workbench/generators.h"
#include "workbench/generators_lines.h"

namespace kestrum {

// One run writes at most this many exercises, and draws at most this many times.
inline constexpr int kMostPasses = 1000;

// The operation index of one exercise: the chosen one, or for "混合" a random one of those it
// mixes.
int DrawOperation(const ExerciseSettings& settings, RandomSource& random);

// A multiple of `divisor` (above 0) in [lowest, highest] (lowest above 0): the largest one not
// above `value`, else the smallest one above it; nothing when the range holds none.
std::optional<std::int64_t> MultipleInRange(std::int64_t value, std::int64_t lowest,
                                           std::int64_t highest, std::int64_t divisor);

// `settings` for a generator of `type`, or nothing when FindSettingsProblem rejects them, which
// is reported through `sink`.
std::optional<ExerciseSettings> UsableSettings(ExerciseType type, const ExerciseSettings& settings,
                                               MessageSink& sink);

// The evaluated result, or nothing when the text did not compile (the evaluation gives NaN) or
// its code raised a floating-point fault.
std::optional<Extended> EvaluateAnswer(Evaluator evaluate, std::string_view text,
                                       const LetterValues& values, MessageSink& sink);

// Fills one block with what `pass` gives, up to the settings' count; a pass that gives nothing
// still counts against the limit. Gives the count of exercises written.
template <typename Pass>
int WritePasses(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random, Pass pass) {
  random.Randomize();
  sheet.OpenBlock();
  int written = 0;
  for (int passes = 0; passes < kMostPasses; ++passes) {
    std::optional<ExerciseLines> lines = pass();
    if (!lines) continue;
    sheet.Append(std::move(lines->Answer), std::move(lines->Exercise));
    if (++written == settings.Count) break;
  }
  sheet.CloseBlock();
  return written;
}

// The block of checked settings: chosen under the constraints, each written by `write`, when a
// constraint that applies is chosen, else filled with what `pass` gives.
template <typename Pass>
void WriteCheckedBlock(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                       MessageSink& sink, Pass pass, const ExerciseWriter& write) {
  if (AnyConstraintChosen(settings.Constraints, settings.Type, settings.Operation)) {
    WriteConstrainedBlock(settings, sheet, random, sink, write);
    return;
  }
  WritePasses(settings, sheet, random, pass);
}

// Fills one block of two-term exercises. Settings that do not suit a generator of `type` are
// reported and nothing is written. With 填空 each exercise leaves an operand blank, the first or
// the second as drawn: a drawn exercise whose result is not exact as shown is dropped, and one
// chosen under constraints is written as it is.
template <typename Pass>
void WriteBlock(ExerciseType type, const ExerciseSettings& settings, Sheet& sheet,
                RandomSource& random, MessageSink& sink, Pass pass, const ExerciseWriter& write) {
  const std::optional<ExerciseSettings> usable = UsableSettings(type, settings, sink);
  if (!usable) return;
  const ExerciseSettings& checked = *usable;
  if (!checked.Blank) {
    WriteCheckedBlock(checked, sheet, random, sink, pass, write);
    return;
  }
  const auto blankPass = [&]() -> std::optional<ExerciseLines> {
    const std::optional<ExerciseLines> lines = pass();
    if (!lines) return std::nullopt;
    return LeaveBlank(*lines, random.Random(kFewestTerms));
  };
  const ExerciseWriter blankWrite = [&](const ShownExercise& shown) {
    const ExerciseLines lines = write(shown);
    return LeaveBlank(lines, random.Random(kFewestTerms)).value_or(lines);
  };
  WriteCheckedBlock(checked, sheet, random, sink, blankPass, blankWrite);
}

}  // namespace kestrum
