#include "app/user_guide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

QString UserGuidePath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("使用说明.txt"));
}

std::optional<QString> ReadUserGuide(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  QStringDecoder decoder("GBK");
  QString text = decoder.decode(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}
