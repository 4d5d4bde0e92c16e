#include "workbench/saving.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

// "3A BD" -> the bytes 0x3A 0xBD.
std::string Bytes(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 3) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A save-file dialog that takes the suggested name (or a name set by the test), or is cancelled,
// and answers every question the same way. It records what it was shown.
class ScriptedDialog : public SaveDialog {
 public:
  std::optional<std::string> ChooseFileName(const std::optional<std::string>& suggestedName,
                                            const SaveDialogSettings& settings) override {
    Suggestions.push_back(suggestedName);
    LastSettings = settings;
    if (Cancel) return std::nullopt;
    return Typed ? Typed : suggestedName;
  }
  bool Confirm(const std::string& question) override {
    Questions.push_back(question);
    if (OnConfirm) OnConfirm();
    return ConfirmAnswer;
  }

  bool Cancel = false;
  std::optional<std::string> Typed;  // the name the user types instead of the suggestion
  bool ConfirmAnswer = true;
  std::function<void()> OnConfirm;
  std::vector<std::optional<std::string>> Suggestions;
  std::vector<std::string> Questions;
  SaveDialogSettings LastSettings;
};

// A generated sheet and its answer key, with the bytes of both files worked out by hand from the
// GBK code table ("×" A1 C1, "÷" A1 C2, "＝" A3 BD).
Sheet GeneratedSheet() {
  Sheet sheet;
  sheet.Exercises = {"1.", "37×5＝", "8÷2＝", "***"};
  sheet.Answers = {"1.", "37×5＝185", "8÷2＝4.00", "***"};
  return sheet;
}
const std::string kSheetFile = Bytes(
    "31 2E 0D 0A 33 37 A1 C1 35 A3 BD 0D 0A 38 A1 C2 32 A3 BD 0D 0A "
    "2A 2A 2A 0D 0A");
const std::string kKeyFile = Bytes(
    "31 2E 0D 0A 33 37 A1 C1 35 A3 BD 31 38 35 0D 0A 38 A1 C2 32 A3 BD "
    "34 2E 30 30 0D 0A 2A 2A 2A 0D 0A");

class Saving : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kestrum-saving-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The folder as the window passes it: with its trailing separator.
  std::string Folder() const { return folder_.string() + "/"; }
  std::set<std::string> FilesIn(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  fs::path folder_;
  Sheet sheet_ = GeneratedSheet();
  ScriptedDialog dialog_;
  RecordingSink sink_;
};

TEST(SavingNames, SuggestsANumberedNameBySheetMode) {
  const struct {
    SheetMode mode;
    std::int32_t saveCounter;
    std::optional<std::string> name;
  } cases[] = {
      {SheetMode::kGenerated, 1, "/p/001tm.txt"},     {SheetMode::kGenerated, 42, "/p/042tm.txt"},
      {SheetMode::kGenerated, 1234, "/p/1234tm.txt"}, {SheetMode::kSolved, 1, "/p/jt001.txt"},
      {SheetMode::kSolved, 7, "/p/jt007.txt"},        {SheetMode::kIdle, 1, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SuggestedFileName(c.mode, c.saveCounter, "/p/"), c.name) << c.saveCounter;
}

TEST(SavingNames, TheAnswerKeyTurnsTmIntoDaInTheFileNameOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"/p/001tm.txt", "/p/001da.txt"},
      {"/home/tmp/001tm.txt", "/home/tmp/001da.txt"},
      {"/tm/tmtm.txt", "/tm/dada.txt"},
      {"001tm.txt", "001da.txt"},
      // Without "tm", "da" goes before the extension.
      {"/p/sheet.txt", "/p/sheetda.txt"},
      {"/p/sheet", "/p/sheetda"},
      {"/p.d/sheet", "/p.d/sheetda"},
      {"/p/a.b.txt", "/p/a.bda.txt"},
      {"/p/.txt", "/p/.txtda"},
      {"/p/001TM.txt", "/p/001TMda.txt"},
  };
  for (const auto& [sheet, key] : cases) EXPECT_EQ(AnswerKeyName(sheet), key) << sheet;
}

