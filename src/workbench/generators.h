// The three exercise generators. Each run appends one numbered block to the sheet.
#pragma once

#include "workbench/exercise_settings.h"
#include "workbench/message_sink.h"
#include "workbench/random_source.h"
#include "workbench/sheet.h"

namespace kestrum {

void GenerateIntegerExercises(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                              MessageSink& sink);
void GenerateDecimalExercises(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                              MessageSink& sink);
void GenerateFractionExercises(const ExerciseSettings& settings, Sheet& sheet,
                               RandomSource& random, MessageSink& sink);

// Runs the generator of `settings.Type`.
void GenerateExercises(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                       MessageSink& sink);

}  // namespace kestrum
