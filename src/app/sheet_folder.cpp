#include "app/sheet_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/user_guide.h"

QString SheetFolder(const QString& programFolder, const QString& documentsFolder) {
  QString folder = programFolder;
  // FindUserGuide returns a path in programFolder unless the guide exists only under
  // ../share/kestrum; e.g. /usr/bin finds /usr/share/kestrum, a different folder, so the program
  // counts as installed.
  const bool installed =
      QFileInfo(FindUserGuide(programFolder)).absolutePath() != QDir::cleanPath(programFolder);
  if (installed) folder = QFileInfo(documentsFolder).isDir() ? documentsFolder : QDir::homePath();
  return folder + QLatin1Char('/');
}

QString SheetFolder() {
  return SheetFolder(QCoreApplication::applicationDirPath(),
                     QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}
