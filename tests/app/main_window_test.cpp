// The window as it comes up: controls, places, ranges, colours, font, position and guide.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>

#include "tests/app/window_fixture.h"

namespace kestrum {
namespace {

using WindowStartTest = WindowTest;

// The test screen is 799 x 600, the window 1012 x 585: (799 - 1012) / 2 truncated toward zero
// and (600 - 585) / 2 - 10.
const QPoint kCentredOnTheTestScreen(-106, -3);

// Gives the text a control shows as its caption: a label's text, any button's text (push, radio
// and check buttons all derive from QAbstractButton), or a group box's title; any other widget
// gives an empty string.
QString Caption(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
  return QString();
}

// Equal minimum and maximum sizes are what fix the window at 1012 x 585 so it cannot be resized;
// the flags must drop only the maximise hint and keep the minimise one.
TEST_F(WindowStartTest, HasTheCaptionAFixedSizeAndNoMaximiseButton) {
  StartWindow();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Kestrum V1.0"));
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(form->size(), QSize(1012, 585));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
}

TEST_F(WindowStartTest, EveryControlHasItsCaptionPlaceAndVisibility) {
  // One expected control: its object name, the caption it shows, its geometry relative to its
  // parent, and whether it is visible once the window is up.
  struct Row {
    const char* Name;
    const char* Caption;  // null for controls without one
    QRect Place;
    bool Visible;
  };
  const Row rows[] = {
      {"Label1", "最小值", {64, 56, 48, 16}, true},
      {"Label2", "最大值", {168, 56, 48, 16}, true},
      {"Label3", "第一项", {8, 80, 48, 16}, true},
      {"Label4", "第二项", {8, 128, 48, 16}, true},
      {"Label7", "小数位数", {272, 56, 64, 16}, true},
      {"SpinEdit1", nullptr, {64, 80, 73, 26}, true},
      {"SpinEdit2", nullptr, {168, 80, 73, 26}, true},
      {"SpinEdit5", nullptr, {272, 80, 49, 26}, true},
      {"SpinEdit3", nullptr, {64, 128, 73, 26}, true},
      {"SpinEdit4", nullptr, {168, 128, 73, 26}, true},
      {"SpinEdit6", nullptr, {272, 128, 49, 26}, true},
      {"RadioGroup1", "运算方法", {64, 168, 97, 161}, true},
      {"CheckBox1", "必须整除", {64, 352, 97, 20}, false},
      {"Label8", "答案保留小数位", {192, 352, 112, 16}, false},
      {"SpinEdit8", nullptr, {320, 352, 49, 26}, false},
      {"SpinEdit7", nullptr, {64, 400, 49, 26}, true},
      {"Label5", "项数", {120, 400, 32, 16}, true},
      {"Label6", "题目数", {264, 400, 48, 16}, true},
      {"SpinEdit9", nullptr, {320, 400, 49, 26}, true},
      {"RadioGroup2", "题型", {16, 440, 353, 49}, true},
      {"Memo1", nullptr, {400, 8, 609, 513}, true},
      {"Memo2", nullptr, {248, 160, 145, 65}, false},
      {"BitBtn1", "出  题", {168, 536, 89, 33}, true},
      {"BitBtn4", "解  题", {448, 536, 89, 33}, true},
      {"BitBtn2", "保  存", {584, 536, 89, 33}, true},
      {"BitBtn3", "清  空", {720, 536, 89, 33}, true},
      {"BitBtn5", "说  明", {856, 536, 89, 33}, true},
      {"PrintButton", "打  印", {24, 536, 89, 33}, true},
  };
  // Four controls start hidden (CheckBox1, Label8, SpinEdit8 and Memo2), so isVisible is checked
  // for every row, not only for those.
  StartWindow();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Find throws std::runtime_error when no child has that name, so a renamed control fails the
    // test under the name given to SCOPED_TRACE.
    QWidget& control = Find<QWidget>(row.Name);
    EXPECT_EQ(control.geometry(), row.Place);
    EXPECT_EQ(control.isVisible(), row.Visible);
    // Spin edits and memos have no caption and skip this check; the others compare against their
    // UTF-8 literal decoded with fromUtf8.
    if (row.Caption == nullptr) continue;
    EXPECT_EQ(Caption(control), QString::fromUtf8(row.Caption));
  }
}

// One spin edit's start state: its range, the amount one arrow step moves it, and its value;
// SpinEdit9 is the only one whose step is not 1.
TEST_F(WindowStartTest, SpinEditsStartWithTheirRangesStepsAndValues) {
  struct Row {
    const char* Name;
    int Lower;
    int Upper;
    int Step;
    int Value;
  };
  const Row rows[] = {
      {"SpinEdit1", 0, 999999, 1, 0}, {"SpinEdit2", 1, 999999, 1, 10},
      {"SpinEdit5", 0, 6, 1, 2},      {"SpinEdit3", 0, 999999, 1, 0},
      {"SpinEdit4", 1, 999999, 1, 2}, {"SpinEdit6", 0, 6, 1, 1},
      {"SpinEdit8", 0, 5, 1, 2},      {"SpinEdit9", 0, 100, 5, 25},
  };
  StartWindow();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const QSpinBox& spin = Spin(row.Name);
    EXPECT_EQ(spin.minimum(), row.Lower);
    EXPECT_EQ(spin.maximum(), row.Upper);
    EXPECT_EQ(spin.singleStep(), row.Step);
    EXPECT_EQ(spin.value(), row.Value);
  }
}

