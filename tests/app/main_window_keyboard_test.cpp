// The window without a mouse: Tab through every control in the order they are seen, Enter and
// Space on buttons, and the five shortcuts.
#include <QPushButton>

#include "tests/app/window_fixture.h"

namespace kestrum {
namespace {

class KeyboardTest : public WindowTest {
 protected:
  // The object names met by pressing Tab from `start` until focus comes back to it.
  QStringList TabCycle(QWidget& start) {
    start.setFocus();
    QStringList names{start.objectName()};
    for (int presses = 0; presses < 100; ++presses) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      // A spin box's focus lands on its line edit.
      while (focused != nullptr && focused->objectName().isEmpty()) {
        focused = focused->parentWidget();
      }
      if (focused == &start) return names;
      names.append(focused == nullptr ? QStringLiteral("(none)") : focused->objectName());
    }
    return names;
  }
};

TEST_F(KeyboardTest, TabVisitsTheVisibleControlsInVisualOrderAndLeavesTheExerciseArea) {
  StartWindow();
  Click("RadioGroup2Item0");
  Click("RadioGroup1Item3");
  Click("CheckBox1");  // un-ticked: "答案保留小数位" shows
  const QStringList cycle = TabCycle(Spin("SpinEdit1"));
  // Only the checked item of a radio group takes focus; arrows move within the group.
  const QStringList expected = {
      "SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4", "RadioGroup1Item3", "CheckBox1",
      "SpinEdit8", "SpinEdit7", "SpinEdit9", "RadioGroup2Item0", "Memo1", "BitBtn1",
      "BitBtn4", "BitBtn2", "BitBtn3", "BitBtn5"};
  QStringList visible;
  for (const QString& name : expected) {
    if (cycle.contains(name)) visible.append(name);
  }
  EXPECT_EQ(visible, expected) << cycle.join(QLatin1Char(' ')).toStdString();
  // Every other control that takes focus lies between these, in the same visual order.
  EXPECT_FALSE(cycle.contains(QStringLiteral("(none)")));
}

TEST_F(KeyboardTest, EnterAndSpacePressTheFocusedButton) {
  StartWindow();
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    QPushButton& generate = Find<QPushButton>("BitBtn1");
    const int blocks = form->State().CurrentSheet().ExerciseCounter;
    generate.setFocus();
    QTest::keyClick(&generate, key);
    EXPECT_EQ(form->State().CurrentSheet().ExerciseCounter, blocks + 1) << key;
  }
}

TEST_F(KeyboardTest, ShortcutsPressTheButtons) {
  StartWindow();
  Find<QPlainTextEdit>("Memo1").setFocus();
  QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(Lines("Memo1").front(), QStringLiteral("1."));
  EXPECT_EQ(form->State().Mode(), SheetMode::kGenerated);
  // The solve button is hidden after generating, and so is its shortcut.
  QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(form->State().Mode(), SheetMode::kGenerated);

  QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(Lines("Memo1").isEmpty());
  EXPECT_EQ(boxes.Questions.size(), 1u);
  // The question box took the focus; the window gets it back as it does on a desktop.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

  QTest::keyClick(form.get(), Qt::Key_F1);
  EXPECT_EQ(Lines("Memo1").front(), QString::fromUtf8("Kestrum V1.0 使用说明"));

  // Ctrl+P with the guide showing: the print button is disabled, nothing opens.
  QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(boxes.Boxes.empty());

  // Ctrl+S with the guide showing says there is nothing to save.
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_TRUE(boxes.Boxes[0].Text.startsWith(QString::fromUtf8("题目区里没有可保存的题目。")));
}

}  // namespace
}  // namespace kestrum