TEST_F(Saving, AGeneratedSheetGoesToItsSheetAndKeyFiles) {
  EXPECT_TRUE(SaveSheet(sheet_, SheetMode::kGenerated, 1, Folder(), dialog_, sink_));

  ASSERT_EQ(dialog_.Suggestions.size(), 1u);
  EXPECT_EQ(dialog_.Suggestions[0], Folder() + "001tm.txt");
  EXPECT_EQ(dialog_.LastSettings.DefaultSuffix, "txt");
  EXPECT_EQ(dialog_.LastSettings.FilterName, "*.txt");
  EXPECT_EQ(dialog_.LastSettings.FilterPattern, "*.txt");
  EXPECT_TRUE(dialog_.LastSettings.PromptBeforeOverwriting);
  EXPECT_TRUE(dialog_.LastSettings.HideReadOnly);
  EXPECT_TRUE(dialog_.LastSettings.Resizable);

  EXPECT_EQ(ReadFile(folder_ / "001tm.txt"), kSheetFile);
  EXPECT_EQ(ReadFile(folder_ / "001da.txt"), kKeyFile);
  EXPECT_EQ(FilesIn(folder_), (std::set<std::string>{"001tm.txt", "001da.txt"}));
  EXPECT_TRUE(sink_.Messages.empty());
  EXPECT_TRUE(dialog_.Questions.empty());

  // The workbench counts a completed save; the next number goes to fresh files.
  EXPECT_TRUE(SaveSheet(sheet_, SheetMode::kGenerated, 2, Folder(), dialog_, sink_));
  EXPECT_EQ(dialog_.Suggestions[1], Folder() + "002tm.txt");
  EXPECT_EQ(FilesIn(folder_),
            (std::set<std::string>{"001tm.txt", "001da.txt", "002tm.txt", "002da.txt"}));
}

TEST_F(Saving, ASolvedSheetGoesToOneFile) {
  Sheet solved;
  solved.Exercises = {"17÷5 = 3……余数2  (3.40)"};
  solved.Answers = {"left over from generating"};
  EXPECT_TRUE(SaveSheet(solved, SheetMode::kSolved, 1, Folder(), dialog_, sink_));
  EXPECT_EQ(dialog_.Suggestions.at(0), Folder() + "jt001.txt");
  EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"jt001.txt"});
  EXPECT_EQ(
      ReadFile(folder_ / "jt001.txt"),
      Bytes("31 37 A1 C2 35 20 3D 20 33 A1 AD A1 AD D3 E0 CA FD 32 20 20 28 33 2E 34 30 29 0D 0A"));
}

TEST_F(Saving, TheIdleStateShowsTheDialogAndWritesNothing) {
  dialog_.Typed = Folder() + "anything.txt";
  EXPECT_FALSE(SaveSheet(sheet_, SheetMode::kIdle, 3, Folder(), dialog_, sink_));
  EXPECT_EQ(dialog_.Suggestions, std::vector<std::optional<std::string>>{std::nullopt});
  EXPECT_TRUE(FilesIn(folder_).empty());
}

TEST_F(Saving, CancellingChangesNothing) {
  for (const SheetMode mode : {SheetMode::kGenerated, SheetMode::kSolved}) {
    dialog_.Cancel = true;
    EXPECT_FALSE(SaveSheet(sheet_, mode, 5, Folder(), dialog_, sink_));
    EXPECT_TRUE(FilesIn(folder_).empty());
    EXPECT_TRUE(sink_.Messages.empty());
  }
}

TEST_F(Saving, AFolderWhosePathHoldsTmKeepsTheKeyBesideTheSheet) {
  const fs::path tmFolder = folder_ / "tmsheets";
  fs::create_directory(tmFolder);
  EXPECT_TRUE(SaveSheet(sheet_, SheetMode::kGenerated, 1, tmFolder.string() + "/", dialog_, sink_));
  EXPECT_EQ(FilesIn(tmFolder), (std::set<std::string>{"001tm.txt", "001da.txt"}));
  EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"tmsheets"});
}

TEST_F(Saving, ANameWithoutTmGetsAKeyOfItsOwn) {
  dialog_.Typed = Folder() + "sheet.txt";
  EXPECT_TRUE(SaveSheet(sheet_, SheetMode::kGenerated, 1, Folder(), dialog_, sink_));
  EXPECT_EQ(ReadFile(folder_ / "sheet.txt"), kSheetFile);
  EXPECT_EQ(ReadFile(folder_ / "sheetda.txt"), kKeyFile);
}

TEST_F(Saving, AnExistingSheetIsReplacedWhole) {
  WriteFile(folder_ / "001tm.txt", std::string(500, 'x'));
  EXPECT_TRUE(SaveSheet(sheet_, SheetMode::kGenerated, 1, Folder(), dialog_, sink_));
  EXPECT_EQ(ReadFile(folder_ / "001tm.txt"), kSheetFile);
}

TEST_F(Saving, AnUnwritableFolderLeavesTheStateAndNoFile) {
  // A folder path through a plain file cannot be written, not even by root.
  WriteFile(folder_ / "plain", "content");
  dialog_.Typed = (folder_ / "plain" / "004tm.txt").string();
  EXPECT_FALSE(SaveSheet(sheet_, SheetMode::kGenerated, 4, Folder(), dialog_, sink_));
  EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"plain"});
  EXPECT_EQ(ReadFile(folder_ / "plain"), "content");
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_TRUE(sink_.Messages[0].starts_with("无法写入文件“" + *dialog_.Typed + "”："))
      << sink_.Messages[0];
}

