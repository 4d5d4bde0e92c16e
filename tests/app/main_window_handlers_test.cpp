// The window's handlers, driven by clicks and key presses.
#include <clocale>
#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/app/window_fixture.h"

namespace kestrum {
namespace {

using HandlerTest = WindowTest;

// Lines that open a block ("1.", "2.", ...), in order.
QStringList Headers(const QStringList& lines) {
  // Matches a line made only of digits and a period, which is the header that opens each block.
  static const QRegularExpression header(QStringLiteral("^\\d+\\.$"));
  QStringList headers;
  for (const QString& line : lines) {
    if (header.match(line).hasMatch()) headers.append(line);
  }
  return headers;
}

// A decimal number written with two places, as a whole number of hundredths.
long long Hundredths(const QString& number) {
  // Drops the decimal point and pads with zeros to two places. For "3.5" the digits are "35", with
  // one digit after the point at index 1, so one zero is added to give 350; "10.25" gives 1025.
  const qsizetype point = number.indexOf(QLatin1Char('.'));
  QString digits = number.left(point) + number.mid(point + 1);
  while (digits.size() - point < 2) digits.append(QLatin1Char('0'));
  return digits.toLongLong();
}

// Formats hundredths back with two places: 1234 gives "12.34", and 5 gives "0.05" because the
// remainder is padded to two digits.
QString WithTwoPlaces(long long hundredths) {
  return QString::number(hundredths / 100) + QLatin1Char('.') +
         QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// With the settings the window starts with, one click yields a decimal addition block of 25
// exercises between the "1." header and "***".
TEST_F(HandlerTest, GeneratingAtOnceGivesADecimalBlockOneOfTwentyFiveAdditions) {
  StartWindow();
  Click("BitBtn1");
  const QStringList exercises = Lines("Memo1");
  ASSERT_EQ(exercises.size(), 27);
  EXPECT_EQ(exercises.front(), QStringLiteral("1."));
  EXPECT_EQ(exercises.back(), QStringLiteral("***"));
  // Places 2 and 1; operands up to 10 and 2.
  const QRegularExpression exercise(QString::fromUtf8("^(\\d+\\.\\d\\d)＋(\\d+\\.\\d)＝$"));
  for (qsizetype i = 1; i + 1 < exercises.size(); ++i) {
    SCOPED_TRACE(exercises[i].toStdString());
    const QRegularExpressionMatch match = exercise.match(exercises[i]);
    ASSERT_TRUE(match.hasMatch());
    // In hundredths, the first number lies between 0.10 and 10.00, and the second between 0.1 and
    // 2.0.
    EXPECT_GE(Hundredths(match.captured(1)), 10);
    EXPECT_LE(Hundredths(match.captured(1)), 1000);
    EXPECT_GE(Hundredths(match.captured(2)), 10);
    EXPECT_LE(Hundredths(match.captured(2)), 200);
  }
  // The answer area holds the same 27 lines.
  EXPECT_EQ(Lines("Memo2").size(), 27);
  EXPECT_EQ(form->State().Mode(), SheetMode::kGenerated);
  // Nothing was reported through a message box.
  EXPECT_TRUE(boxes.Boxes.empty());
}

// Every answer of a generated addition block is the exact sum of the numbers shown, with the
// larger number of places (two).
void ExpectAnswersAreTheSums(const QStringList& exercises, const QStringList& answers) {
  ASSERT_EQ(answers.size(), exercises.size());
  ASSERT_GE(exercises.size(), 2);
  const QRegularExpression exercise(QString::fromUtf8("^(\\d+\\.\\d+)＋(\\d+\\.\\d+)＝$"));
  for (qsizetype i = 1; i + 1 < exercises.size(); ++i) {
    SCOPED_TRACE(exercises[i].toStdString());
    const QRegularExpressionMatch match = exercise.match(exercises[i]);
    ASSERT_TRUE(match.hasMatch());
    // Summed in whole hundredths, so no floating-point rounding enters the expected answer. For
    // example, "1.25＋0.5＝" gives 125 + 50 = 175, so the answer line must read "1.25＋0.5＝1.75".
    const long long sum = Hundredths(match.captured(1)) + Hundredths(match.captured(2));
    EXPECT_EQ(answers[i], exercises[i] + WithTwoPlaces(sum));
  }
  // The header line is copied unchanged into the answers, and the closing line stays "***".
  EXPECT_EQ(answers.front(), exercises.front());
  EXPECT_EQ(answers.back(), QStringLiteral("***"));
}

TEST_F(HandlerTest, GeneratedAnswersAreTheSumsOfTheShownNumbers) {
  StartWindow();
  Click("BitBtn1");
  ExpectAnswersAreTheSums(Lines("Memo1"), Lines("Memo2"));
  EXPECT_TRUE(boxes.Boxes.empty());
}

// Puts the process into a locale for as long as it lives.
class ScopedLocale {
 public:
  // The previous locale name is copied into a string because the pointer that setlocale returns
  // may be overwritten by the next call.
  explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    // set_ stays false when the requested locale is not installed, and the process locale is then
    // left unchanged.
    set_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  // Restores the locale saved at construction, whether or not the new one was set.
  ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  bool IsSet() const { return set_; }

 private:
  std::string previous_;
  bool set_ = false;
};

// The window runs in the user's locale (the application object takes it from the environment),
// and numbers on the sheet still use a decimal point.
TEST_F(HandlerTest, NumbersKeepTheirDecimalPointInACommaLocale) {
  const ScopedLocale comma("de_DE.UTF-8");
  if (!comma.IsSet()) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh installs it)";
  }
  StartWindow();
  Click("BitBtn1");
  const QStringList exercises = Lines("Memo1");
  EXPECT_EQ(exercises.size(), 27);
  // The sums are checked with the same point-only pattern, so a comma anywhere in a number fails
  // here.
  ExpectAnswersAreTheSums(exercises, Lines("Memo2"));
}

TEST_F(HandlerTest, GeneratingTwiceAppendsBlockTwoAndHidesTheSolveButton) {
  StartWindow();
  Click("BitBtn1");
  // After one block only the solve button hides; generate stays available for the next block.
  EXPECT_FALSE(Shown("BitBtn4"));
  EXPECT_TRUE(Shown("BitBtn1"));
  Click("BitBtn1");
  const QStringList exercises = Lines("Memo1");
  EXPECT_EQ(Headers(exercises), (QStringList{QStringLiteral("1."), QStringLiteral("2.")}));
  // Each block adds 27 lines, so block 2's header sits at index 27.
  EXPECT_EQ(exercises.size(), 54);
  EXPECT_EQ(exercises[27], QStringLiteral("2."));
  EXPECT_EQ(Headers(Lines("Memo2")), (QStringList{QStringLiteral("1."), QStringLiteral("2.")}));
  EXPECT_FALSE(Shown("BitBtn4"));
  // After a second block, the answer area is hidden as well.
  EXPECT_FALSE(Shown("Memo2"));
}

TEST_F(HandlerTest, ClearingRestartsAtBlockOne) {
  StartWindow();
  Click("BitBtn1");
  Click("BitBtn1");
  Click("BitBtn3");
  // Clearing empties both areas, returns to idle and shows both buttons; the next block is
  // numbered 1 again.
  EXPECT_TRUE(Lines("Memo1").isEmpty());
  EXPECT_TRUE(Lines("Memo2").isEmpty());
  EXPECT_EQ(form->State().Mode(), SheetMode::kIdle);
  EXPECT_TRUE(Shown("BitBtn1"));
  EXPECT_TRUE(Shown("BitBtn4"));
  Click("BitBtn1");
  EXPECT_EQ(Headers(Lines("Memo1")), QStringList{QStringLiteral("1.")});
  EXPECT_EQ(Headers(Lines("Memo2")), QStringList{QStringLiteral("1.")});
}

// After the guide the next block starts a fresh sheet, still numbered on from the last one.
TEST_F(HandlerTest, TheGuideButtonShowsTheGuideAndTheNextBlockStartsAFreshSheet) {
  StartWindow();
  // The window shows the guide at start, so this is the guide text the button should bring back.
  const QStringList guide = Lines("Memo1");
  Click("BitBtn1");
  Click("BitBtn5");
  EXPECT_EQ(Lines("Memo1"), guide);
  EXPECT_EQ(form->State().Mode(), SheetMode::kIdle);
  EXPECT_TRUE(Shown("BitBtn4"));
  Click("BitBtn1");
  const QStringList exercises = Lines("Memo1");
  // The fresh sheet holds only block 2, numbered on from the block the guide replaced.
  EXPECT_EQ(exercises.front(), QStringLiteral("2."));
  EXPECT_EQ(Headers(exercises), QStringList{QStringLiteral("2.")});
  EXPECT_EQ(Headers(Lines("Memo2")), QStringList{QStringLiteral("2.")});
}

TEST_F(HandlerTest, AMissingGuideLeavesTheSheetAsItWasAndSaysSoOnce) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // This path lies in an empty temporary folder, so the guide file is missing, and starting
  // reports that once.
  StartWindow(folder.filePath(QString::fromUtf8("使用说明.txt")));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  Click("BitBtn1");
  const QStringList sheet = Lines("Memo1");
  Click("BitBtn5");
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_EQ(boxes.Boxes[1].Icon, QMessageBox::Information);
  // The guide button repeats the start-up message as an information box and leaves the generated
  // sheet, its mode and the hidden solve button as they were.
  EXPECT_EQ(boxes.Boxes[1].Text, boxes.Boxes[0].Text);
  EXPECT_EQ(Lines("Memo1"), sheet);
  EXPECT_EQ(form->State().Mode(), SheetMode::kGenerated);
  EXPECT_FALSE(Shown("BitBtn4"));
}

