// The printed page's font. The layout measures texts by this font's advances, and the set-up
// installs it (fonts-noto-cjk).
#pragma once

#include <QFont>

namespace kestrum {

inline QFont PageFont(double pointSize, bool bold) {
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

}  // namespace kestrum
