#include "workbench/printed_sheet.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "workbench/sheet.h"

namespace kestrum {
namespace {

constexpr std::string_view kAsciiEquals = "=";

// Where the first equals sign of either form starts, npos when there is none.
std::size_t FirstEquals(std::string_view line) {
  return std::min(line.find(kAsciiEquals), line.find(kEqualsSign));
}

// "12." gives "第 12 组"; any other line gives nothing.
std::string HeadingOf(std::string_view line) {
  if (line.size() < 2 || line.back() != '.') return {};
  const std::string_view number = line.substr(0, line.size() - 1);
  const bool digits = std::all_of(number.begin(), number.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  if (!digits) return {};
  return std::string("第 ").append(number).append(" 组");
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
    const std::size_t equals = FirstEquals(line);
    if (equals == std::string_view::npos) continue;
    exercise = true;
    const std::size_t sign = line[equals] == '=' ? kAsciiEquals.size() : std::strlen(kEqualsSign);
    if (line.find_first_not_of(' ', equals + sign) == std::string_view::npos) return false;
  }
  return exercise;
}

std::vector<PrintedBlock> ReadPrintedBlocks(const std::vector<std::string>& lines) {
  std::vector<PrintedBlock> blocks;
  PrintedBlock open;
  const auto closeOpen = [&blocks, &open] {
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
  const std::string_view exercise = line.substr(0, FirstEquals(line));
  if (exercise.find('/') != std::string_view::npos) return PrintedType::kFraction;
  if (exercise.find('.') != std::string_view::npos) return PrintedType::kDecimal;
  return PrintedType::kInteger;
}

PrintedType SheetTypeOf(const std::vector<PrintedBlock>& blocks) {
  bool first = true;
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
  return kTitles[std::size(kTitles) - 1].Title;
}

}  // namespace kestrum
