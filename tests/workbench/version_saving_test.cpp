/*
 * Checks how an area of versions is saved. Each version goes to its own files, named by putting
 * the letter before the extension, and all versions share one number suggested through the folder
 * dialog double. Text files are written as GBK bytes with CRLF line ends. Passing a PdfWriter adds
 * PDF kinds to the dialog, and the chosen kind then picks one PDF per version or a single PDF of
 * all of them. Each fixture test works in its own temporary folder, which is removed afterwards,
 * and reads back what landed on disk.
 */
#include "workbench/version_saving.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "workbench/folder_dialog.h"
#include "workbench/recording_sink.h"
#include "workbench/two_versions.h"
#include "workbench/sheet_versions.h"
#include "workbench/workbench_state.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so the encoding and line ends can be compared exactly.
std::string FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class VersionSaving : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kestrum-versions-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, which is why the pattern is held in a writable string.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    dialog_.Folder = folder_;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Has a trailing slash, because the suggested paths are this prefix with a file name appended.
  std::string Folder() const { return folder_.string() + "/"; }
  std::set<std::string> FilesIn() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename());
    return names;
  }

  fs::path folder_;
  FolderDialog dialog_;
  RecordingSink sink_;
};

TEST(VersionFileNames, TheLetterGoesBeforeTheExtension) {
  // Only the last dot in the final name component splits off an extension. A dot in a folder name
  // or a leading dot leaves none, and x.y.txt gives x.y-J.txt.
  EXPECT_EQ(VersionFileName("/a/001tm.txt", "A"), "/a/001tm-A.txt");
  EXPECT_EQ(VersionFileName("/a.b/sheet", "C"), "/a.b/sheet-C");
  EXPECT_EQ(VersionFileName("/a/.hidden", "B"), "/a/.hidden-B");
  EXPECT_EQ(VersionFileName("x.y.txt", "J"), "x.y-J.txt");
}

// Two versions of two fixed exercises, the second edited by hand: its key follows the edit.
TEST_F(VersionSaving, EachVersionIsASheetWithItsKeyUnderOneNumber) {
  Sheet sheet = TwoVersions();
  // Only the answer-area line is changed. The key file checked below still holds 9－5＝4, so the key
  // is worked out from the exercise line.
  sheet.Answers[6] = "8－5＝3";
  // An existing B file for number 1 makes that number taken, so the suggestion moves to 002 even
  // though 001tm-A.txt is free.
  std::ofstream(folder_ / "001tm-B.txt") << "taken";

  // Starts at -1 so that the check below shows the save set it.
  int uncomputed = -1;
  const auto files = SaveVersionSheets(sheet, Folder(), 2, dialog_, sink_, uncomputed);
  ASSERT_TRUE(files.has_value());
  EXPECT_EQ(dialog_.Suggestions, (std::vector<std::string>{Folder() + "002tm.txt"}));
  // None of the files to be written exists yet, so no replace question is asked.
  EXPECT_TRUE(dialog_.Questions.empty());
  EXPECT_EQ(uncomputed, 0);
  // The unrelated old file is left alone, and a sheet and a key are added for each version.
  EXPECT_EQ(FilesIn(), (std::set<std::string>{"001tm-B.txt", "002tm-A.txt", "002da-A.txt",
                                               "002tm-B.txt", "002da-B.txt"}));
  ASSERT_EQ(files->size(), 2u);
  EXPECT_EQ((*files)[1].Key, Folder() + "002da-B.txt");
  // "9－5＝4" in GBK: "－" is A3 AD, "＝" A3 BD; the header's "卷" BE ED, "　" A1 A1, "编码" B1 E0
  // C2 EB, "：" A3 BA.
  const std::string key = FileBytes(folder_ / "002da-B.txt");
  // The key starts directly with the letter of version B, with nothing before it.
  EXPECT_EQ(key.substr(0, 11), "B\xBE\xED\xA1\xA1\xB1\xE0\xC2\xEB\xA3\xBA");
  // Lines are joined with CRLF, and the key line is the answered exercise.
  EXPECT_NE(key.find("\r\n1.\r\n9\xA3\xAD" "5\xA3\xBD" "4\r\n***\r\n"), std::string::npos) << key;
  // The message names the folder once, then lists the sheets and the keys by file name only.
  EXPECT_EQ(SaveConfirmationOfMany(*files, 0),
            "已保存到文件夹“" + folder_.string() +
                "”：题目 002tm-A.txt、002tm-B.txt，答案 002da-A.txt、002da-B.txt。");
}

