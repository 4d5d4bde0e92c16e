#include "app/sheet_folder.h"

#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kestrum {
namespace {

// An installation's layout below a temporary folder: the program in bin/, its data in
// share/kestrum/, the user's documents in docs/; the home folder is the real one.
enum class Place { kBin, kDocuments, kHome };

struct FolderCase {
  const char* Name;
  bool GuideBesideProgram;
  bool GuideInstalled;
  bool DocumentsExist;
  Place Expected;
};

constexpr FolderCase kFolderCases[] = {
    {"run from the build tree", true, false, false, Place::kBin},
    {"a guide in both places is a build tree", true, true, true, Place::kBin},
    {"no guide anywhere keeps the program's folder", false, false, true, Place::kBin},
    {"installed: the documents folder", false, true, true, Place::kDocuments},
    {"installed without a documents folder: home", false, true, false, Place::kHome},
};

void PutGuide(const QString& folder) {
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile file(QDir(folder).filePath(QStringLiteral("使用说明.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(SheetFolder, IsTheProgramsFolderUnlessTheProgramIsInstalled) {
  for (const FolderCase& row : kFolderCases) {
    SCOPED_TRACE(row.Name);
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString bin = top.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    if (row.GuideBesideProgram) PutGuide(bin);
    if (row.GuideInstalled) PutGuide(top.filePath(QStringLiteral("share/kestrum")));
    const QString documents = top.filePath(QStringLiteral("docs"));
    if (row.DocumentsExist) {
      ASSERT_TRUE(QDir().mkpath(documents));
    }

    const std::string expected[] = {
        top.path().toStdString() + "/bin/",
        top.path().toStdString() + "/docs/",
        qEnvironmentVariable("HOME").toStdString() + "/",
    };
    EXPECT_EQ(SheetFolder(bin, documents).toStdString(),
              expected[static_cast<int>(row.Expected)]);
  }
}

}  // namespace
}  // namespace kestrum
