// A sheet of two versions, A and B, of one whole-number exercise each, as the generators would
// write it: "3＋4＝" in A, "9－5＝" in B, with the answer area beside it.
#pragma once

#include <string>

#include "workbench/sheet.h"
#include "workbench/sheet_versions.h"

namespace kestrum {

inline const std::string kVersionA =
    VersionHeader({ExerciseSettings::ForType(ExerciseType::kInteger), 1, 0});
inline const std::string kVersionB =
    VersionHeader({ExerciseSettings::ForType(ExerciseType::kInteger), 2, 1});

inline Sheet TwoVersions() {
  Sheet sheet;
  sheet.Exercises = {kVersionA, "1.", "3＋4＝", "***", kVersionB, "1.", "9－5＝", "***"};
  sheet.Answers = {kVersionA, "1.", "3＋4＝7", "***", kVersionB, "1.", "9－5＝4", "***"};
  return sheet;
}

}  // namespace kestrum
