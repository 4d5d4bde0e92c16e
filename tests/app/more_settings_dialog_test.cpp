// The 更多设置 button and dialog: which settings can be changed for the chosen exercises, what the
// window starts with, what it remembers across restarts, and that a block meets what was chosen.
#include "app/more_settings_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include "app/qsettings_store.h"
#include "tests/app/modal_answer.h"
#include "tests/app/window_fixture.h"
#include "workbench/constraint_fields.h"
#include "workbench/settings_store.h"

namespace kestrum {
namespace {

// Starts the window in SetUp, then gives it a MemorySettingsStore, so everything these tests read
// through form->Settings() is what the dialog wrote into that store.
class MoreSettingsTest : public WindowTest {
 protected:
  void SetUp() override {
    StartWindow();
    form->SetSettings(std::make_unique<MemorySettingsStore>());
  }

  // Opens the dialog with the button, lets `answer` set its controls, and presses OK (or
  // Cancel).
  void OpenDialog(const std::function<void(MoreSettingsDialog&)>& answer, bool ok = true) {
    // The answer object must exist before the click: its zero-interval timer fires inside the
    // dialog's own event loop, sets the controls, and accept or reject ends that loop so Click
    // returns.
    ModalAnswer<MoreSettingsDialog> modal([&](MoreSettingsDialog& dialog) {
      answer(dialog);
      if (ok) {
        dialog.accept();
      } else {
        dialog.reject();
      }
    });
    Click("MoreSettingsButton");
    // Fails when the button opened no MoreSettingsDialog, since then the answer never ran.
    ASSERT_TRUE(modal.Answered());
  }

  // Like the fixture's Find but searches the dialog's children, and throws with the name when none
  // matches.
  template <class Widget>
  static Widget& In(MoreSettingsDialog& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return *widget;
  }
};

TEST_F(MoreSettingsTest, TheButtonSitsInTheFreeSpaceAboveTheRangesInRed) {
  const QPushButton& button = Find<QPushButton>("MoreSettingsButton");
  EXPECT_EQ(button.geometry(), QRect(272, 14, 97, 30));
  EXPECT_EQ(button.text(), QString::fromUtf8("更多设置"));
  EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(Qt::red));
  EXPECT_TRUE(button.isVisible());
}

TEST_F(MoreSettingsTest, OnlyTheSettingsOfTheChosenExercisesCanBeChanged) {
  // One combination of exercise type and operation, with the dialog controls that must be enabled
  // and those that must be disabled for it.
  const struct {
    const char* type;       // radio button of 题型
    const char* operation;  // radio button of 运算方法
    std::vector<const char*> enabled;
    std::vector<const char*> disabled;
  } cases[] = {
      {"RadioGroup2Item1", "RadioGroup1Item0",
       {"DistinctBox", "NoTrivialBox", "AnswerMinBox", "AnswerMaxSpin"},
       {"CarryBox", "BorrowBox", "RemainderBox", "ProperBox", "ReducedBox", "LikeDenominatorsBox"}},
      {"RadioGroup2Item0", "RadioGroup1Item0", {"CarryBox", "AnswerMinSpin"},
       {"BorrowBox", "RemainderBox", "ProperBox"}},
      {"RadioGroup2Item0", "RadioGroup1Item4",
       {"CarryBox", "BorrowBox", "RemainderBox", "AnswerMaxBox"}, {"ReducedBox"}},
      {"RadioGroup2Item2", "RadioGroup1Item2",
       {"DistinctBox", "ProperBox", "ReducedBox", "LikeDenominatorsBox"},
       {"CarryBox", "AnswerMinBox", "AnswerMaxSpin", "RemainderBox"}},
  };
  // Each case picks the type before the operation and cancels the dialog, so no case leaves
  // settings behind for the next.
  for (const auto& c : cases) {
    Click(c.type);
    Click(c.operation);
    OpenDialog(
        [&](MoreSettingsDialog& dialog) {
          for (const char* name : c.enabled) EXPECT_TRUE(In<QWidget>(dialog, name).isEnabled()) << name;
          for (const char* name : c.disabled) {
            EXPECT_FALSE(In<QWidget>(dialog, name).isEnabled()) << name;
          }
        },
        false);
  }
}

TEST_F(MoreSettingsTest, FirstStartHasNoExerciseTwiceAndNoTrivialOnesAndCancelKeepsThem) {
  OpenDialog(
      [&](MoreSettingsDialog& dialog) {
        EXPECT_TRUE(In<QCheckBox>(dialog, "DistinctBox").isChecked());
        EXPECT_TRUE(In<QCheckBox>(dialog, "NoTrivialBox").isChecked());
        EXPECT_FALSE(In<QCheckBox>(dialog, "AnswerMaxBox").isChecked());
        // Unticking before Cancel checks that a cancelled change is neither stored nor kept.
        In<QCheckBox>(dialog, "DistinctBox").setChecked(false);
      },
      false);
  // Read gives std::nullopt for a key that was never written.
  EXPECT_EQ(form->Settings().Read("constraints/distinct"), std::nullopt);
  // After closing, the dialog may be either destroyed or just hidden; both pass.
  EXPECT_TRUE(form->findChild<MoreSettingsDialog*>() == nullptr ||
              !form->findChild<MoreSettingsDialog*>()->isVisible());
}

TEST_F(MoreSettingsTest, ChosenSettingsAreRememberedAndTheNextBlockMeetsThem) {
  Click("RadioGroup2Item0");  // whole numbers, 1 to 9 on both sides
  // Typing 9 into the two maximum fields makes both operands range up to 9.
  Type("SpinEdit2", QStringLiteral("9"));
  Type("SpinEdit4", QStringLiteral("9"));
  OpenDialog([&](MoreSettingsDialog& dialog) {
    In<QComboBox>(dialog, "CarryBox").setCurrentIndex(2);  // 要进位
    In<QCheckBox>(dialog, "AnswerMaxBox").setChecked(true);
    In<QSpinBox>(dialog, "AnswerMaxSpin").setValue(9);
  });
  EXPECT_EQ(form->Settings().Read("constraints/carry"), "some");
  EXPECT_EQ(form->Settings().Read("constraints/answer-max"), "9");
  // Distinct is written as "1" although it was not touched: pressing OK stores the dialog's
  // unchanged controls too.
  EXPECT_EQ(form->Settings().Read("constraints/distinct"), "1");
  // A sum of at most 9 never carries: one message, nothing written. Without the bound 25 sums
  // carry, 20 without the carry: the bound is the setting to relax.
  const QStringList guide = Lines("Memo1");
  // BitBtn1 is the 出 题 button; with the bound in place it must show the one message and leave the
  // memo's guide text as it was.
  Click("BitBtn1");
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, QString::fromUtf8("按现在的设置出不了题，请放宽“得数范围”。"));
  EXPECT_EQ(Lines("Memo1"), guide);

