/*
 * Builds the two parallel line lists of a sheet and recognises the kinds of line; every write goes
 * through Append, so both areas keep the same length and layout.
 */
#include "workbench/sheet.h"

#include <algorithm>
#include <utility>

namespace kestrum {

// With a counter of 4 the header "5." goes to both areas.
void Sheet::OpenBlock() {
  ++ExerciseCounter;
  std::string header = std::to_string(ExerciseCounter);
  header += '.';
  Append(header, header);
}

void Sheet::Append(std::string answerLine, std::string exerciseLine) {
  Answers.push_back(std::move(answerLine));
  Exercises.push_back(std::move(exerciseLine));
}

void Sheet::CloseBlock() { Append(kBlockEnd, kBlockEnd); }

bool IsExerciseLine(std::string_view line) {
  return line.find('=') != std::string_view::npos || line.find(kEqualsSign) != std::string_view::npos;
}

bool HoldsExercises(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return IsExerciseLine(line); });
}

// At least one digit must come before the dot: "12." passes, while "." and "1a." fail.
bool IsBlockHeader(std::string_view line) {
  return line.size() > 1 && line.back() == '.' &&
         line.find_first_not_of("0123456789") == line.size() - 1;
}

void Sheet::ClearAreas() {
  Exercises.clear();
  Answers.clear();
}

}  // namespace kestrum
