// What the three generators share: the run of passes that fills one block, the draw of the
// operation and the evaluation of an answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "workbench/generators.h"

namespace kestrum {

// One run writes at most this many exercises, and draws at most this many times.
inline constexpr int kMostPasses = 1000;

// What one pass writes: the answer line and the exercise line.
struct ExerciseLines {
  std::string Answer;
  std::string Exercise;
};

// The operation index of one exercise: the chosen one, or for "混合" a random one of the four.
int DrawOperation(int operation, RandomSource& random);

// The evaluated result, or nothing when the text did not compile (the evaluation gives NaN) or
// its code raised a floating-point fault.
std::optional<Extended> EvaluateAnswer(Evaluator evaluate, std::string_view text,
                                       const LetterValues& values, MessageSink& sink);

// Fills one block with what `pass` gives; a pass that gives nothing still counts against the
// limit. Settings that do not suit a generator of `type` are reported and nothing is written.
template <typename Pass>
void WriteBlock(ExerciseType type, const ExerciseSettings& settings, Sheet& sheet,
                RandomSource& random, MessageSink& sink, Pass pass) {
  ExerciseSettings checked = settings;
  checked.Type = type;
  const std::string problem = FindSettingsProblem(checked);
  if (!problem.empty()) {
    sink.ShowMessage(problem);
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
