// The window without a mouse: Tab in the order the controls are seen, Enter and Space on the
// focused button, and a shortcut for each of the five buttons.
#include <algorithm>
#include <tuple>
#include <vector>

#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

#include "app/main_window.h"

namespace {

struct ShortcutRow {
  QKeyCombination Keys;
  QPushButton* TForm1::*Button;
};

const ShortcutRow kShortcuts[] = {
    {Qt::CTRL | Qt::Key_G, &TForm1::BitBtn1},  // 出题
    {Qt::CTRL | Qt::Key_R, &TForm1::BitBtn4},  // 解题
    {Qt::CTRL | Qt::Key_S, &TForm1::BitBtn2},  // 保存
    {Qt::CTRL | Qt::Key_L, &TForm1::BitBtn3},  // 清空
    {QKeyCombination(Qt::Key_F1), &TForm1::BitBtn5},  // 说明
    {Qt::CTRL | Qt::Key_P, &TForm1::PrintButton},     // 打印
};

// Where a control comes in the visual order: the settings on the left by rows, then the exercise
// area, then the row of buttons below by columns.
std::tuple<int, int, int> VisualPlace(const QWidget& window, const QWidget& control,
                                      const QWidget& exerciseArea) {
  const QPoint topLeft = control.mapTo(&window, QPoint(0, 0));
  if (&control == &exerciseArea) return {1, 0, 0};
  if (topLeft.y() >= exerciseArea.geometry().bottom()) return {2, topLeft.x(), topLeft.y()};
  return {0, topLeft.y(), topLeft.x()};
}

}  // namespace

void TForm1::ConnectKeyboard() {
  for (const ShortcutRow& row : kShortcuts) {
    auto* shortcut = new QShortcut(QKeySequence(row.Keys), this);
    QPushButton* const button = this->*row.Button;
    // A hidden button's shortcut does nothing, as the button cannot be pressed either.
    connect(shortcut, &QShortcut::activated, button, [button] {
      if (button->isVisible() && button->isEnabled()) button->click();
    });
  }
}

void TForm1::ApplyTabOrder() {
  std::vector<QWidget*> controls;
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->window() != this || !(child->focusPolicy() & Qt::TabFocus)) continue;
    // Controls stand on the window or in a group box; the inner parts of a control (a spin
    // box's line edit, a text area's viewport) go with it.
    QWidget* const parent = child->parentWidget();
    if (parent != this && qobject_cast<QGroupBox*>(parent) == nullptr) continue;
    controls.push_back(child);
    if (auto* button = qobject_cast<QPushButton*>(child)) button->installEventFilter(this);
  }
  std::stable_sort(controls.begin(), controls.end(), [this](QWidget* a, QWidget* b) {
    return VisualPlace(*this, *a, *Memo1) < VisualPlace(*this, *b, *Memo1);
  });
  for (std::size_t i = 1; i < controls.size(); ++i) setTabOrder(controls[i - 1], controls[i]);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      button->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
