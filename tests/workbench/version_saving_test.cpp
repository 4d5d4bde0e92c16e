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

std::string FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class VersionSaving : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kestrum-versions-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    dialog_.Folder = folder_;
  }
  void TearDown() override { fs::remove_all(folder_); }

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
  EXPECT_EQ(VersionFileName("/a/001tm.txt", "A"), "/a/001tm-A.txt");
  EXPECT_EQ(VersionFileName("/a.b/sheet", "C"), "/a.b/sheet-C");
  EXPECT_EQ(VersionFileName("/a/.hidden", "B"), "/a/.hidden-B");
  EXPECT_EQ(VersionFileName("x.y.txt", "J"), "x.y-J.txt");
}

// Two versions of two fixed exercises, the second edited by hand: its key follows the edit.
TEST_F(VersionSaving, EachVersionIsASheetWithItsKeyUnderOneNumber) {
  Sheet sheet = TwoVersions();
  sheet.Answers[6] = "8－5＝3";
  std::ofstream(folder_ / "001tm-B.txt") << "taken";

  int uncomputed = -1;
  const auto files = SaveVersionSheets(sheet, Folder(), 2, dialog_, sink_, uncomputed);
  ASSERT_TRUE(files.has_value());
  EXPECT_EQ(dialog_.Suggestions, (std::vector<std::string>{Folder() + "002tm.txt"}));
  EXPECT_TRUE(dialog_.Questions.empty());
  EXPECT_EQ(uncomputed, 0);
  EXPECT_EQ(FilesIn(), (std::set<std::string>{"001tm-B.txt", "002tm-A.txt", "002da-A.txt",
                                               "002tm-B.txt", "002da-B.txt"}));
  ASSERT_EQ(files->size(), 2u);
  EXPECT_EQ((*files)[1].Key, Folder() + "002da-B.txt");
  // "9－5＝4" in GBK: "－" is A3 AD, "＝" A3 BD; the header's "卷" BE ED, "　" A1 A1, "编码" B1 E0
  // C2 EB, "：" A3 BA.
  const std::string key = FileBytes(folder_ / "002da-B.txt");
  EXPECT_EQ(key.substr(0, 11), "B\xBE\xED\xA1\xA1\xB1\xE0\xC2\xEB\xA3\xBA");
  EXPECT_NE(key.find("\r\n1.\r\n9\xA3\xAD" "5\xA3\xBD" "4\r\n***\r\n"), std::string::npos) << key;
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
  dialog_.Typed = Folder() + "7tm.txt";
  std::ofstream(folder_ / "7tm-A.txt") << "old";
  std::ofstream(folder_ / "7da-A.txt") << "old";
  int uncomputed = 0;
  ASSERT_TRUE(SaveVersionSheets(sheet, Folder(), 2, dialog_, sink_, uncomputed).has_value());
  ASSERT_EQ(dialog_.Questions.size(), 1u);
  EXPECT_NE(dialog_.Questions[0].find("7tm-A.txt"), std::string::npos);
  EXPECT_NE(dialog_.Questions[0].find("7da-A.txt"), std::string::npos);
  EXPECT_NE(FileBytes(folder_ / "7tm-A.txt"), "old");
}

TEST_F(VersionSaving, TheSaveButtonSavesAnAreaOfVersionsVersionByVersion) {
  WorkbenchState state;
  state.Start();
  RandomSource random(9);
  ExerciseSettings settings = ExerciseSettings::ForType(ExerciseType::kInteger);
  settings.Count = 4;
  state.GenerateVersions(settings, 3, random, sink_);
  const auto files = state.Save(Folder(), false, 2, dialog_, sink_);
  ASSERT_TRUE(files.has_value());
  EXPECT_EQ(files->Sheet, Folder() + "001tm-A.txt");
  EXPECT_EQ(FilesIn().size(), 6u);
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_NE(sink_.Messages[0].find("001tm-C.txt"), std::string::npos);
  EXPECT_FALSE(state.HasUnsavedWork(false));
}

}  // namespace
}  // namespace kestrum
