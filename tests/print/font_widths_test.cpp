// The layout measures texts without a font engine; the painter sets them in Noto Sans CJK SC.
// Qt's metrics of that font are the oracle: an estimate may not be narrower than the painted
// text (it would overrun its column) and not much wider (it would waste room).
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>

#include "print/pdf_file.h"
#include "workbench/text_width.h"

namespace kestrum {
namespace {

TEST(FontWidthsTest, EstimatesMatchThePaintedFont) {
  EnsureGuiApplication();
  // At a pixel size of 1000 one pixel is a thousandth of an em.
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPixelSize(1000);
  ASSERT_EQ(QFontInfo(font).family(), QStringLiteral("Noto Sans CJK SC"));
  const QFontMetricsF metrics(font);
  const char* const texts[] = {
      "999＋99＝",
      "10.00×1.0＝2.120",
      "(4+24/62)÷(1/5)＝680/31 = 21+29/31 = 21.935",
      "559÷20＝27……余数19 = 27.95",
      "(100)",
      "整数四则运算练习",
      "姓名：",
      "第 12 页 共 13 页",
  };
  constexpr double kPoint = 10;
  for (const char* text : texts) {
    const double paintedEms = metrics.horizontalAdvance(QString::fromUtf8(text)) / 1000;
    const double estimatedEms = TextWidthMm(text, kPoint) / (kPoint * kMillimetresPerPoint);
    EXPECT_GE(estimatedEms, paintedEms - 0.01) << text;
    EXPECT_LE(estimatedEms, paintedEms * 1.03) << text;
  }
}

}  // namespace
}  // namespace kestrum
