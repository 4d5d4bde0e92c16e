/*
 * Runs the generate command through RunCommand and checks the text block it writes, the answer
 * key, how options reach the exercises, and the usage exits. The GenerateIntoFolder fixture gives
 * each file test its own temporary folder, where --out writes a numbered sheet file and key file.
 * Each of those files is compared with the standard output for the same seed, after
 * GbkFileOfAdditions converts that output to GBK with CR LF.
 */
#include "cli/generate_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "cli/run_command.h"

namespace kestrum::cli {
namespace {

Result RunGenerate(std::vector<std::string_view> args) {
  return RunCommand(RunGenerateCommand, std::move(args));
}

TEST(GenerateCommand, WritesOneBlockOfDecimalExercisesByDefault) {
  const Result r = RunGenerate({});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  // With no options the block has 27 lines: the header 1., then 25 exercises, then the closing
  // ***.
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines.front(), "1.");
  EXPECT_EQ(lines.back(), "***");
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    // "7.25＋0.6＝": two places, a plus sign, one place, the full-width equals sign.
    const std::string& line = lines[i];
    EXPECT_TRUE(line.ends_with("\xEF\xBC\x9D")) << line;
    // The plus bytes sit three bytes after the first '.'. In 7.25＋0.6＝ the '.' is at 1 and the
    // plus at 4, so the first number has exactly two places.
    EXPECT_EQ(line.find("\xEF\xBC\x8B"), line.find('.') + 3) << line;
  }
}

// Equal options with an equal seed give equal blocks, and --answers only appends to each exercise
// line. Ten exercises give 12 lines in both forms.
TEST(GenerateCommand, ASeedRepeatsTheBlockAndAnswersFollowTheirExercises) {
  const std::vector<std::string_view> options = {"--type", "int",   "--op",    "div",
                                                 "--seed", "12345", "--count", "10"};
  std::vector<std::string_view> withAnswers = options;
  withAnswers.push_back("--answers");
  const Result exercises = RunGenerate(options);
  const Result again = RunGenerate(options);
  const Result answers = RunGenerate(withAnswers);
  EXPECT_EQ(exercises.status, kExitOk);
  EXPECT_EQ(answers.status, kExitOk);
  EXPECT_EQ(exercises.out, again.out);
  const std::vector<std::string> exerciseLines = Lines(exercises.out);
  const std::vector<std::string> answerLines = Lines(answers.out);
  ASSERT_EQ(exerciseLines.size(), 12u);
  ASSERT_EQ(answerLines.size(), 12u);
  for (std::size_t i = 1; i + 1 < exerciseLines.size(); ++i) {
    EXPECT_TRUE(answerLines[i].starts_with(exerciseLines[i])) << answerLines[i];
    // Exact division by default, with two answer places.
    EXPECT_TRUE(answerLines[i].ends_with(".00")) << answerLines[i];
  }
}

TEST(GenerateCommand, OptionsReachTheGenerator) {
  // Both the --name=value and the --name value forms are accepted.
  const Result r =
      RunGenerate({"--type=frac", "--op=sub", "--min1=5", "--max1=6", "--min2", "5", "--max2", "6",
                   "--places1", "1", "--places2", "1", "--count", "3", "--answers", "--seed", "1"});
  EXPECT_EQ(r.status, kExitOk);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t i = 1; i < 4; ++i) {
    // Both whole parts are 5, and a difference has two decimals.
    EXPECT_TRUE(lines[i].starts_with("(5+")) << lines[i];
    EXPECT_NE(lines[i].find("\xEF\xBC\x8D(5+"), std::string::npos) << lines[i];
  }
  const Result integers =
      RunGenerate({"--type", "int", "--op", "div", "--no-exact-division", "--answer-places", "0",
                   "--min1", "17", "--max1", "17", "--min2", "5", "--max2", "5", "--count", "1"});
  // A range of one value is no range.
  EXPECT_EQ(integers.status, kExitUsage);
  // Two dividends and two divisors give four pairs, so among 1000 exercises at seed 3 the pair
  // 17÷5 appears. It is written with quotient 3 and remainder 2 and, with no answer places, the
  // answer 3.
  const Result seventeen = RunGenerate({"--type",
                                        "int",
                                        "--op",
                                        "div",
                                        "--no-exact-division",
                                        "--answer-places",
                                        "0",
                                        "--min1",
                                        "16",
                                        "--max1",
                                        "17",
                                        "--min2",
                                        "4",
                                        "--max2",
                                        "5",
                                        "--count",
                                        "0",
                                        "--answers",
                                        "--seed",
                                        "3"});
  EXPECT_EQ(seventeen.status, kExitOk);
  EXPECT_NE(seventeen.out.find("17÷5＝3……余数2 = 3\n"), std::string::npos);
  // --count 0 writes 1000 exercises: 1002 lines less the header and closing lines.
  EXPECT_EQ(Lines(seventeen.out).size(), 1002u);
}

