// A sheet's lines as the printed page sees them: blocks of exercises under their headings, and the
// exercise type that names the sheet. The lines are those of the exercise area or of the answer
// key (UTF-8): a header "N.", exercise lines holding "＝" (or a typed "="), and "***" closing the
// block. Lines the user typed outside any block join a block without heading; lines that hold no
// equals sign and are no header (blank lines, notes, the user guide) are not printed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbench/sheet.h"

namespace kestrum {

struct PrintedBlock {
  std::string Heading;                 // "第 1 组" for the header "1.", empty when there was none
  std::vector<std::string> Exercises;  // the exercise lines as they stand
};

// What a sheet's exercises are: all whole numbers, all decimals, all fractions, or more than one.
enum class PrintedType { kInteger, kDecimal, kFraction, kMixed };

// True when there is an exercise line and each one carries an answer: text other than spaces
// after its first equals sign, as in a solved sheet or an answer key.
bool HoldsAnswers(const std::vector<std::string>& lines);

// The blocks that hold exercises, in the order of the lines.
std::vector<PrintedBlock> ReadPrintedBlocks(const std::vector<std::string>& lines);

// The type of one exercise, read from the part before its first equals sign: a "/" makes it a
// fraction, a "." a decimal, anything else a whole-number exercise.
PrintedType ExerciseTypeOf(std::string_view line);

// The type shared by every exercise of `blocks`; kMixed when they differ or there is none.
PrintedType SheetTypeOf(const std::vector<PrintedBlock>& blocks);

// "整数四则运算练习", "小数四则运算练习", "分数四则运算练习" or, for a mixed sheet, "四则运算练习".
std::string DefaultTitle(PrintedType type);

}  // namespace kestrum
