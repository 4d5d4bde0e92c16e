// A temporary folder laid out as an installation: the program's folder bin/ and the data folder
// share/kestrum/, each holding the user guide as a file, a folder of that name, or nothing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kestrum {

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

}  // namespace kestrum
