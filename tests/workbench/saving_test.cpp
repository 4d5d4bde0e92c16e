/*
 * Tests saving generated sheets to disk through a scripted save dialog and a recording message
 * sink, each fixture case working in a fresh temporary folder. SaveSheet asks the dialog for a
 * name and derives the answer-key name from it. It asks before replacing existing files, writes
 * the lines in GBK and reports failures to the sink. Written files are compared byte for byte with
 * hand-built expected contents. Further tests cover numbered file names, the first free number,
 * the confirmation text and the system error texts.
 */
#include "workbench/saving.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "workbench/file_writing.h"
#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

// "3A BD" -> the bytes 0x3A 0xBD.
std::string Bytes(std::string_view hex) {
  // Each byte takes two hex digits and one separator, hence the step of 3. For "3A BD" (size 5), i
  // is 0 and then 3, and the last pair needs no trailing space.
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 3) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  // Binary mode keeps the bytes unchanged so they can be compared with the expected GBK contents.
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next line reads or checks it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A save-file dialog that takes the suggested name (or a name set by the test), or is cancelled,
// and answers every question the same way. It records what it was shown.
class ScriptedDialog : public SaveDialog {
 public:
  std::optional<std::string> ChooseFileName(const std::string& suggestedName,
                                            const SaveDialogSettings& settings) override {
    // The suggestion and settings are recorded before the cancel check, so they can be checked
    // even for a cancelled save.
    Suggestions.push_back(suggestedName);
    LastSettings = settings;
    if (Cancel) return std::nullopt;
    // A Typed that holds an empty string still counts as typed, which is how the empty-name case
    // reaches SaveSheet.
    return Typed ? Typed : suggestedName;
  }
  bool Confirm(const std::string& question) override {
    Questions.push_back(question);
    // The hook runs after the question is recorded and before the answer is returned. This lets a
    // test change the folder between the question and the write.
    if (OnConfirm) OnConfirm();
    return ConfirmAnswer;
  }

  bool Cancel = false;
  std::optional<std::string> Typed;  // the name the user types instead of the suggestion
  bool ConfirmAnswer = true;
  // Empty by default, in which case Confirm only records and answers.
  std::function<void()> OnConfirm;
  std::vector<std::string> Suggestions;
  std::vector<std::string> Questions;
  SaveDialogSettings LastSettings;
};

// A sheet and its answer key, with the bytes of both files worked out by hand from the GBK code
// table ("×" A1 C1, "÷" A1 C2, "＝" A3 BD).
SheetToSave GeneratedSheet() {
  SheetToSave sheet;
  sheet.Kind = SavedSheetKind::kSheetWithKey;
  sheet.Exercises = {"1.", "37×5＝", "8÷2＝", "***"};
  // The key repeats each exercise line with its answer appended and keeps the heading and
  // separator lines.
  sheet.Key = {"1.", "37×5＝185", "8÷2＝4.00", "***"};
  return sheet;
}
const std::string kSheetFile = Bytes(
    "31 2E 0D 0A 33 37 A1 C1 35 A3 BD 0D 0A 38 A1 C2 32 A3 BD 0D 0A "
    "2A 2A 2A 0D 0A");
const std::string kKeyFile = Bytes(
    "31 2E 0D 0A 33 37 A1 C1 35 A3 BD 31 38 35 0D 0A 38 A1 C2 32 A3 BD "
    "34 2E 30 30 0D 0A 2A 2A 2A 0D 0A");

