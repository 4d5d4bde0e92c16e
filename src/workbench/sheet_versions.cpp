/*
 * Writes several lettered versions of one sheet, each opened by a header line that holds its
 * letter and full sheet code, and splits a joined sheet back into versions by those headers.
 * WriteVersion builds a version from its SheetCode alone, seeding RandomSource with the code's
 * seed, so a header carries everything WriteVersion uses. GenerateVersions redraws a seed when a
 * version's exercises match an earlier one and joins the versions one after another in both areas.
 */
#include "workbench/sheet_versions.h"

#include <algorithm>

#include "workbench/generators.h"

namespace kestrum {
namespace {

constexpr std::string_view kVersionMark = "卷　编码：";
// Draws of a version that keeps matching an earlier one, before it is taken as it is.
constexpr int kMostRedraws = 20;

bool SameExercises(const Sheet& first, const Sheet& second) {
  // Everything after the header lines, which differ by letter and seed.
  return std::equal(first.Exercises.begin() + 1, first.Exercises.end(),
                    second.Exercises.begin() + 1, second.Exercises.end());
}

}  // namespace

std::string VersionLetter(int version) { return std::string(1, static_cast<char>('A' + version)); }

std::string VersionHeader(const SheetCode& code) {
  return VersionLetter(code.Version).append(kVersionMark).append(WriteSheetCode(code));
}

std::optional<SheetCode> ReadVersionHeader(std::string_view line) {
  if (line.size() < 1 + kVersionMark.size() || line[0] < 'A' ||
      line[0] >= 'A' + kMostVersions || line.substr(1, kVersionMark.size()) != kVersionMark) {
    return std::nullopt;
  }
  std::optional<SheetCode> code = ReadSheetCode(line.substr(1 + kVersionMark.size()));
  // The letter before the mark must match the version inside the code, so an edited letter makes
  // the line no header.
  if (!code || code->Version != line[0] - 'A') return std::nullopt;
  return code;
}

Sheet WriteVersion(const SheetCode& code, MessageSink& sink) {
  Sheet sheet;
  sheet.Exercises.push_back(VersionHeader(code));
  sheet.Answers.push_back(VersionHeader(code));
  RandomSource random(code.Seed);
  GenerateExercises(code.Settings, sheet, random, sink);
  return sheet;
}

Sheet GenerateVersions(const ExerciseSettings& settings, int count, RandomSource& random,
                       MessageSink& sink) {
  random.Randomize();
  std::vector<Sheet> versions;
  for (int version = 0; version < count; ++version) {
    SheetCode code{settings, 0, version};
    Sheet sheet;
    // Tries up to kMostRedraws + 1 seeds; if every draw matches an earlier version, the last one
    // is kept anyway.
    for (int draw = 0; draw <= kMostRedraws; ++draw) {
      code.Seed = static_cast<std::uint32_t>(random.RandomIndex(kSheetSeedLimit));
      sheet = WriteVersion(code, sink);
      const auto same = [&](const Sheet& earlier) { return SameExercises(earlier, sheet); };
      if (std::none_of(versions.begin(), versions.end(), same)) break;
    }
    versions.push_back(std::move(sheet));
  }
  Sheet joined;
  for (const Sheet& version : versions) {
    joined.Exercises.insert(joined.Exercises.end(), version.Exercises.begin(),
                            version.Exercises.end());
    joined.Answers.insert(joined.Answers.end(), version.Answers.begin(), version.Answers.end());
  }
  return joined;
}

std::vector<VersionLines> SplitVersions(const std::vector<std::string>& lines) {
  std::vector<VersionLines> versions;
  for (const std::string& line : lines) {
    if (const std::optional<SheetCode> code = ReadVersionHeader(line)) {
      // Each header line starts its own version and is kept as that version's first line.
      versions.push_back({VersionLetter(code->Version), {}});
    } else if (versions.empty()) {
      // Only blank lines may come before the first header; any other text means the lines are no
      // set of versions, and the result is empty.
      if (!line.empty()) return {};
      continue;
    }
    versions.back().Lines.push_back(line);
  }
  return versions;
}

std::vector<VersionSheet> SplitVersionSheets(const Sheet& sheet) {
  const std::vector<VersionLines> answers = SplitVersions(sheet.Answers);
  std::vector<VersionSheet> parts;
  for (VersionLines& version : SplitVersions(sheet.Exercises)) {
    VersionSheet& part = parts.emplace_back(VersionSheet{std::move(version.Letter), {}});
    part.Part.Exercises = std::move(version.Lines);
    for (const VersionLines& answer : answers) {
      // Answers are paired by letter, not position; a version with no matching answers keeps an
      // empty answer list.
      if (answer.Letter == part.Letter) part.Part.Answers = answer.Lines;
    }
  }
  return parts;
}

}  // namespace kestrum
