/*
 * Checks the presets and generate commands by running them in-process and comparing their text
 * output. It covers the preset listing, presets as bundles of options that later options override,
 * --mix limiting which signs appear, lettered versions whose codes rebuild them byte for byte, the
 * usage errors of the version and code options, and the file pairs saved per version. Most tests
 * compare two runs with the same seed, so equal output shows two option sets describe the same
 * sheet.
 */
#include "cli/sheet_options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/generate_command.h"
#include "cli/presets_command.h"
#include "cli/run_command.h"

namespace kestrum::cli {
namespace {

// Thin wrapper so each test names only the arguments; the views must point at strings that outlive
// the call.
Result RunGenerate(std::vector<std::string_view> args) {
  return RunCommand(RunGenerateCommand, std::move(args));
}

TEST(PresetsCommand, ListsEveryPresetWithItsSettings) {
  const Result r = RunCommand(RunPresetsCommand, {});
  EXPECT_EQ(r.status, kExitOk);
  const std::vector<std::string> lines = Lines(r.out);
  EXPECT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0],
            "一年级上：10以内加减法\ttype=int op=mix max1=10 max2=9 count=20 mix=add-sub "
            "distinct=1 answer-max=10");
  EXPECT_EQ(lines[2], "一年级上：10以内减法\ttype=int op=sub max1=10 max2=9 count=20 distinct=1");
  // The presets command takes no arguments, so any extra one is a usage error.
  EXPECT_EQ(RunCommand(RunPresetsCommand, {"extra"}).status, kExitUsage);
}

TEST(GenerateCommand, APresetSetsTheSheetAndOptionsGivenChangeIt) {
  const Result preset = RunGenerate({"--preset", "一年级上：10以内减法", "--seed", "4"});
  EXPECT_EQ(preset.status, kExitOk) << preset.err;
  // The preset's own options, written out, give the same sheet.
  const Result spelled = RunGenerate({"--type", "int", "--op", "sub", "--max1", "10", "--max2", "9",
                                      "--count", "20", "--distinct", "--seed", "4"});
  // Same seed and same settings give the same bytes, so a preset adds nothing beyond the options
  // it lists.
  EXPECT_EQ(preset.out, spelled.out);

  // Options after the preset override its values: --count 5 and --op add replace count=20 and
  // op=sub.
  const Result changed = RunGenerate({"--preset", "一年级上：10以内减法", "--count", "5",
                                      "--op", "add", "--seed", "4"});
  EXPECT_EQ(changed.status, kExitOk) << changed.err;
  // No --op is given here, so this comparison also requires that generate without --op gives the
  // same sheet as --op add.
  const Result changedSpelled = RunGenerate({"--type", "int", "--max1", "10", "--max2", "9",
                                             "--count", "5", "--distinct", "--seed", "4"});
  EXPECT_EQ(changed.out, changedSpelled.out);

  const Result unknown = RunGenerate({"--preset", "七年级"});
  EXPECT_EQ(unknown.status, kExitUsage);
  EXPECT_NE(unknown.err.find("no preset is called 七年级"), std::string::npos) << unknown.err;
}

// The signs of the exercise lines of a block, each counted once.
std::set<std::string> SignsOf(const std::string& block) {
  // A set keeps each sign once however often it appears. Every line is scanned, not only exercise
  // lines.
  std::set<std::string> signs;
  for (const std::string& line : Lines(block)) {
    for (const char* sign : {"＋", "－", "×", "÷"}) {
      if (line.find(sign) != std::string::npos) signs.insert(sign);
    }
  }
  return signs;
}

