// 项数, 带括号 and 填空 in the window.
#include <QCheckBox>
#include <QPalette>
#include <QRegularExpression>

#include "tests/app/window_fixture.h"

namespace kestrum {
namespace {

using FormsTest = WindowTest;

// Counts the full-width operator signs in one exercise line, which is one less than its number of
// terms.
int Signs(const QString& line) {
  static const QRegularExpression signs(QString::fromUtf8("[＋－×÷]"));
  return static_cast<int>(line.count(signs));
}

TEST_F(FormsTest, TheCheckBoxesHaveTheirCaptionsPlacesAndBlueText) {
  struct Row {
    const char* Name;
    const char* Caption;
    QRect Place;
  };
  // Places are exact rectangles (x, y, width, height) relative to the parent widget.
  const Row rows[] = {
      {"BracketsCheckBox", "带括号", {184, 176, 97, 20}},
      {"BlankCheckBox", "填空", {184, 204, 97, 20}},
  };
  StartWindow();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const QCheckBox& box = Find<QCheckBox>(row.Name);
    EXPECT_EQ(box.text(), QString::fromUtf8(row.Caption));
    EXPECT_EQ(box.geometry(), row.Place);
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.isChecked());
    // The blue text is read from the box's own palette.
    EXPECT_EQ(box.palette().color(QPalette::WindowText), QColor(Qt::blue));
  }
}

// Each row: a type, an operation and a number of terms chosen in that order, and what is
// enabled then.
TEST_F(FormsTest, ControlsAreEnabledWhereTheyApply) {
  struct Row {
    const char* Type;
    const char* Operation;
    int Terms;
    bool TermsEnabled;
    int TermsShown;
    bool Brackets;
    bool Blank;
  };
  // The rows run in sequence on one window, so each starts from the controls the previous row
  // left. In the last row, fractions disable the terms spin, and it keeps 2 although 4 was set.
  const Row rows[] = {
      {"RadioGroup2Item1", "RadioGroup1Item0", 2, true, 2, false, true},   // 小数 加
      {"RadioGroup2Item1", "RadioGroup1Item0", 3, true, 3, false, false},  // 加 has no brackets
      {"RadioGroup2Item0", "RadioGroup1Item1", 3, true, 3, true, false},   // 整数 减
      {"RadioGroup2Item0", "RadioGroup1Item2", 4, true, 4, false, false},  // 乘
      {"RadioGroup2Item0", "RadioGroup1Item3", 4, true, 4, true, false},   // 除
      {"RadioGroup2Item1", "RadioGroup1Item4", 3, true, 3, true, false},   // 混合
      {"RadioGroup2Item0", "RadioGroup1Item4", 2, true, 2, false, true},
      {"RadioGroup2Item2", "RadioGroup1Item4", 4, false, 2, false, false},  // 分数 keeps 2
  };
  StartWindow();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.Type) + " " + row.Operation + " " + std::to_string(row.Terms));
    Click(row.Type);
    Click(row.Operation);
    Spin("SpinEdit7").setValue(row.Terms);
    EXPECT_EQ(Spin("SpinEdit7").isEnabled(), row.TermsEnabled);
    EXPECT_EQ(Spin("SpinEdit7").value(), row.TermsShown);
    EXPECT_EQ(Find<QCheckBox>("BracketsCheckBox").isEnabled(), row.Brackets);
    EXPECT_EQ(Find<QCheckBox>("BlankCheckBox").isEnabled(), row.Blank);
  }
}

TEST_F(FormsTest, GeneratesThreeTermsWithBrackets) {
  StartWindow();
  Click("RadioGroup2Item0");
  Click("RadioGroup1Item4");
  Spin("SpinEdit7").setValue(3);
  Click("BracketsCheckBox");
  Click("BitBtn1");
  const QStringList exercises = Lines("Memo1");
  // A block is a header line, 25 exercises and a closing line, 27 lines in all; the loop below
  // skips the first and the last.
  ASSERT_EQ(exercises.size(), 27);
  for (qsizetype i = 1; i + 1 < exercises.size(); ++i) {
    SCOPED_TRACE(exercises[i].toStdString());
    EXPECT_EQ(Signs(exercises[i]), 2);
    // Two signs and one opening full-width bracket mean three terms with one bracketed pair.
    EXPECT_EQ(exercises[i].count(QString::fromUtf8("（")), 1);
    EXPECT_TRUE(exercises[i].endsWith(QString::fromUtf8("＝")));
  }
  EXPECT_TRUE(boxes.Boxes.empty());
}

// A ticked box that no longer applies does not count.
TEST_F(FormsTest, ATickedBlankOfTwoTermsDoesNotReachThreeTerms) {
  StartWindow();
  Click("RadioGroup2Item0");
  Click("BlankCheckBox");
  Click("BitBtn1");
  QStringList exercises = Lines("Memo1");
  ASSERT_EQ(exercises.size(), 27);
  // With two terms, the ticked blank box turns an exercise into one with an empty bracket to fill.
  EXPECT_TRUE(exercises[1].contains(QString::fromUtf8("（  ）")));
  Spin("SpinEdit7").setValue(3);
  // The box stays ticked but is disabled at three terms. Clearing first makes the next click
  // replace the sheet with a single 27-line block instead of appending a second one.
  Click("BitBtn3");
  Click("BitBtn1");
  exercises = Lines("Memo1");
  ASSERT_EQ(exercises.size(), 27);
  for (qsizetype i = 1; i + 1 < exercises.size(); ++i) {
    SCOPED_TRACE(exercises[i].toStdString());
    EXPECT_EQ(Signs(exercises[i]), 2);
    // No bracket at all, because the disabled blank box is ignored.
    EXPECT_FALSE(exercises[i].contains(QString::fromUtf8("（")));
  }
  // No message box was shown for these settings.
  EXPECT_TRUE(boxes.Boxes.empty());
}

}  // namespace
}  // namespace kestrum