// Each test gets its own new temporary folder, a dialog that accepts the suggestion and agrees to
// every question, and an empty sink.
class Saving : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern becomes the created folder's
    // path. A null result stops the test in SetUp.
    std::string pattern = (fs::temp_directory_path() / "kestrum-saving-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  // Removes the folder together with every file a test wrote into it.
  void TearDown() override { fs::remove_all(folder_); }

  // The folder as the window passes it: with its trailing separator.
  std::string Folder() const { return folder_.string() + "/"; }
  std::set<std::string> FilesIn(const fs::path& folder) const {
    std::set<std::string> names;
    // Only file names are kept, so results compare directly with literal names; directory_iterator
    // does not descend into subfolders.
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  fs::path folder_;
  // Tests that change the sheet's kind change only this copy.
  SheetToSave sheet_ = GeneratedSheet();
  ScriptedDialog dialog_;
  RecordingSink sink_;
};

TEST(SavingNames, NumbersHaveAtLeastThreeDigits) {
  const struct {
    SavedSheetKind kind;
    std::int32_t number;
    const char* name;
  } cases[] = {
      {SavedSheetKind::kSheetWithKey, 1, "/p/001tm.txt"},
      {SavedSheetKind::kSheetWithKey, 42, "/p/042tm.txt"},
      {SavedSheetKind::kSheetWithKey, 1234, "/p/1234tm.txt"},
      {SavedSheetKind::kSolved, 1, "/p/jt001.txt"},
      {SavedSheetKind::kSolved, 7, "/p/jt007.txt"},
      {SavedSheetKind::kChecked, 1, "/p/pg001.txt"},
      {SavedSheetKind::kChecked, 1234, "/p/pg1234.txt"},
  };
  // Numbers below 1000 are padded with zeros to three digits and larger ones are written in full.
  // The kind decides whether the number comes before or after its letters.
  for (const auto& c : cases) EXPECT_EQ(NumberedFileName(c.kind, c.number, "/p/"), c.name);
}

TEST(SavingNames, TheAnswerKeyTurnsTmIntoDaInTheFileNameOnly) {
  // Traces: "/tm/tmtm.txt" replaces every "tm" in the file name but none in the folder.
  // "/p/a.b.txt" inserts before the last dot. A name such as ".txt" that starts with its only dot
  // gets "da" at the end. The match is case-sensitive, so "TM" stays.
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

TEST_F(Saving, SuggestsTheFirstNumberWhoseFilesAreAllAbsent) {
  const struct {
    SavedSheetKind kind;
    std::vector<std::string> present;
    const char* suggested;
  } cases[] = {
      {SavedSheetKind::kSheetWithKey, {}, "001tm.txt"},
      {SavedSheetKind::kSheetWithKey, {"001tm.txt", "001da.txt"}, "002tm.txt"},
      // A key alone, or a sheet alone, takes its number too.
      {SavedSheetKind::kSheetWithKey, {"001da.txt"}, "002tm.txt"},
      {SavedSheetKind::kSheetWithKey, {"001tm.txt", "002da.txt"}, "003tm.txt"},
      // A gap left by a deleted sheet is offered again.
      {SavedSheetKind::kSheetWithKey, {"001tm.txt", "003tm.txt"}, "002tm.txt"},
      // Other kinds of file do not take numbers.
      {SavedSheetKind::kSheetWithKey, {"jt001.txt", "mine.txt"}, "001tm.txt"},
      {SavedSheetKind::kSolved, {"001tm.txt", "jt001.txt"}, "jt002.txt"},
  };
  for (const auto& c : cases) {
    // Rebuilding the folder for each case keeps one case's files from taking numbers in the next.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    for (const std::string& name : c.present) WriteFile(folder_ / name, "x");
    // A number is taken if either its sheet or its key exists. So {"001tm.txt", "002da.txt"}
    // blocks 1 and 2 and gives 003, while a gap such as 002 is reused.
    EXPECT_EQ(SuggestedFileName(c.kind, Folder()), Folder() + c.suggested) << c.suggested;
  }
}

TEST_F(Saving, ASheetGoesToItsSheetAndKeyFiles) {
  // Without a PDF writer, only the text filter is offered.
  const std::optional<SavedFiles> files = SaveSheet(sheet_, Folder(), dialog_, sink_);
  ASSERT_TRUE(files);
  EXPECT_EQ(files->Sheet, Folder() + "001tm.txt");
  EXPECT_EQ(files->Key, Folder() + "001da.txt");

  ASSERT_EQ(dialog_.Suggestions.size(), 1u);
  EXPECT_EQ(dialog_.Suggestions[0], Folder() + "001tm.txt");
  EXPECT_EQ(dialog_.LastSettings.Filters, std::vector<FileFilter>{kTextFilter});
  // The save asks about replacing files itself, in Chinese.
  EXPECT_FALSE(dialog_.LastSettings.PromptBeforeOverwriting);

  EXPECT_EQ(ReadFile(folder_ / "001tm.txt"), kSheetFile);
  EXPECT_EQ(ReadFile(folder_ / "001da.txt"), kKeyFile);
  EXPECT_EQ(FilesIn(folder_), (std::set<std::string>{"001tm.txt", "001da.txt"}));
  EXPECT_TRUE(sink_.Messages.empty());
  EXPECT_TRUE(dialog_.Questions.empty());

  // The next save is offered the next number, as the first two files exist now.
  EXPECT_TRUE(SaveSheet(sheet_, Folder(), dialog_, sink_));
  // Suggestions keeps the name from each call, so index 1 holds the second save's suggestion.
  EXPECT_EQ(dialog_.Suggestions[1], Folder() + "002tm.txt");
  EXPECT_EQ(FilesIn(folder_),
            (std::set<std::string>{"001tm.txt", "001da.txt", "002tm.txt", "002da.txt"}));
}

// With a PDF writer the dialog offers PDF files too; a ".pdf" name gets one PDF with the sheet
// and its key, and no text files.
TEST_F(Saving, APdfNameGoesToThePdfWriter) {
  std::vector<std::string> written;
  // An empty optional means the write succeeded; a string is the error text, as the failing writer
  // below shows.
  const PdfWriter pdf = [&](const std::string& path, const SheetToSave& sheet) {
    written.push_back(path);
    EXPECT_EQ(sheet.Key, sheet_.Key);
    WriteFile(path, "%PDF");
    return std::optional<std::string>();
  };
  // The upper-case extension still selects the PDF writer.
  dialog_.Typed = Folder() + "001tm.PDF";
  const std::optional<SavedFiles> files = SaveSheet(sheet_, Folder(), dialog_, sink_, pdf);
  ASSERT_TRUE(files);
  // A PDF holds the sheet and key together, so no key path is returned.
  EXPECT_EQ(files->Key, std::nullopt);
  EXPECT_EQ(dialog_.LastSettings.Filters, (std::vector<FileFilter>{kTextFilter, kPdfFilter}));
  EXPECT_EQ(written, std::vector<std::string>{Folder() + "001tm.PDF"});
  EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"001tm.PDF"});

  // An existing PDF is replaced only when the user agrees; a failed write says why.
  dialog_.ConfirmAnswer = false;
  // 001tm.PDF exists now, so the dialog is asked first. The refusal returns no result and the
  // writer is never called.
  EXPECT_FALSE(SaveSheet(sheet_, Folder(), dialog_, sink_, pdf));
  EXPECT_EQ(written.size(), 1u);
  dialog_.ConfirmAnswer = true;
  const PdfWriter failing = [](const std::string&, const SheetToSave&) {
    return std::optional<std::string>("无法写入文件 x：磁盘空间不足");
  };
  EXPECT_FALSE(SaveSheet(sheet_, Folder(), dialog_, sink_, failing));
  // The writer's error text reaches the sink unchanged.
  EXPECT_EQ(sink_.Messages, std::vector<std::string>{"无法写入文件 x：磁盘空间不足"});

  // A text name still gets text files.
  dialog_.Typed = Folder() + "002tm.txt";
  ASSERT_TRUE(SaveSheet(sheet_, Folder(), dialog_, sink_, pdf));
  // The text name goes past the PDF writer even though one is passed in.
  EXPECT_EQ(written.size(), 1u);
  EXPECT_EQ(ReadFile(folder_ / "002tm.txt"), kSheetFile);
}

