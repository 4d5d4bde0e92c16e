#include "app/window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

constexpr int kCharacterHeight = 16;

// In order of preference: 新宋体 under its Chinese and its English name, then Song
// (serif) and Hei (sans) faces that Linux distributions ship.
const char* const kFamilies[] = {
    "新宋体", "NSimSun", "宋体", "SimSun", "Noto Serif CJK SC", "Noto Sans CJK SC",
    "Source Han Serif SC", "Source Han Sans SC", "AR PL UMing CN", "WenQuanYi Zen Hei",
};

}  // namespace

QFont WindowFont() {
  const QStringList installed = QFontDatabase::families();
  QStringList families;
  for (const char* family : kFamilies) {
    const QString name = QString::fromUtf8(family);
    if (installed.contains(name, Qt::CaseInsensitive)) families.append(name);
  }
  QFont font;
  if (!families.isEmpty()) font.setFamilies(families);
  font.setPixelSize(kCharacterHeight);
  return font;
}
