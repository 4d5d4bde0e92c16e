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
// Clicks follow each other at this distance, so that one may reach into the dialog the click
// before it opened: a timer also fires inside the dialog's own event loop.
constexpr int kClickSpacingMs = 150;

[[noreturn]] void WriteAndExit(const QPixmap& picture, const QString& file) {
  const bool written = picture.save(file, "PNG");
  if (!written) std::fprintf(stderr, "kestrum: cannot write %s\n", qPrintable(file));
  // A dialog may still be open in a nested event loop; the picture is all that was wanted.
  std::fflush(nullptr);
  std::_Exit(written ? 0 : 1);
}

// The control called `name` in the open dialog, else in the window.
template <typename Control>
Control* FindControl(TForm1& form, const QString& name) {
  if (QWidget* dialog = QApplication::activeModalWidget()) {
    if (auto* control = dialog->findChild<Control*>(name)) return control;
  }
  return form.findChild<Control*>(name);
}

// A drop-down list is clicked open, a spin box stepped up, a button pressed.
void Click(TForm1& form, const QString& name) {
  if (auto* box = FindControl<QComboBox>(form, name)) {
    box->showPopup();
    return;
  }
  if (auto* spin = FindControl<QSpinBox>(form, name)) {
    spin->stepUp();
    return;
  }
  auto* button = FindControl<QAbstractButton>(form, name);
  if (button == nullptr) {
    std::fprintf(stderr, "kestrum: no control %s\n", qPrintable(name));
    std::_Exit(2);
  }
  button->click();
}

}  // namespace

void TakeWindowPicture(TForm1& form, const QString& file, const QStringList& clicks) {
  if (clicks.isEmpty()) {
    QTimer::singleShot(0, &form, [&form, file] { WriteAndExit(form.grab(), file); });
    return;
  }
  // The picture is taken from the screen while the last click's dialog is open, inside its
  // event loop.
  const int lastClickMs = static_cast<int>(clicks.size() - 1) * kClickSpacingMs;
  QTimer::singleShot(lastClickMs + kDialogSettleMs, &form, [&form, file] {
    QRect area = form.frameGeometry();
    if (QWidget* dialog = QApplication::activeModalWidget()) area |= dialog->frameGeometry();
    if (QWidget* popup = QApplication::activePopupWidget()) area |= popup->frameGeometry();
    WriteAndExit(form.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()),
                 file);
  });
  for (qsizetype i = 0; i < clicks.size(); ++i) {
    QTimer::singleShot(static_cast<int>(i) * kClickSpacingMs, &form,
                       [&form, name = clicks[i]] { Click(form, name); });
  }
}
