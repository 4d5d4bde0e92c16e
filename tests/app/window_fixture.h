// A shown main window without a screen, with every message box it opens closed at once and
// recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "app/qsettings_store.h"

namespace kestrum {

struct RecordedBox {
  QMessageBox::Icon Icon;
  QString Text;
};

// Polls for an open message box whenever an event loop runs, the nested one of a modal box
// included, and closes it with OK; a yes-or-no question is answered `AnswerYes` and recorded
// apart.
class MessageBoxCloser : public QObject {
 public:
  MessageBoxCloser() {
    connect(&timer_, &QTimer::timeout, this, &MessageBoxCloser::CloseOpenBox);
    timer_.start(0);
  }
  std::vector<RecordedBox> Boxes;
  QStringList Questions;
  bool AnswerYes = true;

 private:
  void CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
      Questions.push_back(box->text());
      (AnswerYes ? yes : box->button(QMessageBox::No))->click();
      return;
    }
    Boxes.push_back({box->icon(), box->text()});
    box->done(QMessageBox::Ok);
  }
  QTimer timer_;
};

class WindowTest : public ::testing::Test {
 protected:
  // Creates and shows the window; the guide comes from the source tree unless a path is given.
  void StartWindow(const QString& guidePath = QString::fromUtf8(KESTRUM_GUIDE_FILE)) {
    // Each test starts from the start-up settings, not from what the one before left behind.
    QSettingsStore().Clear();
    form = std::make_unique<TForm1>(guidePath);
    form->show();
    // Runs what the show handler left for after the window came up.
    QCoreApplication::processEvents();
  }

  template <class Widget>
  Widget& Find(const char* name) const {
    auto* widget = form->findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return *widget;
  }
  QSpinBox& Spin(const char* name) const { return Find<QSpinBox>(name); }

  // Clicks near the left end of a button, where a radio button or check box has its
  // indicator.
  void Click(const char* name) {
    QAbstractButton& button = Find<QAbstractButton>(name);
    ASSERT_TRUE(button.isVisible()) << name;
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button.height() / 2));
  }

  // Types `text` over the whole field and presses Enter.
  void Type(const char* spinName, const QString& text) {
    QSpinBox& spin = Spin(spinName);
    spin.setFocus();
    spin.selectAll();
    QTest::keyClicks(&spin, text);
    QTest::keyClick(&spin, Qt::Key_Return);
  }

  // The area's lines; a text that ends with a line break has no empty last line.
  QStringList Lines(const char* memoName) const {
    const QString text = Find<QPlainTextEdit>(memoName).toPlainText();
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.isEmpty() || text.endsWith(QLatin1Char('\n'))) lines.removeLast();
    return lines;
  }

  bool Shown(const char* name) const { return Find<QWidget>(name).isVisible(); }

  MessageBoxCloser boxes;
  std::unique_ptr<TForm1> form;
};

}  // namespace kestrum
