/*
 * Turns exercise-area lines into printed blocks and names their exercise type. ReadPrintedBlocks
 * gathers exercise lines into the open block, closing it at kBlockEnd or at a header line "N.". A
 * header line also gives the next block its heading. Types come from a '/' or '.' in an exercise's
 * exercise part. SheetTypeOf gives kMixed when types differ or when there is no exercise, and
 * DefaultTitle maps a type to its title.
 */
#include "workbench/printed_sheet.h"

#include <optional>

#include "workbench/exercise_answer.h"
#include "workbench/sheet.h"

namespace kestrum {
namespace {

// "12." gives "第 12 组"; any other line gives nothing.
std::string HeadingOf(std::string_view line) {
  if (!IsBlockHeader(line)) return {};
  // Drops the trailing '.' of the header line.
  return std::string("第 ").append(line.substr(0, line.size() - 1)).append(" 组");
}

struct TypeTitle {
  PrintedType Type;
  const char* Title;
};

constexpr TypeTitle kTitles[] = {
    {PrintedType::kInteger, "整数四则运算练习"},
    {PrintedType::kDecimal, "小数四则运算练习"},
    {PrintedType::kFraction, "分数四则运算练习"},
    {PrintedType::kMixed, "四则运算练习"},
};

}  // namespace

bool HoldsAnswers(const std::vector<std::string>& lines) {
  bool exercise = false;
  for (const std::string_view line : lines) {
    const std::optional<ExerciseLineParts> parts = SplitExerciseLine(line);
    if (!parts) continue;
    exercise = true;
    // Any exercise with only spaces after it makes the lines unanswered. True needs at least one
    // exercise, each with something after it.
    if (parts->Rest.find_first_not_of(' ') == std::string_view::npos) return false;
  }
  return exercise;
}

std::vector<PrintedBlock> ReadPrintedBlocks(const std::vector<std::string>& lines) {
  std::vector<PrintedBlock> blocks;
  PrintedBlock open;
  const auto closeOpen = [&blocks, &open] {
    // A block without exercises is dropped, heading and all.
    if (!open.Exercises.empty()) blocks.push_back(std::move(open));
    open = PrintedBlock{};
  };
  for (const std::string& line : lines) {
    if (IsExerciseLine(line)) {
      open.Exercises.push_back(line);
    } else if (line == kBlockEnd) {
      closeOpen();
    } else if (std::string heading = HeadingOf(line); !heading.empty()) {
      closeOpen();
      open.Heading = std::move(heading);
    }
  }
  closeOpen();
  return blocks;
}

PrintedType ExerciseTypeOf(std::string_view line) {
  const std::optional<ExerciseLineParts> parts = SplitExerciseLine(line);
  const std::string_view exercise = parts ? parts->Exercise : line;
  // A fraction is checked first, so an exercise with both '/' and '.' counts as a fraction.
  if (exercise.find('/') != std::string_view::npos) return PrintedType::kFraction;
  if (exercise.find('.') != std::string_view::npos) return PrintedType::kDecimal;
  return PrintedType::kInteger;
}

PrintedType SheetTypeOf(const std::vector<PrintedBlock>& blocks) {
  bool first = true;
  // Stays kMixed when the blocks hold no exercise.
  PrintedType shared = PrintedType::kMixed;
  for (const PrintedBlock& block : blocks) {
    for (const std::string& line : block.Exercises) {
      const PrintedType type = ExerciseTypeOf(line);
      if (first) {
        shared = type;
        first = false;
      } else if (type != shared) {
        return PrintedType::kMixed;
      }
    }
  }
  return shared;
}

std::string DefaultTitle(PrintedType type) {
  for (const TypeTitle& row : kTitles) {
    if (row.Type == type) return row.Title;
  }
  // A type with no row gets the last row's title.
  return kTitles[std::size(kTitles) - 1].Title;
}

}  // namespace kestrum
