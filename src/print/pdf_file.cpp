/*
 * Turns a PageLayout into a PDF file: WritePdf paints the pages into an in-memory buffer through
 * QPdfWriter, rewrites the font's text maps in those bytes with RepairTextMaps, and only then
 * hands them to a QSaveFile that commits them under the target name. WriteSheetPdf lays out a
 * sheet first and refuses a layout without pages. EnsureGuiApplication must have run before
 * either, since painting needs a QGuiApplication.
 */
#include "print/pdf_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include "print/page_painter.h"
#include "print/text_map_repair.h"
#include "workbench/version_printing.h"

namespace kestrum {
namespace {

std::string CannotWrite(const QString& path, const QString& reason) {
  return QString::fromUtf8("无法写入文件 %1：%2").arg(path, reason).toStdString();
}

}  // namespace

std::optional<std::string> WritePdf(const std::string& path, const PageLayout& layout) {
  const QString name = QString::fromStdString(path);
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) return CannotWrite(name, file.errorString());
  QByteArray pdf;
  {
    // The braces end the writer and the buffer before `pdf` is repaired and written, so the bytes
    // are read only once the writer is done with them.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Kestrum"));
    writer.setTitle(QString::fromStdString(layout.Title));
    writer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(layout.WidthMm, layout.HeightMm), QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF()));
    // A failed paint discards the temporary file so nothing at `path` changes; the message gives
    // its own reason because the file itself did not fail.
    if (!PaintPages(writer, layout)) {
      file.cancelWriting();
      return CannotWrite(name, QString::fromUtf8("无法绘制页面"));
    }
  }
  RepairTextMaps(pdf, SharedGlyphFixes(layout));
  // A short write or a failed commit leaves the temporary file uncommitted, and QSaveFile drops it
  // when `file` goes out of scope.
  if (file.write(pdf) != pdf.size() || !file.commit()) {
    return CannotWrite(name, file.errorString());
  }
  return std::nullopt;
}

std::optional<std::string> WriteSheetPdf(const std::string& path, const PrintSource& source,
                                         const PrintOptions& options) {
  const PageLayout layout = LayOutPrintedSheet(source, options);
  if (layout.Pages.empty()) {
    return options.Pages == PageSelection::kKeyOnly ? std::string("没有可打印的答案。")
                                                    : std::string("没有可打印的题目。");
  }
  return WritePdf(path, layout);
}

namespace {

// Qt notes a missing XDG_RUNTIME_DIR while it starts, which matters only to programs with a
// display; every other message goes on as before.
QtMessageHandler previousHandler = nullptr;

void QuietStartHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR"))) {
    return;
  }
  previousHandler(type, context, text);
}

}  // namespace

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // The quiet handler is in place only while the application starts; the earlier handler is put
  // back right after.
  previousHandler = qInstallMessageHandler(QuietStartHandler);
  // QGuiApplication keeps referring to argc and argv, so they are static and outlive it;
  // "-platform offscreen" lets it start without a display.
  static int argc = 3;
  static char program[] = "kestrum";
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {program, platformOption, platform, nullptr};
  static QGuiApplication application(argc, argv);
  qInstallMessageHandler(previousHandler);
}

}  // namespace kestrum
