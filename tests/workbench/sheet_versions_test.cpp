/*
 * Checks that generating several versions labels each one with a letter and a code, that no two
 * versions share a body, and that each version can be rebuilt from its header alone. Reading a
 * header gives back the version index and the full settings, and WriteVersion from that code must
 * reproduce the version's exercise and answer lines exactly. SplitVersions is tested on where it
 * cuts an area into versions, and ReadVersionHeader on the headers it refuses. Every test seeds
 * its own RandomSource, so the generated sheets are the same on every run.
 */
#include "workbench/sheet_versions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

// Eight whole-number exercises with the carry rule set to kSome. The count fixes each version's
// length in the first test: 8 exercises plus 3 framing lines make 11.
ExerciseSettings WholeNumberSums() {
  ExerciseSettings settings = ExerciseSettings::ForType(ExerciseType::kInteger);
  settings.Count = 8;
  settings.Constraints.Carry = ColumnRule::kSome;
  return settings;
}

// Copies `count` lines starting at `first`. The iterators are not checked, so the caller must keep
// first + count within `lines`.
std::vector<std::string> Lines(const std::vector<std::string>& lines, std::size_t first,
                               std::size_t count) {
  return {lines.begin() + static_cast<std::ptrdiff_t>(first),
          lines.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

TEST(SheetVersions, VersionsAreLabelledDifferAndEachCodeWritesItsVersionAgain) {
  const ExerciseSettings settings = WholeNumberSums();
  // Covers two, five and the largest allowed number of versions. Each run gets a fresh source
  // seeded 77.
  for (int count : {2, 5, kMostVersions}) {
    RandomSource random(77);
    RecordingSink sink;
    const Sheet sheet = GenerateVersions(settings, count, random, sink);
    EXPECT_TRUE(sink.Messages.empty());
    // Each version: its header, "1.", the exercises, "***".
    const std::size_t length = static_cast<std::size_t>(settings.Count) + 3;
    // For five versions this is 11 × 5 = 55 lines.
    ASSERT_EQ(sheet.Exercises.size(), length * static_cast<std::size_t>(count));
    // Answers run parallel to the exercises line for line, so the same offsets index both areas.
    ASSERT_EQ(sheet.Answers.size(), sheet.Exercises.size());
    // Generating versions leaves the block counter at 0.
    EXPECT_EQ(sheet.ExerciseCounter, 0);
    std::set<std::vector<std::string>> bodies;
    for (int version = 0; version < count; ++version) {
      const std::size_t start = length * static_cast<std::size_t>(version);
      const std::string& header = sheet.Exercises[start];
      // Version 0 is lettered A, version 1 B, and so on. The letter is a single byte at the start
      // of the header.
      EXPECT_EQ(header.substr(0, 1), std::string(1, static_cast<char>('A' + version)));
      // The fixed header text follows the letter. Its length is taken in bytes, because it is
      // multi-byte UTF-8.
      EXPECT_EQ(header.substr(1, std::string("卷　编码：").size()), "卷　编码：");
      EXPECT_EQ(sheet.Answers[start], header);
      EXPECT_EQ(sheet.Exercises[start + 1], "1.");
      // Takes the body from "1." through "***" without the header, which always differs. insert's
      // second member is false when an earlier version had the same body.
      EXPECT_TRUE(bodies.insert(Lines(sheet.Exercises, start + 1, length - 1)).second)
          << "version " << version << " repeats an earlier one";

      // The header alone must carry enough to regenerate the version.
      const std::optional<SheetCode> code = ReadVersionHeader(header);
      ASSERT_TRUE(code.has_value()) << header;
      EXPECT_EQ(code->Version, version);
      EXPECT_EQ(code->Settings, settings);
      const Sheet again = WriteVersion(*code, sink);
      // The rebuilt version must match the generated one line for line, header included.
      EXPECT_EQ(again.Exercises, Lines(sheet.Exercises, start, length));
      EXPECT_EQ(again.Answers, Lines(sheet.Answers, start, length));
    }
  }
}

// The range leaves only one possible exercise, so generation must still give three versions even
// though they cannot differ.
TEST(SheetVersions, ARangeWithOneExerciseStillGivesEveryVersion) {
  ExerciseSettings settings = ExerciseSettings::ForType(ExerciseType::kInteger);
  settings.Min1 = 0;
  settings.Max1 = 1;
  settings.Min2 = 0;
  settings.Max2 = 1;
  settings.Count = 1;
  RandomSource random(3);
  RecordingSink sink;
  const Sheet sheet = GenerateVersions(settings, 3, random, sink);
  // SplitVersions finds the three headers in the generated area.
  const std::vector<VersionLines> versions = SplitVersions(sheet.Exercises);
  ASSERT_EQ(versions.size(), 3u);
  for (const VersionLines& version : versions) {
    // Skips each version's header and compares the three lines after it.
    EXPECT_EQ(Lines(version.Lines, 1, 3), (std::vector<std::string>{"1.", "1＋1＝", "***"}));
  }
}

TEST(SheetVersions, AnAreaIsCutBeforeEachHeader) {
  // The last field is the version index, which gives these codes the letters A and B.
  const SheetCode a{WholeNumberSums(), 10, 0};
  const SheetCode b{WholeNumberSums(), 11, 1};
  const std::string headerA = VersionHeader(a);
  const std::string headerB = VersionHeader(b);
  const std::vector<VersionLines> versions =
      SplitVersions({"", headerA, "1.", "3＋4＝", "***", headerB, "1.", "***", ""});
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0].Letter, "A");
  EXPECT_EQ(versions[0].Lines, (std::vector<std::string>{headerA, "1.", "3＋4＝", "***"}));
  EXPECT_EQ(versions[1].Letter, "B");
  EXPECT_EQ(versions[1].Lines, (std::vector<std::string>{headerB, "1.", "***", ""}));

  // An area without any header gives no versions.
  EXPECT_TRUE(SplitVersions({"1.", "3＋4＝", "***"}).empty());
  // A non-empty line before the first header makes the whole split empty, unlike the empty line
  // above.
  EXPECT_TRUE(SplitVersions({"note", headerA, "1.", "***"}).empty());
  // A header whose letter is not its code's is no header.
  std::string wrongLetter = headerA;
  // Overwrites the one-byte letter A with C and keeps the rest of the header unchanged.
  wrongLetter[0] = 'C';
  EXPECT_FALSE(ReadVersionHeader(wrongLetter).has_value());
  // The header text with no code after it is refused, and so is a bare letter.
  EXPECT_FALSE(ReadVersionHeader("A卷　编码：").has_value());
  EXPECT_FALSE(ReadVersionHeader("A").has_value());
}

}  // namespace
}  // namespace kestrum