TEST(GenerateCommand, MixDrawsFromTheOperationsItNames) {
  const struct {
    const char* Mix;
    std::set<std::string> Signs;
  } cases[] = {
      {"all", {"＋", "－", "×", "÷"}},
      {"add-sub", {"＋", "－"}},
      {"mul-div", {"×", "÷"}},
  };
  for (const auto& c : cases) {
    // 40 exercises with a first operand up to 60 give each sign of the mix room to appear; the
    // equality fails on a missing sign as well as on an extra one.
    for (const char* terms : {"2", "3"}) {
      SCOPED_TRACE(std::string(c.Mix) + " terms " + terms);
      const Result r = RunGenerate({"--type", "int", "--op", "mix", "--mix", c.Mix, "--terms",
                                    terms, "--max1", "60", "--max2", "9", "--count", "40",
                                    "--seed", "6"});
      ASSERT_EQ(r.status, kExitOk) << r.err;
      EXPECT_EQ(SignsOf(r.out), c.Signs) << r.out;
    }
  }
  // Leaving --mix out must give the same sheet as --mix all.
  const Result plain = RunGenerate({"--type", "int", "--op", "mix", "--seed", "6"});
  const Result all = RunGenerate({"--type", "int", "--op", "mix", "--mix", "all", "--seed", "6"});
  EXPECT_EQ(all.out, plain.out);

  const Result wrong = RunGenerate({"--op", "mix", "--mix", "add"});
  EXPECT_EQ(wrong.status, kExitUsage);
  EXPECT_NE(wrong.err.find("--mix must be all, add-sub or mul-div"), std::string::npos);
  // --mix is rejected unless --op is mix, even when its value is valid.
  const Result notMixed = RunGenerate({"--op", "add", "--mix", "add-sub"});
  EXPECT_EQ(notMixed.status, kExitUsage);
  EXPECT_NE(notMixed.err.find("--mix applies with --op mix"), std::string::npos);
}

TEST(GenerateCommand, VersionsCarryCodesThatWriteThemAgainByteForByte) {
  const Result r = RunGenerate({"--type", "int", "--op", "mix", "--count", "6", "--versions", "3",
                                "--seed", "5"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  // Three versions of 6 exercises give 27 lines, 9 per version: a header at 9*version, then 8 body
  // lines.
  ASSERT_EQ(lines.size(), 27u);
  std::set<std::string> bodies;
  for (int version = 0; version < 3; ++version) {
    const std::string& header = lines[9 * version];
    const std::string prefix = std::string(1, static_cast<char>('A' + version)) + "卷　编码：";
    ASSERT_EQ(header.rfind(prefix, 0), 0u) << header;
    std::string body;
    for (int i = 1; i < 9; ++i) body += lines[9 * version + i] + "\n";
    bodies.insert(body);

    const std::string code = header.substr(prefix.size());
    // The code alone, with no other option, must rebuild the same header and body.
    const Result again = RunGenerate({"--code", code});
    EXPECT_EQ(again.status, kExitOk) << again.err;
    EXPECT_EQ(again.out, header + "\n" + body);
  }
  // Three different bodies show the versions are not copies of one another.
  EXPECT_EQ(bodies.size(), 3u);
}

// --versions accepts 1 to 10; a valid code already fixes the settings and seed, so --seed or
// --versions beside it is a usage error.
TEST(GenerateCommand, WrongVersionAndCodeOptionsAreUsageErrors) {
  const struct {
    std::vector<std::string_view> args;
    const char* problem;
  } cases[] = {
      {{"--versions", "0"}, "--versions must be a whole number from 1 to 10"},
      {{"--versions", "11"}, "--versions must be a whole number from 1 to 10"},
      {{"--code", "XYZ"}, "--code: not a sheet code"},
      {{"--code", "0C00-20G2-0010-6", "--seed", "3"},
       "--code names the settings and the seed and takes no --seed"},
      {{"--code", "0C00-20G2-0010-6", "--versions", "2"},
       "--code names the settings and the seed and takes no --versions"},
  };
  for (const auto& c : cases) {
    const Result r = RunGenerate(c.args);
    EXPECT_EQ(r.status, kExitUsage) << c.problem;
    EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
  }
}

TEST(GenerateCommand, OneVersionWritesWhatASheetWithoutVersionsWrites) {
  const std::vector<std::string_view> args = {"--type", "frac", "--seed", "8"};
  std::vector<std::string_view> withOne = args;
  withOne.insert(withOne.end(), {"--versions", "1"});
  // One version must give exactly the bytes of a run without --versions.
  EXPECT_EQ(RunGenerate(withOne).out, RunGenerate(args).out);
}

TEST(GenerateCommand, VersionsAreSavedAsOneFilePairEach) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrum-cli-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  // With --out, each version is saved as its own pair, sheet (tm) before key (da), with its letter
  // as suffix; the folder is removed afterwards.
  const Result r = RunGenerate({"--versions", "2", "--count", "3", "--out", pattern});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, pattern + "/001tm-A.txt\n" + pattern + "/001da-A.txt\n" + pattern +
                       "/001tm-B.txt\n" + pattern + "/001da-B.txt\n");
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace kestrum::cli
