#include "workbench/sheet.h"

#include <utility>

namespace kestrum {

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

void Sheet::ClearAreas() {
  Exercises.clear();
  Answers.clear();
}

}  // namespace kestrum
