// The workbench row: the time one generator run takes to write a block of 1000 exercises.
#pragma once

#include "workbench/exercise_settings.h"

namespace kestrum::bench {

struct BlockType {
  const char* name;
  ExerciseType type;
};

inline constexpr BlockType kBlockTypes[] = {
    {"integer", ExerciseType::kInteger},
    {"decimal", ExerciseType::kDecimal},
    {"fraction", ExerciseType::kFraction},
};

// The window's settings for the type with the mixed operations and `count` exercises asked.
ExerciseSettings BlockSettings(ExerciseType type, int count);

void PrintWorkbenchBlocks();

}  // namespace kestrum::bench
