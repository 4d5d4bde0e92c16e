#include "app/window_picture.h"

#include <cstdio>
#include <cstdlib>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include "app/main_window.h"

namespace {

// Time for a dialog opened by the last click to be laid out and drawn.
constexpr int kDialogSettleMs = 500;

[[noreturn]] void WriteAndExit(const QPixmap& picture, const QString& file) {
  const bool written = picture.save(file, "PNG");
  if (!written) std::fprintf(stderr, "kestrum: cannot write %s\n", qPrintable(file));
  // A dialog may still be open in a nested event loop; the picture is all that was wanted.
  std::fflush(nullptr);
  std::_Exit(written ? 0 : 1);
}

}  // namespace

void TakeWindowPicture(TForm1& form, const QString& file, const QStringList& clicks) {
  if (clicks.isEmpty()) {
    QTimer::singleShot(0, &form, [&form, file] { WriteAndExit(form.grab(), file); });
    return;
  }
  QTimer::singleShot(0, &form, [&form, file, clicks] {
    // The picture is taken from the screen while the last click's dialog is open, inside its
    // event loop.
    QTimer::singleShot(kDialogSettleMs, &form, [&form, file] {
      QRect area = form.frameGeometry();
      if (QWidget* dialog = QApplication::activeModalWidget()) area |= dialog->frameGeometry();
      if (QWidget* popup = QApplication::activePopupWidget()) area |= popup->frameGeometry();
      WriteAndExit(form.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()),
                   file);
    });
    for (const QString& name : clicks) {
      // A drop-down list is clicked open.
      if (auto* box = form.findChild<QComboBox*>(name)) {
        box->showPopup();
        continue;
      }
      if (auto* spin = form.findChild<QSpinBox*>(name)) {
        spin->stepUp();
        continue;
      }
      auto* button = form.findChild<QAbstractButton*>(name);
      if (button == nullptr) {
        std::fprintf(stderr, "kestrum: no button %s\n", qPrintable(name));
        std::_Exit(2);
      }
      button->click();
    }
  });
}
