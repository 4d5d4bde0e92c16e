// The exercise sheet: the visible exercise area and the hidden answer area as two lists of lines
// (UTF-8), and the number of blocks the generators have written since the last clear.
//
// A block is a header line "N.", one line per exercise and the closing line "***", the same in
// both areas; the answer area carries the answer after each exercise's "＝". Every line goes to
// the answer area first and then to the exercise area.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

// Closes every block in both areas.
inline constexpr const char* kBlockEnd = "***";

struct Sheet {
  std::vector<std::string> Exercises;  // the exercise area, one line per entry
  std::vector<std::string> Answers;    // the answer area, the same layout with answers
  int ExerciseCounter = 0;             // blocks written; only the clear button resets it

  // Counts a new block and writes its header, the new count followed by ".".
  void OpenBlock();
  // Appends an exercise with its answer: the answer line first, then the exercise line.
  void Append(std::string answerLine, std::string exerciseLine);
  // Writes the closing line of the block.
  void CloseBlock();
  // Empties both areas; the block counter stays.
  void ClearAreas();
};

// The operation table shared by the generators, by the index of the operation group.
inline constexpr int kOperationCount = 4;
inline constexpr int kMixedOperations = 4;
inline constexpr const char* kOperationSign[kOperationCount] = {"＋", "－", "×", "÷"};
inline constexpr char kOperationChar[kOperationCount] = {'+', '-', '*', '/'};
inline constexpr int kAddition = 0;
inline constexpr int kSubtraction = 1;
inline constexpr int kMultiplication = 2;
inline constexpr int kDivision = 3;

// Ends the exercise part of every line.
inline constexpr const char* kEqualsSign = "＝";

// An exercise line holds an equals sign, full-width "＝" or ASCII "="; other lines (block
// headers, "***", notes) are not exercises.
bool IsExerciseLine(std::string_view line);
bool HoldsExercises(const std::vector<std::string>& lines);
// A block's header: its number and ".", "12.".
bool IsBlockHeader(std::string_view line);

}  // namespace kestrum
