/*
 * Locates the guide by trying each folder of kGuideFolders in turn and reads it as GBK text with
 * normalized line ends.
 */
#include "app/user_guide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Folders relative to the program's, in the order they are tried.
const char* const kGuideFolders[] = {".", "../share/kestrum"};

}  // namespace

QString FindUserGuide(const QString& programFolder) {
  const QDir program(programFolder);
  QString first;
  for (const char* folder : kGuideFolders) {
    // cleanPath folds "." and "..", so a guide beside the program has exactly the program folder
    // as its folder, which SheetFolder compares against.
    const QString path = QDir::cleanPath(
        program.filePath(QString::fromUtf8(folder) + QStringLiteral("/使用说明.txt")));
    if (QFileInfo(path).isFile()) return path;
    if (first.isEmpty()) first = path;
  }
  return first;
}

QString UserGuidePath() { return FindUserGuide(QCoreApplication::applicationDirPath()); }

std::optional<QString> ReadUserGuide(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  QStringDecoder decoder("GBK");
  QString text = decoder.decode(bytes);
  // CRLF pairs are replaced first so each becomes one newline, then any lone CR is.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}