// Both ends of a decimal range at 999999 cannot be drawn from: one message, and the guide stays.
TEST_F(HandlerTest, ARangeWithoutRoomIsReportedAndChangesNothing) {
  StartWindow();
  const QStringList guide = Lines("Memo1");
  // Typing 999999 into the first minimum pushes its maximum up to the cap of 999999, so the range
  // has no room to draw from.
  Type("SpinEdit1", QStringLiteral("999999"));
  ASSERT_EQ(Spin("SpinEdit2").value(), 999999);
  Click("BitBtn1");
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Information);
  EXPECT_EQ(Lines("Memo1"), guide);
  EXPECT_TRUE(Shown("BitBtn4"));
  EXPECT_EQ(form->State().Mode(), SheetMode::kIdle);
}

TEST_F(HandlerTest, WholeNumbersSetTheirRangesAndHideThePlaces) {
  StartWindow();
  Click("RadioGroup2Item0");
  struct Row {
    const char* Name;
    int Lower;
    int Step;
    int Value;
  };
  // For whole numbers, the maxima stop no lower than 9, every step is 10, and the defaults are 0
  // to 999 and 0 to 99.
  const Row rows[] = {{"SpinEdit1", 0, 10, 0},
                      {"SpinEdit2", 9, 10, 999},
                      {"SpinEdit3", 0, 10, 0},
                      {"SpinEdit4", 9, 10, 99}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Spin(row.Name).minimum(), row.Lower);
    EXPECT_EQ(Spin(row.Name).maximum(), 999999);
    EXPECT_EQ(Spin(row.Name).singleStep(), row.Step);
    EXPECT_EQ(Spin(row.Name).value(), row.Value);
  }
  // The places caption and spins, the exact-division box and the places controls for division
  // answers are all hidden.
  for (const char* name :
       {"Label7", "SpinEdit5", "SpinEdit6", "CheckBox1", "Label8", "SpinEdit8"}) {
    EXPECT_FALSE(Shown(name)) << name;
  }
}

