/*
 * Paints a laid-out document on a paged device. PaintPages opens a QPainter, derives device units
 * per millimetre from the horizontal logical DPI, and calls Painter::Paint once per page, starting
 * a device page between pages. Each page draws its rules with one pen, then each text centred
 * vertically in its box.
 */
#include "print/page_painter.h"

#include <QPainter>
#include <QPen>
#include <QRectF>

#include "print/page_font.h"

namespace kestrum {
namespace {

constexpr double kRuleWidthMm = 0.25;

Qt::Alignment AlignmentOf(TextAlign align) {
  switch (align) {
    case TextAlign::kCentre:
      return Qt::AlignHCenter;
    case TextAlign::kRight:
      return Qt::AlignRight;
    case TextAlign::kLeft:
      break;
  }
  return Qt::AlignLeft;
}

class Painter {
 public:
  Painter(QPainter& painter, double unitsPerMm) : painter_(painter), unitsPerMm_(unitsPerMm) {}

  void Paint(const PrintedPage& page) {
    QPen pen(Qt::black);
    // At 300 dpi a 0.25 mm rule is 0.25 × 11.81 ≈ 2.95 units wide.
    pen.setWidthF(kRuleWidthMm * unitsPerMm_);
    painter_.setPen(pen);
    for (const RuleItem& rule : page.Rules) {
      painter_.drawLine(QPointF(rule.X1, rule.Y1) * unitsPerMm_,
                        QPointF(rule.X2, rule.Y2) * unitsPerMm_);
    }
    for (const TextItem& item : page.Texts) {
      painter_.setFont(PageFont(item.PointSize, item.Bold));
      const QRectF box(item.X * unitsPerMm_, item.Y * unitsPerMm_, item.Width * unitsPerMm_,
                       item.Height * unitsPerMm_);
      // Single-line drawing keeps each text on one line inside its box.
      painter_.drawText(
          box, static_cast<int>(AlignmentOf(item.Align) | Qt::AlignVCenter) | Qt::TextSingleLine,
          QString::fromStdString(item.Text));
    }
  }

 private:
  QPainter& painter_;
  double unitsPerMm_;
};

}  // namespace

bool PaintPages(QPagedPaintDevice& device, const PageLayout& layout) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  // The X resolution scales both axes: 600 dpi gives 23.62 units per mm.
  Painter pages(painter, device.logicalDpiX() / 25.4);
  bool first = true;
  for (const PrintedPage& page : layout.Pages) {
    // A new page is requested only before the second and later pages, so the first page is not
    // blank.
    if (!first && !device.newPage()) return false;
    first = false;
    pages.Paint(page);
  }
  return painter.end();
}

}  // namespace kestrum
