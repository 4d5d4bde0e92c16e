// The window's font: "新宋体" at a character height of 16 pixels where it is installed, otherwise
// the nearest installed CJK face, so that Chinese text never shows as empty boxes.
#pragma once

#include <QFont>

QFont WindowFont();