TEST_F(HandlerTest, ExactDivisionShowsForWholeNumberDivisionsAndUntickingShowsThePlaces) {
  StartWindow();
  Click("RadioGroup2Item0");
  EXPECT_FALSE(Shown("CheckBox1"));
  Click("RadioGroup1Item3");  // 除
  ASSERT_TRUE(Shown("CheckBox1"));
  EXPECT_TRUE(Find<QCheckBox>("CheckBox1").isChecked());
  // Unticking exact division shows the places of division answers; ticking it again hides them.
  Click("CheckBox1");
  EXPECT_FALSE(Find<QCheckBox>("CheckBox1").isChecked());
  EXPECT_TRUE(Shown("Label8"));
  EXPECT_TRUE(Shown("SpinEdit8"));
  Click("CheckBox1");
  EXPECT_FALSE(Shown("Label8"));
  EXPECT_FALSE(Shown("SpinEdit8"));
  Click("RadioGroup1Item4");  // 混合
  EXPECT_TRUE(Shown("CheckBox1"));
  Click("RadioGroup1Item0");  // 加
  EXPECT_FALSE(Shown("CheckBox1"));
}

// Choosing a type ticks the box again and hides the places of division answers.
TEST_F(HandlerTest, ChoosingWholeNumbersWithDivisionShowsTheBoxTicked) {
  StartWindow();
  Click("RadioGroup1Item3");
  EXPECT_FALSE(Shown("CheckBox1"));  // decimals never show it
  Click("RadioGroup2Item0");
  ASSERT_TRUE(Shown("CheckBox1"));
  Click("CheckBox1");
  ASSERT_TRUE(Shown("SpinEdit8"));
  // Leaving whole numbers hides the box and, with it, the places of division answers.
  Click("RadioGroup2Item1");
  EXPECT_FALSE(Shown("CheckBox1"));
  EXPECT_FALSE(Shown("SpinEdit8"));
  Click("RadioGroup2Item0");
  EXPECT_TRUE(Shown("CheckBox1"));
  EXPECT_TRUE(Find<QCheckBox>("CheckBox1").isChecked());
  EXPECT_FALSE(Shown("Label8"));
}

