// The answer key of a generated sheet as its exercise area stands: the user may have edited,
// added or deleted exercises since the generators wrote the answer area.
//
// Blocks are matched by their header line ("1.", "2.", …). Within a block, an exercise line that
// is the exercise part (up to and including the equals sign) of a not yet used answer line of the
// same block keeps that answer line, so an exercise that appears twice matches twice. Any other
// exercise line is answered afresh by AnswerExercise. Lines without an equals sign — headers,
// "***", anything else — are copied.
#pragma once

#include <string>
#include <vector>

#include "workbench/sheet.h"

namespace kestrum {

// The key for `sheet.Exercises`; `divisionPlaces` are the places of a whole-number division's
// answer. A line whose answer cannot be computed gets kEvaluationFailedText after its equals sign
// and is counted in `failedLines` when it is not null.
std::vector<std::string> DeriveAnswerKey(const Sheet& sheet, int divisionPlaces, int* failedLines);

}  // namespace kestrum
