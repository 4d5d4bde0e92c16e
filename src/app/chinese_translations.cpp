#include "app/chinese_translations.h"

#include <QLibraryInfo>
#include <QTranslator>

bool LoadChineseTranslations(QCoreApplication& application) {
  // Owned by the application, so the texts stay translated for as long as it runs.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}