TEST_F(VersionSaving, ReplacingIsAskedOnceForAllFiles) {
  const ExerciseSettings settings = ExerciseSettings::ForType(ExerciseType::kInteger);
  const std::string a = VersionHeader({settings, 1, 0});
  Sheet sheet;
  sheet.Exercises = {a, "1.", "3＋4＝", "***"};
  sheet.Answers = sheet.Exercises;
  // Typed overrides the suggestion, so the files are named 7tm and 7da with the letter added.
  dialog_.Typed = Folder() + "7tm.txt";
  std::ofstream(folder_ / "7tm-A.txt") << "old";
  std::ofstream(folder_ / "7da-A.txt") << "old";
  int uncomputed = 0;
  ASSERT_TRUE(SaveVersionSheets(sheet, Folder(), 2, dialog_, sink_, uncomputed).has_value());
  // Both existing targets are named in a single question.
  ASSERT_EQ(dialog_.Questions.size(), 1u);
  EXPECT_NE(dialog_.Questions[0].find("7tm-A.txt"), std::string::npos);
  EXPECT_NE(dialog_.Questions[0].find("7da-A.txt"), std::string::npos);
  // The question was answered in favour of replacing, so the old content is gone.
  EXPECT_NE(FileBytes(folder_ / "7tm-A.txt"), "old");
}

// A PDF writer that records what it was asked to write and writes a marker file.
struct RecordedPdf {
  std::string Name;
  std::vector<std::string> Exercises;
  std::vector<std::string> Key;
};

// Returns an empty optional, which the saves below treat as success. The marker file lets FilesIn
// count the PDFs.
PdfWriter RecordingPdfWriter(std::vector<RecordedPdf>& written) {
  return [&written](const std::string& path, const SheetToSave& sheet) {
    written.push_back({fs::path(path).filename(), sheet.Exercises, sheet.Key});
    std::ofstream(path) << "pdf";
    return std::optional<std::string>();
  };
}

TEST_F(VersionSaving, WithAPdfWriterTheDialogOffersBothWaysToSaveAsPdf) {
  int uncomputed = 0;
  // Cancelled, so only the offered kinds are recorded and nothing is written.
  dialog_.Cancel = true;
  SaveVersionSheets(TwoVersions(), Folder(), 2, dialog_, sink_, uncomputed);
  // Without a writer, the dialog offers only the text kind.
  EXPECT_EQ(dialog_.Offered, std::vector<FileFilter>{kTextFilter});
  std::vector<RecordedPdf> written;
  SaveVersionSheets(TwoVersions(), Folder(), 2, dialog_, sink_, uncomputed,
                    RecordingPdfWriter(written));
  EXPECT_EQ(dialog_.Offered, (std::vector<FileFilter>{kTextFilter, kPdfPerVersionFilter,
                                                      kPdfOfAllVersionsFilter}));
  EXPECT_TRUE(written.empty());
}