TEST_F(HandlerTest, FractionsAndDecimalsSetTheirRangesAndCaptions) {
  StartWindow();
  Click("RadioGroup2Item0");
  Click("RadioGroup2Item2");
  EXPECT_TRUE(Shown("Label7"));
  EXPECT_TRUE(Shown("SpinEdit5"));
  EXPECT_TRUE(Shown("SpinEdit6"));
  EXPECT_EQ(Find<QLabel>("Label7").text(), QString::fromUtf8("分母位数"));
  // The fraction defaults are 0 to 10 for the first range and 0 to 1 for the second, all with step
  // 1.
  const int values[] = {0, 10, 0, 1};
  const char* const names[] = {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(Spin(names[i]).minimum(), 0);
    EXPECT_EQ(Spin(names[i]).singleStep(), 1);
    EXPECT_EQ(Spin(names[i]).value(), values[i]);
  }
  Click("RadioGroup2Item1");
  EXPECT_EQ(Find<QLabel>("Label7").text(), QString::fromUtf8("小数位数"));
  EXPECT_EQ(Spin("SpinEdit4").value(), 1);
}

// A fraction with no denominator digits cannot be drawn, so the digit spins stop at 1 while
// fractions are chosen; decimals may have 0 places again.
TEST_F(HandlerTest, FractionDigitsCannotGoBelowOne) {
  StartWindow();
  // Decimals allow 0 digits; switching to fractions raises the value to the lower limit of 1.
  Spin("SpinEdit6").setValue(0);
  Click("RadioGroup2Item2");
  EXPECT_EQ(Spin("SpinEdit6").value(), 1);
  Type("SpinEdit5", QStringLiteral("0"));
  EXPECT_EQ(Spin("SpinEdit5").value(), 1);
  // Neither typing 0 nor stepping down goes below 1 while fractions are chosen.
  Spin("SpinEdit6").stepDown();
  EXPECT_EQ(Spin("SpinEdit6").value(), 1);
  Click("RadioGroup2Item1");
  Type("SpinEdit5", QStringLiteral("0"));
  EXPECT_EQ(Spin("SpinEdit5").value(), 0);
}

// Whole numbers: the minimum gives way, to ten below the maximum and not below 0. Decimals and
// fractions: the maximum gives way, to one above the minimum and not above 999999.
TEST_F(HandlerTest, TheRangeRulesKeepEachMinimumBelowItsMaximum) {
  struct Case {
    const char* Type;
    const char* MinimumName;
    const char* MaximumName;
    int MinimumBefore;
    const char* Typed;  // into the spin named next
    bool IntoMaximum;
    int MinimumAfter;
    int MaximumAfter;
  };
  // Traced for whole numbers: with minimum 300 and 300 typed as the maximum, the minimum gives way
  // to 300 - 10 = 290. With minimum 50 and maximum 9, 9 - 10 would be -1, so the minimum stops at
  // 0. With 1200 typed as the minimum against a maximum of 999, the minimum becomes 989. For
  // decimals, with 10 typed as the minimum against a maximum of 10, the maximum becomes 11. At
  // 999999 the maximum cannot rise, so both ends stay equal.
  const Case cases[] = {
      {"RadioGroup2Item0", "SpinEdit1", "SpinEdit2", 300, "300", true, 290, 300},
      {"RadioGroup2Item0", "SpinEdit3", "SpinEdit4", 50, "50", true, 40, 50},
      {"RadioGroup2Item0", "SpinEdit1", "SpinEdit2", 50, "9", true, 0, 9},
      {"RadioGroup2Item0", "SpinEdit1", "SpinEdit2", 0, "1200", false, 989, 999},
      {"RadioGroup2Item1", "SpinEdit1", "SpinEdit2", 0, "10", false, 10, 11},
      {"RadioGroup2Item1", "SpinEdit3", "SpinEdit4", 0, "7", false, 7, 8},
      {"RadioGroup2Item1", "SpinEdit1", "SpinEdit2", 0, "999999", false, 999999, 999999},
      {"RadioGroup2Item2", "SpinEdit1", "SpinEdit2", 0, "10", false, 10, 11},
      {"RadioGroup2Item2", "SpinEdit3", "SpinEdit4", 0, "40", false, 40, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Type << " " << c.MinimumName << " typed " << c.Typed);
    // Each case starts a fresh window, so no earlier case's ranges carry over.
    StartWindow();
    // Whole numbers are chosen first, so choosing the case's type afterwards sets its ranges from
    // a known state.
    Click("RadioGroup2Item0");
    Click(c.Type);
    Spin(c.MinimumName).setValue(c.MinimumBefore);
    Type(c.IntoMaximum ? c.MaximumName : c.MinimumName, QString::fromLatin1(c.Typed));
    EXPECT_EQ(Spin(c.MinimumName).value(), c.MinimumAfter);
    EXPECT_EQ(Spin(c.MaximumName).value(), c.MaximumAfter);
  }
}

}  // namespace
}  // namespace kestrum
