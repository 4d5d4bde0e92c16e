// Versions of a sheet: the same settings written several times with different exercises,
// labelled A, B, C, ... Each version is a sheet of its own that opens with its header line,
// "A卷　编码：" and its sheet code, followed by one block; WriteVersion writes it again from the
// code alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/exercise_settings.h"
#include "workbench/message_sink.h"
#include "workbench/random_source.h"
#include "workbench/sheet.h"
#include "workbench/sheet_code.h"

namespace kestrum {

// "A", "B", ... for the version index.
std::string VersionLetter(int version);

// "A卷　编码：0K4M-7Z2Q-1X"
std::string VersionHeader(const SheetCode& code);

// The code of a version header line; nothing for any other line.
std::optional<SheetCode> ReadVersionHeader(std::string_view line);

// The version the code names: its header line in both areas, then its block "1.".
Sheet WriteVersion(const SheetCode& code, MessageSink& sink);

// `count` versions (1 to kMostVersions) of `settings` one after another, each from a seed drawn
// from `random`. A version whose exercises are those of an earlier one is drawn again with another
// seed, a few times at most: a range with very few exercises may not allow different versions.
// The block counter is 0, so a block generated next starts a sheet of its own.
Sheet GenerateVersions(const ExerciseSettings& settings, int count,
                                    RandomSource& random, MessageSink& sink);

// An area that opens with a version header, cut before each header line: one list of lines per
// version, with their letters. Empty for an area without versions; lines before the first header
// that are not empty make it an area without versions.
struct VersionLines {
  std::string Letter;
  std::vector<std::string> Lines;
};
std::vector<VersionLines> SplitVersions(const std::vector<std::string>& lines);

// Each version of `sheet` as a sheet of its own: its part of the exercise area, and the answer
// area's part of the same letter. Empty for a sheet without versions.
struct VersionSheet {
  std::string Letter;
  Sheet Part;
};
std::vector<VersionSheet> SplitVersionSheets(const Sheet& sheet);

}  // namespace kestrum