  OpenDialog([&](MoreSettingsDialog& dialog) {
    // Reopening shows index 2 again, so the choice comes back from the store.
    EXPECT_EQ(In<QComboBox>(dialog, "CarryBox").currentIndex(), 2);
    In<QCheckBox>(dialog, "AnswerMaxBox").setChecked(false);
  });
  Click("BitBtn1");
  const QStringList lines = Lines("Memo1");
  // 27 lines are the 25 exercises plus one line before and one after; the loop skips the first and
  // the last.
  ASSERT_EQ(lines.size(), 27);
  QSet<QString> seen;
  for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
    // The last character is dropped before splitting on the full-width plus, leaving the two
    // operands.
    const QStringList operands = lines[i].chopped(1).split(QString::fromUtf8("＋"));
    ASSERT_EQ(operands.size(), 2) << lines[i].toStdString();
    // An operand sum of at least 10 is a carry.
    EXPECT_GE(operands[0].toInt() + operands[1].toInt(), 10) << lines[i].toStdString();
    seen.insert(lines[i]);
  }
  // 25 is the count of pairs a ≤ b from 1 to 9 with a + b ≥ 10: 1 + 2 + 3 + 4 + 5 + 4 + 3 + 2 + 1.
  EXPECT_EQ(seen.size(), 25);  // every one of the 25 sums of 1 to 9 that carry
}

TEST_F(MoreSettingsTest, EveryRemainderDisagreesWithExactDivisionSoTheyUntickEachOther) {
  Click("RadioGroup2Item0");
  Click("RadioGroup1Item3");
  ASSERT_TRUE(Find<QCheckBox>("CheckBox1").isChecked());
  OpenDialog([&](MoreSettingsDialog& dialog) {
    QComboBox& remainder = In<QComboBox>(dialog, "RemainderBox");
    // Index 1 comes from the ticked exact-division box on the window; choosing index 2 must untick
    // that box and store "some".
    EXPECT_EQ(remainder.currentIndex(), 1);  // 整除, from 必须整除
    remainder.setCurrentIndex(2);            // 都有余数
  });
  EXPECT_FALSE(Find<QCheckBox>("CheckBox1").isChecked());
  EXPECT_EQ(form->Settings().Read("constraints/remainder"), "some");
  Click("BitBtn1");
  for (const QString& line : Lines("Memo1").mid(1, 25)) {
    const QStringList operands = line.chopped(1).split(QString::fromUtf8("÷"));
    ASSERT_EQ(operands.size(), 2) << line.toStdString();
    // Each generated division must leave a non-zero remainder.
    EXPECT_NE(operands[0].toInt() % operands[1].toInt(), 0) << line.toStdString();
  }
  // Ticking the box again stores "any" and the dialog shows index 1 once more.
  Click("CheckBox1");
  EXPECT_EQ(form->Settings().Read("constraints/remainder"), "any");
  OpenDialog([&](MoreSettingsDialog& dialog) {
    EXPECT_EQ(In<QComboBox>(dialog, "RemainderBox").currentIndex(), 1);
  });
  EXPECT_TRUE(Find<QCheckBox>("CheckBox1").isChecked());
}

TEST(MoreSettingsStore, TheWindowsStoreKeepsTheSettingsInTheTestsFolderAcrossRestarts) {
  const QString testFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // test_main enables QStandardPaths test mode, so the config location must lie under ~/.qttest;
  // the assert stops the test before any real settings file is touched.
  ASSERT_TRUE(testFolder.startsWith(QDir::homePath() + QStringLiteral("/.qttest")))
      << testFolder.toStdString();
  {
    // The store lives in its own block so it is destroyed before the file is inspected and
    // reopened.
    QSettingsStore store;
    store.Clear();
    ExerciseConstraints chosen;
    chosen.AnswerMax = 50;
    WriteConstraints(chosen, store);
  }
  const QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kestrum"),
                       QStringLiteral("Kestrum"));
  EXPECT_TRUE(file.fileName().startsWith(testFolder)) << file.fileName().toStdString();
  EXPECT_TRUE(QFileInfo::exists(file.fileName())) << file.fileName().toStdString();
  QSettingsStore reopened;
  EXPECT_EQ(ReadConstraints(reopened, WindowStartConstraints()).AnswerMax, 50);
  // Distinct reads back false: the value written by WriteConstraints, not the window's start
  // value, is what a later store finds.
  EXPECT_FALSE(ReadConstraints(reopened, WindowStartConstraints()).Distinct);
  reopened.Clear();
}

}  // namespace
}  // namespace kestrum
