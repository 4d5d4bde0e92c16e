#include "app/user_guide.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kestrum {
namespace {

// What lies at each place the guide is looked for, in an installation's layout: the program in
// bin/, its data in share/kestrum/.
enum class Entry { kNothing, kFile, kFolder };

struct GuideCase {
  const char* Name;
  Entry BesideProgram;
  Entry Installed;
  const char* Expected;  // relative to the top of the layout
};

constexpr GuideCase kGuideCases[] = {
    {"only beside the program", Entry::kFile, Entry::kNothing, "bin/使用说明.txt"},
    {"only installed", Entry::kNothing, Entry::kFile, "share/kestrum/使用说明.txt"},
    {"both: the program's folder wins", Entry::kFile, Entry::kFile, "bin/使用说明.txt"},
    {"neither: the program's folder is named", Entry::kNothing, Entry::kNothing,
     "bin/使用说明.txt"},
    {"a folder of that name is no guide", Entry::kFolder, Entry::kFile,
     "share/kestrum/使用说明.txt"},
};

void Place(const QString& folder, Entry entry) {
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = QDir(folder).filePath(QStringLiteral("使用说明.txt"));
  if (entry == Entry::kFolder) {
    ASSERT_TRUE(QDir().mkpath(path));
  }
  if (entry == Entry::kFile) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
}

TEST(FindUserGuide, LooksBesideTheProgramThenInTheInstalledDataFolder) {
  for (const GuideCase& row : kGuideCases) {
    SCOPED_TRACE(row.Name);
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    Place(top.filePath(QStringLiteral("bin")), row.BesideProgram);
    Place(top.filePath(QStringLiteral("share/kestrum")), row.Installed);
    EXPECT_EQ(FindUserGuide(top.filePath(QStringLiteral("bin"))).toStdString(),
              top.path().toStdString() + '/' + row.Expected);
  }
}

}  // namespace
}  // namespace kestrum