TEST(SavingMessages, TheConfirmationNamesTheFolderAndTheFiles) {
  // The folder is the sheet path up to its last separator, followed by the file names, with the
  // key only when present. A nonzero count adds a sentence that gives that count.
  EXPECT_EQ(SaveConfirmation({"/home/t/Kestrum/001tm.txt", "/home/t/Kestrum/001da.txt"}, 0),
            "已保存到文件夹“/home/t/Kestrum”：题目 001tm.txt，答案 001da.txt。");
  EXPECT_EQ(SaveConfirmation({"/p/jt002.txt", std::nullopt}, 0),
            "已保存到文件夹“/p”：jt002.txt。");
  EXPECT_EQ(SaveConfirmation({"/p/a.txt", "/p/ada.txt"}, 2),
            "已保存到文件夹“/p”：题目 a.txt，答案 ada.txt。其中 2 道题无法计算，答案中写作“计算出错”。");
}

TEST_F(Saving, ASolvedSheetGoesToOneFile) {
  SheetToSave solved;
  solved.Kind = SavedSheetKind::kSolved;
  solved.Exercises = {"17÷5 = 3……余数2  (3.40)"};
  // A solved sheet has no key, so one file is written and its number is counted among the jt files
  // only.
  const std::optional<SavedFiles> files = SaveSheet(solved, Folder(), dialog_, sink_);
  ASSERT_TRUE(files);
  EXPECT_EQ(files->Key, std::nullopt);
  EXPECT_EQ(dialog_.Suggestions.at(0), Folder() + "jt001.txt");
  EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"jt001.txt"});
  EXPECT_EQ(
      ReadFile(folder_ / "jt001.txt"),
      Bytes("31 37 A1 C2 35 20 3D 20 33 A1 AD A1 AD D3 E0 CA FD 32 20 20 28 33 2E 34 30 29 0D 0A"));
}