TEST_F(WindowStartTest, SpinEditsHoldTheirValuesInRange) {
  StartWindow();
  // QSpinBox clamps values set from code to its range: 250 becomes the upper end 100, and -3 on
  // SpinEdit5 (0 to 6) becomes 0.
  Spin("SpinEdit9").setValue(250);
  EXPECT_EQ(Spin("SpinEdit9").value(), 100);
  Spin("SpinEdit5").setValue(-3);
  EXPECT_EQ(Spin("SpinEdit5").value(), 0);
  // Typed below the lower end, and corrected when the field is left.
  Type("SpinEdit4", QStringLiteral("0"));
  EXPECT_EQ(Spin("SpinEdit4").value(), 1);
}

// Equal ends do not limit the number-of-terms spin; its arrows change nothing.
TEST_F(WindowStartTest, TheNumberOfTermsShowsTwoAndItsArrowsChangeNothing) {
  StartWindow();
  QSpinBox& terms = Spin("SpinEdit7");
  EXPECT_EQ(terms.value(), 2);
  // The shown text is checked as well as the value, so the field must display exactly "2" with
  // nothing around it.
  EXPECT_EQ(terms.text(), QStringLiteral("2"));
  terms.stepUp();
  terms.stepDown();
  EXPECT_EQ(terms.value(), 2);
  // Setting 5 from code is accepted and kept.
  terms.setValue(5);
  EXPECT_EQ(terms.value(), 5);
}

TEST_F(WindowStartTest, TheDecimalTypeAndTheAdditionAreSelected) {
  StartWindow();
  const char* const operations[] = {"加", "减", "乘", "除", "混合"};
  const char* const types[] = {"整数题", "小数题", "分数题"};
  // The loop bounds 5 and 3 are the sizes of the two caption arrays; only item 0 (加) and item 1
  // (小数题) may be checked.
  for (int i = 0; i < 5; ++i) {
    const std::string name = "RadioGroup1Item" + std::to_string(i);
    const QRadioButton& item = Find<QRadioButton>(name.c_str());
    EXPECT_EQ(item.text(), QString::fromUtf8(operations[i]));
    EXPECT_EQ(item.isChecked(), i == 0) << name;
  }
  for (int i = 0; i < 3; ++i) {
    const std::string name = "RadioGroup2Item" + std::to_string(i);
    const QRadioButton& item = Find<QRadioButton>(name.c_str());
    EXPECT_EQ(item.text(), QString::fromUtf8(types[i]));
    EXPECT_EQ(item.isChecked(), i == 1) << name;
  }
  // The exact-division box starts ticked even though it is hidden at start.
  EXPECT_TRUE(Find<QCheckBox>("CheckBox1").isChecked());
}

