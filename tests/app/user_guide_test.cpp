#include "app/user_guide.h"

#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kestrum {
namespace {

// A temporary folder laid out as an installation: the program's folder bin/ and the data folder
// share/kestrum/, each holding the user guide as a file, a folder of that name, or nothing.
enum class GuideEntry { kNothing, kFile, kFolder };

class GuideLayout {
 public:
  GuideLayout(GuideEntry besideProgram, GuideEntry installed) {
    Put(Bin(), besideProgram);
    Put(top_.filePath(QStringLiteral("share/kestrum")), installed);
  }

  QString Bin() const { return top_.filePath(QStringLiteral("bin")); }
  // A path below the top folder.
  std::string Path(const char* relative) const {
    return top_.path().toStdString() + '/' + relative;
  }

 private:
  static void Put(const QString& folder, GuideEntry entry) {
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("使用说明.txt"));
    if (entry == GuideEntry::kFolder) {
      ASSERT_TRUE(QDir().mkpath(path));
    }
    if (entry == GuideEntry::kFile) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }

  QTemporaryDir top_;
};

struct GuideCase {
  const char* Name;
  GuideEntry BesideProgram;
  GuideEntry Installed;
  const char* Expected;  // below the top of the layout
};

constexpr GuideCase kGuideCases[] = {
    {"only beside the program", GuideEntry::kFile, GuideEntry::kNothing, "bin/使用说明.txt"},
    {"only installed", GuideEntry::kNothing, GuideEntry::kFile, "share/kestrum/使用说明.txt"},
    {"both: the program's folder wins", GuideEntry::kFile, GuideEntry::kFile,
     "bin/使用说明.txt"},
    {"neither: the program's folder is named", GuideEntry::kNothing, GuideEntry::kNothing,
     "bin/使用说明.txt"},
    {"a folder of that name is no guide", GuideEntry::kFolder, GuideEntry::kFile,
     "share/kestrum/使用说明.txt"},
};

TEST(FindUserGuide, LooksBesideTheProgramThenInTheInstalledDataFolder) {
  for (const GuideCase& row : kGuideCases) {
    SCOPED_TRACE(row.Name);
    const GuideLayout layout(row.BesideProgram, row.Installed);
    EXPECT_EQ(FindUserGuide(layout.Bin()).toStdString(), layout.Path(row.Expected));
  }
}

}  // namespace
}  // namespace kestrum
