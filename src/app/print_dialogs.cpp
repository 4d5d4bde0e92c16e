/*
 * Implements the print dialogs with Qt: a modal options dialog whose result is handed back, and a
 * preview that paints the given layout on an A4 portrait printer using the full page.
 */
#include "app/print_dialogs.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRect>
#include <QScreen>

#include "app/print_options_dialog.h"
#include "print/page_painter.h"

std::optional<kestrum::PrintOptions> QtPrintDialogs::ChooseOptions(
    const kestrum::PrintOptions& current, const std::string& defaultTitle, bool solved) {
  PrintOptionsDialog dialog(current, defaultTitle, solved, parent_);
  // Cancelling yields no options, and the caller then stops.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Options();
}

void QtPrintDialogs::Preview(const kestrum::PageLayout& layout) {
  QPrinter printer(QPrinter::HighResolution);
  // The layout places everything from the corner of the sheet, margins included.
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  printer.setDocName(QString::fromStdString(layout.Title));
  QPrintPreviewDialog preview(&printer, parent_);
  preview.setWindowTitle(QString::fromUtf8("打印预览"));
  // A whole A4 page is only legible on most of the screen's height.
  const QRect screen = parent_->screen()->availableGeometry();
  preview.resize(screen.width() * 3 / 4, screen.height() * 9 / 10);
  // The preview may request pages more than once; each request repaints the whole layout, captured
  // by reference, which outlives the blocking exec().
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&layout](QPrinter* target) { kestrum::PaintPages(*target, layout); });
  preview.exec();
}
