// What the three generators share: the run of passes that fills one block, the draw of the
// operation and the evaluation of an answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "workbench/constrained_block.h"
#include "workbench/generators.h"
#include "workbench/generators_lines.h"

namespace kestrum {

// One run writes at most this many exercises, and draws at most this many times.
inline constexpr int kMostPasses = 1000;

// The operation index of one exercise: the chosen one, or for "混合" a random one of the four.
int DrawOperation(int operation, RandomSource& random);

// The evaluated result, or nothing when the text did not compile (the evaluation gives NaN) or
// its code raised a floating-point fault.
std::optional<Extended> EvaluateAnswer(Evaluator evaluate, std::string_view text,
                                       const LetterValues& values, MessageSink& sink);

// Fills one block with what `pass` gives; a pass that gives nothing still counts against the
// limit. Settings that do not suit a generator of `type` are reported and nothing is written.
// With a constraint chosen that applies, the block is chosen under the constraints instead and
// `write` writes each exercise.
template <typename Pass>
void WriteBlock(ExerciseType type, const ExerciseSettings& settings, Sheet& sheet,
                RandomSource& random, MessageSink& sink, Pass pass, const ExerciseWriter& write) {
  ExerciseSettings checked = settings;
  checked.Type = type;
  const std::string problem = FindSettingsProblem(checked);
  if (!problem.empty()) {
    sink.ShowMessage(problem);
    return;
  }
  if (AnyConstraintChosen(checked.Constraints, type, checked.Operation)) {
    WriteConstrainedBlock(checked, sheet, random, sink, write);
    return;
  }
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
}

}  // namespace kestrum