TEST_F(Saving, ACheckedSheetGoesToOneFileWithItsMarksInGbk) {
  SheetToSave checked;
  checked.Kind = SavedSheetKind::kChecked;
  checked.Exercises = {"3*4=11  错（应为 12）", "1=1  √"};
  const std::optional<SavedFiles> files = SaveSheet(checked, Folder(), dialog_, sink_);
  ASSERT_TRUE(files);
  EXPECT_EQ(files->Key, std::nullopt);
  // A checked sheet is written to a single pg-numbered file.
  EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"pg001.txt"});
  // 错 B4ED, （ A3A8, 应 D3A6, 为 CEAA, ） A3A9, √ A1CC.
  EXPECT_EQ(ReadFile(folder_ / "pg001.txt"),
            Bytes("33 2A 34 3D 31 31 20 20 B4 ED A3 A8 D3 A6 CE AA 20 31 32 A3 A9 0D 0A "
                  "31 3D 31 20 20 A1 CC 0D 0A"));
}

TEST_F(Saving, CancellingChangesNothing) {
  for (const SavedSheetKind kind : {SavedSheetKind::kSheetWithKey, SavedSheetKind::kSolved}) {
    // Cancel is set again on each pass, but nothing resets it. Each kind must return no result,
    // write nothing and show no message.
    dialog_.Cancel = true;
    sheet_.Kind = kind;
    EXPECT_FALSE(SaveSheet(sheet_, Folder(), dialog_, sink_));
    EXPECT_TRUE(FilesIn(folder_).empty());
    EXPECT_TRUE(sink_.Messages.empty());
  }
}

TEST_F(Saving, AFolderWhosePathHoldsTmKeepsTheKeyBesideTheSheet) {
  const fs::path tmFolder = folder_ / "tmsheets";
  fs::create_directory(tmFolder);
  // Only the file-name part is renamed for the key, so the key stays in tmsheets instead of a
  // folder with "da" in its name.
  EXPECT_TRUE(SaveSheet(sheet_, tmFolder.string() + "/", dialog_, sink_));
  EXPECT_EQ(FilesIn(tmFolder), (std::set<std::string>{"001tm.txt", "001da.txt"}));
  EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"tmsheets"});
}

TEST_F(Saving, ANameWithoutTmGetsAKeyOfItsOwn) {
  // The name holds no "tm", so the key name gets "da" before the extension.
  dialog_.Typed = Folder() + "sheet.txt";
  EXPECT_TRUE(SaveSheet(sheet_, Folder(), dialog_, sink_));
  EXPECT_EQ(ReadFile(folder_ / "sheet.txt"), kSheetFile);
  EXPECT_EQ(ReadFile(folder_ / "sheetda.txt"), kKeyFile);
}

TEST_F(Saving, ExistingFilesAreReplacedOnlyWhenTheUserAgrees) {
  const struct {
    std::vector<std::string> present;
    std::string question;
  } cases[] = {
      {{"mine.txt"}, "文件“" + Folder() + "mine.txt”已存在，要替换它吗？"},
      {{"mineda.txt"}, "文件“" + Folder() + "mineda.txt”已存在，要替换它吗？"},
      {{"mine.txt", "mineda.txt"},
       "文件“" + Folder() + "mine.txt”和“" + Folder() + "mineda.txt”都已存在，要替换它们吗？"},
  };
  for (const auto& c : cases) {
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    for (const std::string& name : c.present) WriteFile(folder_ / name, std::string(500, 'x'));
    // A new dialog per case keeps Questions to this case's single question. When both files exist,
    // one question covers both.
    ScriptedDialog dialog;
    dialog.Typed = Folder() + "mine.txt";
    dialog.ConfirmAnswer = false;
    // The refused save leaves each file with its 500 bytes and adds no new file.
    EXPECT_FALSE(SaveSheet(sheet_, Folder(), dialog, sink_));
    EXPECT_EQ(dialog.Questions, std::vector<std::string>{c.question});
    for (const std::string& name : c.present) {
      EXPECT_EQ(ReadFile(folder_ / name), std::string(500, 'x'));
    }
    EXPECT_EQ(FilesIn(folder_).size(), c.present.size());

    // Agreeing overwrites both files with the generated contents.
    dialog.ConfirmAnswer = true;
    EXPECT_TRUE(SaveSheet(sheet_, Folder(), dialog, sink_));
    EXPECT_EQ(ReadFile(folder_ / "mine.txt"), kSheetFile);
    EXPECT_EQ(ReadFile(folder_ / "mineda.txt"), kKeyFile);
  }
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(Saving, AnUnwritableFolderLeavesTheStateAndNoFile) {
  // A folder path through a plain file cannot be written, not even by root.
  WriteFile(folder_ / "plain", "content");
  // The dialog returns a path under a regular file, so the file cannot be created there.
  dialog_.Typed = (folder_ / "plain" / "004tm.txt").string();
  EXPECT_FALSE(SaveSheet(sheet_, Folder(), dialog_, sink_));
  EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"plain"});
  EXPECT_EQ(ReadFile(folder_ / "plain"), "content");
  // The failure is reported with the path exactly as typed, followed by the reason text for the
  // system error.
  EXPECT_EQ(sink_.Messages, std::vector<std::string>{"无法写入文件“" + *dialog_.Typed +
                                                     "”：路径中的某一部分不是文件夹。"});
}