// Each row exits kExitUsage, prints the usage text on standard error and writes nothing on
// standard output. The rows cover values out of range, text where a number belongs, extra operands
// even after --, unknown options, a missing value and a value given to a flag. --count 101 fails,
// although --count 0 passes above.
TEST(GenerateCommand, RejectsBadCommandLinesWithUsage) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"--type", "hex"},
      {"--op", "pow"},
      {"--min1", "-1"},
      {"--max1", "0"},
      {"--max2", "1000000"},
      {"--places1", "7"},
      {"--answer-places", "6"},
      {"--count", "101"},
      {"--count", "x"},
      {"--count", "5x"},
      {"--seed", "-1"},
      {"--min1", "10"},
      {"--type", "frac", "--places2", "0"},
      {"extra"},
      {"--", "extra"},
      {"--bogus"},
      {"--count"},
      {"--answers=yes"},
  };
  for (const auto& args : cases) {
    const Result r = RunGenerate(args);
    EXPECT_EQ(r.status, kExitUsage) << args.front();
    EXPECT_NE(r.err.find("usage: kestrum-cli generate"), std::string::npos) << args.front();
    EXPECT_EQ(r.out, "") << args.front();
  }
}

// --help exits kExitOk, and its text names --no-exact-division.
TEST(GenerateCommand, ExplainsItself) {
  const Result r = RunGenerate({"--help"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_NE(r.out.find("usage: kestrum-cli generate"), std::string::npos);
  EXPECT_NE(r.out.find("--no-exact-division"), std::string::npos);
}

namespace fs = std::filesystem;

// A fresh folder for the files of one test, removed afterwards.
class GenerateIntoFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, which is why the writable data() buffer is
    // passed. The ASSERT here stops the test before folder_ is used.
    std::string pattern = (fs::temp_directory_path() / "kestrum-generate-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  // Removes the folder along with every file a test wrote or left in it.
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const char* name) const { return (folder_ / name).string(); }
  // Returns names only, in a set, so the order in which the directory lists them does not matter.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename());
    return names;
  }

  fs::path folder_;
};