// The kind of file chosen in the dialog decides between a PDF per version and one PDF of all;
// the keys are derived from the exercises as they stand (B's edited to 8－5).
TEST_F(VersionSaving, PdfFilesFollowTheChosenKind) {
  const std::vector<std::string> sheetA = {kVersionA, "1.", "3＋4＝", "***"};
  const std::vector<std::string> keyA = {kVersionA, "1.", "3＋4＝7", "***"};
  const std::vector<std::string> sheetB = {kVersionB, "1.", "8－5＝", "***"};
  const std::vector<std::string> keyB = {kVersionB, "1.", "8－5＝3", "***"};
  std::vector<std::string> sheetAll = sheetA;
  sheetAll.insert(sheetAll.end(), sheetB.begin(), sheetB.end());
  std::vector<std::string> keyAll = keyA;
  keyAll.insert(keyAll.end(), keyB.begin(), keyB.end());

  struct Case {
    std::optional<FileFilter> Filter;
    std::vector<RecordedPdf> Expected;
  };
  const Case cases[] = {
      {kPdfPerVersionFilter, {{"t-A.pdf", sheetA, keyA}, {"t-B.pdf", sheetB, keyB}}},
      {kPdfOfAllVersionsFilter, {{"t.pdf", sheetAll, keyAll}}},
      // A ".pdf" name typed under the text filter, or from a dialog without kinds: one file.
      {kTextFilter, {{"t.pdf", sheetAll, keyAll}}},
      {std::nullopt, {{"t.pdf", sheetAll, keyAll}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Filter ? test.Filter->Name : "no kind");
    // Each case starts from an empty folder, so the file count at the end holds only that case's
    // files.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    Sheet sheet = TwoVersions();
    // Changes B's exercise line; the expected keys show it answered as 3.
    sheet.Exercises[6] = "8－5＝";
    dialog_.Typed = Folder() + "t.pdf";
    dialog_.Filter = test.Filter;
    std::vector<RecordedPdf> written;
    int uncomputed = -1;
    const auto files = SaveVersionSheets(sheet, Folder(), 2, dialog_, sink_, uncomputed,
                                         RecordingPdfWriter(written));
    ASSERT_TRUE(files.has_value());
    ASSERT_EQ(written.size(), test.Expected.size());
    ASSERT_EQ(files->size(), test.Expected.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      EXPECT_EQ(written[i].Name, test.Expected[i].Name);
      EXPECT_EQ(written[i].Exercises, test.Expected[i].Exercises);
      EXPECT_EQ(written[i].Key, test.Expected[i].Key);
      EXPECT_EQ((*files)[i].Sheet, Folder() + test.Expected[i].Name);
      // PDF saves carry no separate key path, since the key is inside the PDF.
      EXPECT_FALSE((*files)[i].Key.has_value());
    }
    EXPECT_EQ(FilesIn().size(), test.Expected.size());
  }
}

TEST_F(VersionSaving, ReplacingPdfFilesPerVersionIsAskedOnce) {
  // Only the B file exists, so exactly one question names it and both PDFs are still written.
  std::ofstream(folder_ / "t-B.pdf") << "old";
  dialog_.Typed = Folder() + "t.pdf";
  dialog_.Filter = kPdfPerVersionFilter;
  std::vector<RecordedPdf> written;
  int uncomputed = 0;
  ASSERT_TRUE(SaveVersionSheets(TwoVersions(), Folder(), 2, dialog_, sink_, uncomputed,
                                RecordingPdfWriter(written))
                  .has_value());
  EXPECT_EQ(dialog_.Questions,
            std::vector<std::string>{"文件“" + Folder() + "t-B.pdf”已存在，要替换吗？"});
  EXPECT_EQ(written.size(), 2u);
}

TEST_F(VersionSaving, TheSaveButtonSavesAnAreaOfVersionsVersionByVersion) {
  WorkbenchState state;
  state.Start();
  RandomSource random(9);
  ExerciseSettings settings = ExerciseSettings::ForType(ExerciseType::kInteger);
  settings.Count = 4;
  // Three versions of four exercises each under one number give six text files.
  state.GenerateVersions(settings, 3, random, sink_);
  const auto files = state.Save(Folder(), false, 2, dialog_, sink_);
  ASSERT_TRUE(files.has_value());
  // The returned files are the first version's, while the single message lists every file,
  // including C's.
  EXPECT_EQ(files->Sheet, Folder() + "001tm-A.txt");
  EXPECT_EQ(FilesIn().size(), 6u);
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_NE(sink_.Messages[0].find("001tm-C.txt"), std::string::npos);
  // A completed save of the versions clears the unsaved-work flag.
  EXPECT_FALSE(state.HasUnsavedWork(false));
}

TEST_F(VersionSaving, TheSaveButtonWritesAPdfPerVersionWhenThatIsChosen) {
  WorkbenchState state;
  state.Start();
  RandomSource random(9);
  // Two versions with default whole-number settings, saved as one PDF per version.
  state.GenerateVersions(ExerciseSettings::ForType(ExerciseType::kInteger), 2, random, sink_);
  dialog_.Filter = kPdfPerVersionFilter;
  dialog_.Typed = Folder() + "001tm.pdf";
  std::vector<RecordedPdf> written;
  const auto files = state.Save(Folder(), false, 2, dialog_, sink_, RecordingPdfWriter(written));
  ASSERT_TRUE(files.has_value());
  EXPECT_EQ(FilesIn(), (std::set<std::string>{"001tm-A.pdf", "001tm-B.pdf"}));
  ASSERT_EQ(sink_.Messages.size(), 1u);
  // A PDF save lists only file names, without the separate sheet and key wording used for text
  // files.
  EXPECT_EQ(sink_.Messages[0],
            "已保存到文件夹“" + folder_.string() + "”：001tm-A.pdf、001tm-B.pdf。");
}

}  // namespace
}  // namespace kestrum