TEST_F(Saving, AKeyThatCannotBeWrittenKeepsTheStateAndTellsTheUser) {
  WriteFile(folder_ / "001da.txt", "old key");
  dialog_.Typed = Folder() + "001tm.txt";
  // Between the question and the write, the key's name turns into a folder that is not empty.
  dialog_.OnConfirm = [this] {
    fs::remove(folder_ / "001da.txt");
    fs::create_directory(folder_ / "001da.txt");
    WriteFile(folder_ / "001da.txt" / "inside", "x");
  };
  // The sheet is written, but the save is not complete: the workbench keeps its state.
  EXPECT_FALSE(SaveSheet(sheet_, Folder(), dialog_, sink_));
  EXPECT_EQ(ReadFile(folder_ / "001tm.txt"), kSheetFile);
  // The folder that took the key's name is left untouched, with its file inside.
  EXPECT_EQ(FilesIn(folder_), (std::set<std::string>{"001tm.txt", "001da.txt"}));
  EXPECT_EQ(FilesIn(folder_ / "001da.txt"), std::set<std::string>{"inside"});
  // The message names the key that failed and where the sheet was written.
  EXPECT_EQ(sink_.Messages, std::vector<std::string>{"无法写入答案文件“" + Folder() +
                                                     "001da.txt”：同名的文件夹已存在。"
                                                     "题目已保存到“" + Folder() + "001tm.txt”。"});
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
  // A fresh sink per case keeps the messages apart. The message names the part, the line, the
  // character and its code point. Nothing is written even when only the key holds the character,
  // so both parts are encoded before any write.
  for (const auto& c : cases) {
    SheetToSave sheet;
    sheet.Exercises = c.exercises;
    sheet.Key = c.answers;
    RecordingSink sink;
    EXPECT_FALSE(SaveSheet(sheet, Folder(), dialog_, sink));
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
    // An empty string still counts as typed. Names of an existing folder, with a trailing
    // separator or "..", are refused before anything is written.
    dialog_.Typed = name;
    // The solved kind saves one file, so only the typed name itself is checked.
    sheet_.Kind = SavedSheetKind::kSolved;
    EXPECT_FALSE(SaveSheet(sheet_, Folder(), dialog_, sink)) << name;
    EXPECT_EQ(sink.Messages, std::vector<std::string>{message});
    EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"sub"});
    EXPECT_TRUE(FilesIn(folder_ / "sub").empty());
  }
}

TEST_F(Saving, AKeyNameThatIsAFolderIsRefusedBeforeTheSheetIsWritten) {
  // The key name is checked before the sheet is written, so a folder with that name leaves no
  // sheet file behind.
  fs::create_directory(folder_ / "001da.txt");
  dialog_.Typed = Folder() + "001tm.txt";
  EXPECT_FALSE(SaveSheet(sheet_, Folder(), dialog_, sink_));
  EXPECT_EQ(sink_.Messages,
            std::vector<std::string>{"“" + Folder() + "001da.txt”是文件夹，不能作为文件名。"});
  EXPECT_EQ(FilesIn(folder_), std::set<std::string>{"001da.txt"});
}

TEST(SavingMessages, SystemErrorsReadAsChineseReasons) {
  // Known errno values map to fixed reason texts.
  EXPECT_EQ(SystemErrorText(EACCES), "没有写入权限");
  EXPECT_EQ(SystemErrorText(ENOSPC), "磁盘空间不足");
  EXPECT_EQ(SystemErrorText(EROFS), "这个位置是只读的");
  // An error without a Chinese text keeps its number and the system's words.
  EXPECT_EQ(SystemErrorText(EPIPE), "系统错误 " + std::to_string(EPIPE) + "（Broken pipe）");
}

}  // namespace
}  // namespace kestrum
