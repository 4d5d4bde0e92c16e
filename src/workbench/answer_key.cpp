/*
 * Builds the answer key line by line from the exercise area. The generated answer area is first
 * grouped by block header into views of its lines, each with a used flag. Each exercise line then
 * takes the first unused answer line of its block whose exercise part equals it, or is answered
 * afresh. The key has one line for each exercise line, in the same order.
 */
#include "workbench/answer_key.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "workbench/exercise_answer.h"
#include "workbench/generators_lines.h"

namespace kestrum {
namespace {

// A generated answer line waiting to be matched.
struct KeyLine {
  std::string_view Exercise;  // up to and including the equals sign
  std::string_view Line;
  bool Used = false;
};

// The answer area's exercise lines by the header of their block; lines before any header go
// under the empty header.
std::map<std::string_view, std::vector<KeyLine>> GeneratedLinesByBlock(
    const std::vector<std::string>& answers) {
  // The keys and entries are views into `answers`, so the sheet must stay alive and unchanged
  // while the map is used.
  std::map<std::string_view, std::vector<KeyLine>> blocks;
  std::string_view header;
  for (const std::string& line : answers) {
    if (IsBlockHeader(line)) header = line;
    const std::optional<ExerciseLineParts> parts = SplitExerciseLine(line);
    if (!parts) continue;
    const std::size_t length = parts->Exercise.size() + parts->EqualsSign.size();
    blocks[header].push_back({std::string_view(line).substr(0, length), line});
  }
  return blocks;
}

}  // namespace

std::vector<std::string> DeriveAnswerKey(const Sheet& sheet, int divisionPlaces, int* failedLines) {
  std::map<std::string_view, std::vector<KeyLine>> generated = GeneratedLinesByBlock(sheet.Answers);
  std::vector<std::string> key;
  key.reserve(sheet.Exercises.size());
  std::string_view header;
  for (const std::string& line : sheet.Exercises) {
    if (IsBlockHeader(line)) header = line;
    const std::optional<ExerciseLineParts> parts = SplitExerciseLine(line);
    if (!parts) {
      key.push_back(line);
      continue;
    }
    const std::size_t length = parts->Exercise.size() + parts->EqualsSign.size();
    const std::string_view exercise = std::string_view(line).substr(0, length);
    // operator[] gives an empty list for a block the answer area lacks, so all of that block's
    // exercises are answered afresh.
    std::vector<KeyLine>& candidates = generated[header];
    auto match = std::find_if(candidates.begin(), candidates.end(), [&](const KeyLine& k) {
      // Only a line with nothing after its equals sign can match; a line with text after it is
      // answered afresh.
      return !k.Used && k.Exercise == exercise && exercise == line;
    });
    if (match != candidates.end()) {
      match->Used = true;
      key.emplace_back(match->Line);
      // Counts are added to whatever `*failedLines` already holds; it is never reset here.
      if (failedLines != nullptr && match->Line.ends_with(kEvaluationFailedText)) ++*failedLines;
      continue;
    }
    const ExerciseAnswer answer = AnswerExercise(parts->Exercise, divisionPlaces);
    std::string keyLine(exercise);
    if (answer.Failure) {
      keyLine.append(kEvaluationFailedText);
      if (failedLines != nullptr) ++*failedLines;
    } else {
      keyLine.append(answer.Text);
    }
    key.push_back(std::move(keyLine));
  }
  return key;
}

}  // namespace kestrum