TEST_F(WindowStartTest, LabelsAndTheCheckBoxAreBlueAndButtonsRed) {
  StartWindow();
  for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                           "Label8", "CheckBox1"}) {
    // The colour is read from each widget's own palette under the WindowText role.
    EXPECT_EQ(Find<QWidget>(name).palette().color(QPalette::WindowText), QColor(Qt::blue)) << name;
  }
  // CheckButton is checked here although it has no row in the layout table.
  for (const char* name :
       {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "PrintButton", "CheckButton"}) {
    // A disabled button is grey; enabled, it is red.
    EXPECT_EQ(Find<QWidget>(name).palette().color(QPalette::Active, QPalette::ButtonText),
              QColor(Qt::red))
        << name;
  }
}

// Chinese must never come out as empty boxes, whether or not 新宋体 is installed.
TEST_F(WindowStartTest, TheFontIsSixteenPixelsHighAndHasChineseCharacters) {
  StartWindow();
  for (const char* name : {"Label8", "BitBtn1", "RadioGroup2Item0", "Memo1", "SpinEdit1"}) {
    SCOPED_TRACE(name);
    const QFont font = Find<QWidget>(name).font();
    // pixelSize returns -1 when a font was given in points, so this holds only if the size is set
    // in pixels.
    EXPECT_EQ(font.pixelSize(), 16);
    const QFontMetrics metrics(font);
    for (const char32_t character : {U'题', U'说', U'＝', U'÷', U'余'}) {
      // inFontUcs4 asks the resolved font for a glyph of each character; on failure the message
      // names the family actually used, found with QFontInfo.
      EXPECT_TRUE(metrics.inFontUcs4(character)) << QFontInfo(font).family().toStdString();
    }
  }
}

TEST_F(WindowStartTest, ShowsTheGuideAndSitsTenPixelsAboveTheCentre) {
  StartWindow();
  // Lines drops the empty piece after a final line break, so front() is the guide's first line.
  const QStringList lines = Lines("Memo1");
  EXPECT_EQ(lines.front(), QString::fromUtf8("Kestrum V1.0 使用说明"));
  EXPECT_TRUE(lines.contains(QString::fromUtf8("　　17÷5＝3……余数2 = 3.40　　商 3，余数 2，")));
  EXPECT_TRUE(lines.contains(QString::fromUtf8("　　(1+1/2)＋(3/4)＝9/4 = 2+1/4 = 2.25")));
  EXPECT_TRUE(Lines("Memo2").isEmpty());

  // The window must be at the centred point and have raised no message box, and the sheet must be
  // idle.
  EXPECT_EQ(form->pos(), kCentredOnTheTestScreen);
  EXPECT_EQ(form->screen()->size(), QSize(799, 600));
  EXPECT_EQ(form->State().Mode(), SheetMode::kIdle);
  EXPECT_TRUE(boxes.Boxes.empty());
}

// Hand-encoded GBK: "使用说明", CR LF, full-width "＋", CR LF.
TEST_F(WindowStartTest, ReadsTheGuideAsGbk) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("guide.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The bytes are written raw, so the window has to decode them itself; Lines splits only on '\n',
  // so a '\r' left from the CR LF pairs would make the comparison fail.
  file.write("\xca\xb9\xd3\xc3\xcb\xb5\xc3\xf7\r\n\xa3\xab\r\n");
  file.close();
  StartWindow(path);
  EXPECT_EQ(Lines("Memo1"), (QStringList{QString::fromUtf8("使用说明"), QString::fromUtf8("＋")}));
}

// A missing guide used to stop the show handler half-way: the window stayed off centre.
TEST_F(WindowStartTest, AMissingGuideIsReportedOnceAndTheWindowStillStarts) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The temporary folder exists but the guide file in it does not.
  const QString path = folder.filePath(QString::fromUtf8("使用说明.txt"));
  StartWindow(path);
  // Exactly one box: the missing guide must be reported once, with the Information icon and the
  // path in the platform's separators.
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Information);
  EXPECT_TRUE(boxes.Boxes[0].Text.contains(QDir::toNativeSeparators(path)));
  EXPECT_TRUE(Lines("Memo1").isEmpty());
  EXPECT_EQ(form->pos(), kCentredOnTheTestScreen);
  EXPECT_EQ(form->State().Mode(), SheetMode::kIdle);
}

}  // namespace
}  // namespace kestrum
