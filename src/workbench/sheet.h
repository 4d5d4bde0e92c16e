// The exercise sheet: the visible exercise area and the hidden answer area as two lists of lines
// (UTF-8), and the number of blocks the generators have written since the last clear.
#pragma once

#include <string>
#include <vector>

namespace kestrum {

struct Sheet {
  std::vector<std::string> Exercises;  // the exercise area, one line per entry
  std::vector<std::string> Answers;    // the answer area, the same layout with answers
  int ExerciseCounter = 0;             // blocks written; only the clear button resets it

  // Appends an exercise with its answer: the answer line first, then the exercise line.
  void Append(std::string answerLine, std::string exerciseLine);
  // Empties both areas; the block counter stays.
  void ClearAreas();
};

// The operation table shared by the generators, by the index of the operation group.
inline constexpr int kOperationCount = 4;
inline constexpr int kMixedOperations = 4;
inline constexpr const char* kOperationSign[kOperationCount] = {"＋", "－", "×", "÷"};
inline constexpr char kOperationChar[kOperationCount] = {'+', '-', '*', '/'};

}  // namespace kestrum
