// The three exercise generators. Each run appends one numbered block to the sheet: at most 1000
// passes, each of which writes one exercise or, when its draw is unusable, nothing, until the
// count of the settings is reached. Settings that FindSettingsProblem rejects are reported
// through the sink, and then nothing is written and the block counter stays. With a constraint
// chosen that applies to the type and operation, the block is chosen whole under the
// constraints instead (constrained_block.h).
//
// Every answer is evaluated by `evaluate`, the compiler's evaluation service unless a test puts
// something else in its place. An exercise whose evaluation fails (the text did not compile, or
// the code raised a floating-point fault) gets kEvaluationFailedText as its answer, and the run
// goes on.
#pragma once

#include <string>
#include <string_view>

#include "workbench/evaluation.h"
#include "workbench/exercise_settings.h"
#include "workbench/message_sink.h"
#include "workbench/random_source.h"
#include "workbench/sheet.h"

namespace kestrum {

using Evaluator = Extended (*)(std::string_view text, const LetterValues& values,
                               MessageSink& sink);

// Whole numbers: each operand lies in [max(minimum, 1), maximum]; the larger one comes first.
// With exact division the dividend is lowered to a multiple of the divisor in its range.
void GenerateIntegerExercises(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                              MessageSink& sink, Evaluator evaluate = EvaluateExpression);

// Decimals: each operand lies in [minimum + 0.1, maximum] and is shown with its places; the
// larger one comes first. A subtraction whose shown operands would give a negative answer and a
// division by a shown 0 are drawn again.
void GenerateDecimalExercises(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                              MessageSink& sink, Evaluator evaluate = EvaluateExpression);

// Mixed numbers with whole parts in [minimum, maximum - 1] and proper fractions whose numerator
// and denominator have the digit counts of the settings. The answer is exact, worked out on digit
// strings; a subtraction with a negative result is drawn again.
void GenerateFractionExercises(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                               MessageSink& sink, Evaluator evaluate = EvaluateExpression);

// Runs the generator of `settings.Type`.
void GenerateExercises(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                       MessageSink& sink);

// The exact result of two fractions (numerator "/" denominator, digit strings without leading
// zeros) under `operation`, one of kOperationChar, as a reduced fraction. For "-" the first
// must not be smaller than the second, for "/" the second must not be 0.
std::string FractionResult(std::string_view first, std::string_view second, char operation);

}  // namespace kestrum