TEST_F(Saving, AKeyThatCannotBeWrittenKeepsTheStateAndTellsTheUser) {
  WriteFile(folder_ / "001da.txt", "old key");
  // Between the question and the write, the key's name turns into a folder that is not empty.
  dialog_.OnConfirm = [this] {
    fs::remove(folder_ / "001da.txt");
    fs::create_directory(folder_ / "001da.txt");
    WriteFile(folder_ / "001da.txt" / "inside", "x");
  };
  // The sheet is written, but the save is not complete: the workbench keeps its state.
  EXPECT_FALSE(SaveSheet(sheet_, SheetMode::kGenerated, 1, Folder(), dialog_, sink_));
  EXPECT_EQ(ReadFile(folder_ / "001tm.txt"), kSheetFile);
  EXPECT_EQ(FilesIn(folder_), (std::set<std::string>{"001tm.txt", "001da.txt"}));
  EXPECT_EQ(FilesIn(folder_ / "001da.txt"), std::set<std::string>{"inside"});
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_TRUE(sink_.Messages[0].starts_with("无法写入答案文件“" + Folder() + "001da.txt”："))
      << sink_.Messages[0];
}

TEST_F(Saving, AnExistingKeyIsReplacedOnlyWhenTheUserAgrees) {
  WriteFile(folder_ / "001da.txt", "old key");
  dialog_.ConfirmAnswer = false;
  EXPECT_FALSE(SaveSheet(sheet_, SheetMode::kGenerated, 1, Folder(), dialog_, sink_));
  EXPECT_EQ(dialog_.Questions,
            std::vector<std::string>{"答案文件“" + Folder() + "001da.txt”已存在，要替换它吗？"});
  EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"001da.txt"});
  EXPECT_EQ(ReadFile(folder_ / "001da.txt"), "old key");

  dialog_.ConfirmAnswer = true;
  EXPECT_TRUE(SaveSheet(sheet_, SheetMode::kGenerated, 1, Folder(), dialog_, sink_));
  EXPECT_EQ(dialog_.Questions.size(), 2u);
  EXPECT_EQ(ReadFile(folder_ / "001tm.txt"), kSheetFile);
  EXPECT_EQ(ReadFile(folder_ / "001da.txt"), kKeyFile);
}

TEST_F(Saving, ASheetWithACharacterGbkCannotHoldIsRefused) {
  const struct {
    std::vector<std::string> exercises;
    std::vector<std::string> answers;
    const char* message;
  } cases[] = {
      {{"1.", "2•3＝", "***"},
       {"1.", "2×3＝6", "***"},
       "题目第2行的字符“•”(U+2022)无法用GBK编码保存，没有写入任何文件。"},
      {{"1.", "2×3＝", "***"},
       {"1.", "2×3＝6😀", "***"},
       "答案第2行的字符“😀”(U+1F600)无法用GBK编码保存，没有写入任何文件。"},
  };
  for (const auto& c : cases) {
    Sheet sheet;
    sheet.Exercises = c.exercises;
    sheet.Answers = c.answers;
    RecordingSink sink;
    EXPECT_FALSE(SaveSheet(sheet, SheetMode::kGenerated, 1, Folder(), dialog_, sink));
    EXPECT_EQ(sink.Messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(FilesIn(folder_).empty());
  }
}

TEST_F(Saving, RefusesAnEmptyNameOrAFolder) {
  fs::create_directory(folder_ / "sub");
  const std::pair<std::string, std::string> cases[] = {
      {"", "文件名不能为空。"},
      {Folder() + "sub", "“" + Folder() + "sub”是文件夹，不能作为文件名。"},
      {Folder() + "sub/", "“" + Folder() + "sub/”是文件夹，不能作为文件名。"},
      {Folder() + "sub/..", "“" + Folder() + "sub/..”是文件夹，不能作为文件名。"},
  };
  for (const auto& [name, message] : cases) {
    RecordingSink sink;
    dialog_.Typed = name;
    EXPECT_FALSE(SaveSheet(sheet_, SheetMode::kSolved, 1, Folder(), dialog_, sink)) << name;
    EXPECT_EQ(sink.Messages, std::vector<std::string>{message});
    EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"sub"});
    EXPECT_TRUE(FilesIn(folder_ / "sub").empty());
  }
}

TEST_F(Saving, AKeyNameThatIsAFolderIsRefusedBeforeTheSheetIsWritten) {
  fs::create_directory(folder_ / "001da.txt");
  EXPECT_FALSE(SaveSheet(sheet_, SheetMode::kGenerated, 1, Folder(), dialog_, sink_));
  EXPECT_EQ(sink_.Messages,
            std::vector<std::string>{"“" + Folder() + "001da.txt”是文件夹，不能作为文件名。"});
  EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"001da.txt"});
}

}  // namespace
}  // namespace kestrum