std::string ReadFile(const std::string& path) {
  // Binary mode keeps CR LF as written, so comparisons see the exact bytes.
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The file form of a block of whole-number additions, worked out by hand: every line in GBK
// ("＋" is A3 AB, "＝" A3 BD, the rest ASCII) and ended by CR LF.
std::string GbkFileOfAdditions(const std::string& utf8Lines) {
  std::string file;
  // Every line from Lines gets CR LF appended, the last one included.
  for (std::string line : Lines(utf8Lines)) {
    for (const auto& [sign, gbk] : {std::pair<std::string, std::string>{"＋", "\xA3\xAB"},
                                    std::pair<std::string, std::string>{"＝", "\xA3\xBD"}}) {
      // Each search resumes at the position just replaced, and the two replacement bytes are
      // shorter than the three-byte UTF-8 sign.
      for (std::size_t at = line.find(sign); at != std::string::npos; at = line.find(sign, at)) {
        line.replace(at, sign.size(), gbk);
      }
    }
    file.append(line).append("\r\n");
  }
  return file;
}

// The seed is fixed so that separate runs write the same four additions; the block is 6 lines.
const std::vector<std::string_view> kSmallAdditions = {"--type", "int",   "--op",    "add",
                                                       "--seed", "20240", "--count", "4"};

// Takes args by value, so the base list stays unchanged.
std::vector<std::string_view> With(std::vector<std::string_view> args,
                                   std::initializer_list<std::string_view> more) {
  args.insert(args.end(), more);
  return args;
}

TEST_F(GenerateIntoFolder, WritesTheSheetAndItsKeyAsTheSaveButtonDoes) {
  const Result exercises = RunGenerate(kSmallAdditions);
  const Result answers = RunGenerate(With(kSmallAdditions, {"--answers"}));
  const std::string folder = folder_.string();
  // --out prints only the two paths it wrote, sheet first and key second.
  const Result saved = RunGenerate(With(kSmallAdditions, {"--out", folder}));
  EXPECT_EQ(saved.status, kExitOk);
  EXPECT_EQ(saved.err, "");
  EXPECT_EQ(saved.out, Path("001tm.txt") + "\n" + Path("001da.txt") + "\n");
  EXPECT_EQ(Files(), (std::set<std::string>{"001tm.txt", "001da.txt"}));

  ASSERT_EQ(Lines(exercises.out).size(), 6u);
  const std::string sheetFile = ReadFile(Path("001tm.txt"));
  // The sheet file holds the exercise block and the key file holds the --answers block of the same
  // seed, both in GBK with CR LF.
  EXPECT_EQ(sheetFile, GbkFileOfAdditions(exercises.out));
  EXPECT_EQ(ReadFile(Path("001da.txt")), GbkFileOfAdditions(answers.out));
  // The oracle's own check: only the two signs were not ASCII.
  for (const char byte : sheetFile) {
    EXPECT_TRUE(static_cast<unsigned char>(byte) < 0x80 || byte == '\xA3' || byte == '\xAB' ||
                byte == '\xBD');
  }
  EXPECT_TRUE(sheetFile.starts_with("1.\r\n"));
  EXPECT_TRUE(sheetFile.ends_with("\r\n***\r\n"));
}

// The first number whose sheet and key both do not exist yet, gaps included; a folder given with
// its separator gives the same paths.
TEST_F(GenerateIntoFolder, TakesTheFirstFreeNumber) {
  const std::string folder = folder_.string();
  EXPECT_EQ(RunGenerate(With(kSmallAdditions, {"--out", folder})).status, kExitOk);
  const Result second = RunGenerate(With(kSmallAdditions, {"--out", folder + "/"}));
  EXPECT_EQ(second.status, kExitOk);
  EXPECT_EQ(second.out, Path("002tm.txt") + "\n" + Path("002da.txt") + "\n");

  // A lone key blocks number 3 and a lone sheet blocks number 4, so the next free number is 5, and
  // neither existing file is changed.
  std::ofstream(Path("003da.txt")) << "a key left alone";
  std::ofstream(Path("004tm.txt")) << "a sheet left alone";
  const Result fifth = RunGenerate(With(kSmallAdditions, {"--out=" + folder}));
  EXPECT_EQ(fifth.out, Path("005tm.txt") + "\n" + Path("005da.txt") + "\n");
  EXPECT_EQ(ReadFile(Path("003da.txt")), "a key left alone");
  EXPECT_EQ(ReadFile(Path("004tm.txt")), "a sheet left alone");

  // Removing the first pair frees 001, which is taken before any higher number.
  fs::remove(Path("001tm.txt"));
  fs::remove(Path("001da.txt"));
  const Result first = RunGenerate(With(kSmallAdditions, {"--out", folder}));
  EXPECT_EQ(first.out, Path("001tm.txt") + "\n" + Path("001da.txt") + "\n");
  EXPECT_EQ(Files(), (std::set<std::string>{"001tm.txt", "001da.txt", "002tm.txt", "002da.txt",
                                            "003da.txt", "004tm.txt", "005tm.txt", "005da.txt"}));
}

TEST_F(GenerateIntoFolder, AFolderThatIsNotThereOrAFileWritesNothing) {
  std::ofstream(Path("plain")) << "content";
  // A missing folder, a plain file and a path through a file each exit kExitFailure with one line
  // on standard error, and none of them creates anything.
  for (const std::string& out : {Path("missing"), Path("plain"), Path("plain") + "/inner"}) {
    SCOPED_TRACE(out);
    const Result r = RunGenerate(With(kSmallAdditions, {"--out", out}));
    EXPECT_EQ(r.status, kExitFailure);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "kestrum-cli generate: " + out + ": not a folder\n");
  }
  EXPECT_EQ(Files(), std::set<std::string>{"plain"});
  EXPECT_EQ(ReadFile(Path("plain")), "content");
}

TEST_F(GenerateIntoFolder, RejectsAnEmptyFolderNameAndAnswersWithUsage) {
  const std::string folder = folder_.string();
  // An empty folder name, and --out together with --answers in either order, are usage errors, and
  // the folder stays empty.
  const std::vector<std::vector<std::string_view>> cases = {
      {"--out", ""},
      {"--out="},
      {"--out", folder, "--answers"},
      {"--answers", "--out", folder},
  };
  for (const auto& args : cases) {
    const Result r = RunGenerate(args);
    EXPECT_EQ(r.status, kExitUsage) << args.front();
    EXPECT_NE(r.err.find("usage: kestrum-cli generate"), std::string::npos) << args.front();
    EXPECT_EQ(r.out, "") << args.front();
  }
  EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace kestrum::cli
