/*
 * Checks that SheetFolder chooses where suggested sheet names lie from where the user guide is
 * found. For each case a temporary GuideLayout puts the guide beside the program, in the installed
 * data folder, both or neither, and a docs folder is made only when the case asks for one. The
 * result is compared with one of three paths chosen by the case's Place: the bin folder, the docs
 * folder, or the HOME folder, each with a trailing slash.
 */
#include "app/sheet_folder.h"

#include <gtest/gtest.h>

#include <string>

#include <QDir>

#include "tests/app/guide_layout.h"

namespace kestrum {
namespace {

// Where the suggested names lie: the program's folder, the documents folder docs/ beside it, or
// the real home folder.
enum class Place { kProgram, kDocuments, kHome };

// One case: what lies beside the program and in the installed data folder, whether docs/ is
// created, and which place must be chosen.
struct FolderCase {
  const char* Name;
  GuideEntry BesideProgram;
  GuideEntry Installed;
  bool DocumentsExist;
  Place Expected;
};

// The only cases that leave the program's folder are those with no guide beside the program and
// one in the installed folder.
constexpr FolderCase kFolderCases[] = {
    {"run from the build tree", GuideEntry::kFile, GuideEntry::kNothing, true, Place::kProgram},
    {"a guide in both places is a build tree", GuideEntry::kFile, GuideEntry::kFile, true,
     Place::kProgram},
    {"no guide anywhere keeps the program's folder", GuideEntry::kNothing, GuideEntry::kNothing,
     true, Place::kProgram},
    {"installed: the documents folder", GuideEntry::kNothing, GuideEntry::kFile, true,
     Place::kDocuments},
    {"installed without a documents folder: home", GuideEntry::kNothing, GuideEntry::kFile, false,
     Place::kHome},
};

TEST(SheetFolder, IsTheProgramsFolderUnlessTheProgramIsInstalled) {
  for (const FolderCase& row : kFolderCases) {
    SCOPED_TRACE(row.Name);
    const GuideLayout layout(row.BesideProgram, row.Installed);
    const std::string documents = layout.Path("docs");
    if (row.DocumentsExist) {
      ASSERT_TRUE(QDir().mkpath(QString::fromStdString(documents)));
    }
    // The array order matches the order of Place, so casting the expected Place to int picks its
    // path.
    const std::string expected[] = {layout.Path("bin/"), documents + '/',
                                    qEnvironmentVariable("HOME").toStdString() + '/'};
    EXPECT_EQ(SheetFolder(layout.Bin(), QString::fromStdString(documents)).toStdString(),
              expected[static_cast<int>(row.Expected)]);
  }
}

}  // namespace
}  // namespace kestrum
