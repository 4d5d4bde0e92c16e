// The print button, driven by clicks, with the options dialog and the print preview answered by
// a test double that records the pages it was shown; the options dialog on its own; and the
// window's sheet written as a PDF file that poppler's tools read back.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "app/print_options_dialog.h"
#include "print/pdf_file.h"
#include "tests/app/window_fixture.h"
#include "tests/print/poppler.h"
#include "workbench/solver.h"

namespace kestrum {
namespace {

// Answers the options dialog with fixed options (nothing: cancelled) and keeps every layout that
// would have been previewed.
class RecordingPrintDialogs : public PrintDialogs {
 public:
  // Records the options offered, the default title and the solved flag on each call, then answers
  // with Reply.
  std::optional<PrintOptions> ChooseOptions(const PrintOptions& current,
                                            const std::string& defaultTitle, bool solved) override {
    Offered.push_back(current);
    DefaultTitles.push_back(defaultTitle);
    SolvedFlags.push_back(solved);
    return Reply;
  }
  // Keeps each layout instead of showing a preview, so tests can read its pages.
  void Preview(const PageLayout& layout) override { Previewed.push_back(layout); }

  // Starts as default options, so a click previews unless a test sets other options or resets
  // Reply to cancel.
  std::optional<PrintOptions> Reply = PrintOptions{};
  std::vector<PrintOptions> Offered;
  std::vector<std::string> DefaultTitles;
  std::vector<bool> SolvedFlags;
  std::vector<PageLayout> Previewed;
};

// The solve button's question about decimal places, answered with 2.
class TwoPlaces : public InputBox {
 public:
  std::optional<std::string> Ask(const std::string&, const std::string&,
                                 const std::string&) override {
    return "2";
  }
};

// Gathers in page order the texts of one role from the pages of one part, for example the
// exercises on sheet pages but not those on key pages.
std::vector<std::string> Texts(const PageLayout& layout, PagePart part, TextRole role) {
  std::vector<std::string> texts;
  for (const PrintedPage& page : layout.Pages) {
    if (page.Part != part) continue;
    for (const TextItem& item : page.Texts) {
      if (item.Role == role) texts.push_back(item.Text);
    }
  }
  return texts;
}

// Keeps only lines holding the full-width equals sign U+FF1D, which leaves out lines such as the
// block number "1.".
std::vector<std::string> ExerciseLines(const QStringList& lines) {
  std::vector<std::string> exercises;
  for (const QString& line : lines) {
    if (line.contains(QChar(0xFF1D))) exercises.push_back(line.toStdString());
  }
  return exercises;
}

class PrintTest : public WindowTest {
 protected:
  void StartWithDouble() {
    StartWindow();
    auto recording = std::make_unique<RecordingPrintDialogs>();
    // The raw pointer stays usable after ownership passes to the window, for as long as the form
    // lives.
    dialogs = recording.get();
    form->SetPrintDialogs(std::move(recording));
  }

  // A block of `count` whole-number exercises.
  void Generate(int count) {
    Click("RadioGroup2Item0");
    Type("SpinEdit9", QString::number(count));
    Click("BitBtn1");
  }

  bool PrintEnabled() const { return Find<QPushButton>("PrintButton").isEnabled(); }

  RecordingPrintDialogs* dialogs = nullptr;
};

TEST_F(PrintTest, TheButtonIsEnabledWhileTheAreaHoldsAnExerciseLineAndNotTheGuide) {
  StartWithDouble();
  // The guide's worked examples are not a sheet.
  EXPECT_FALSE(PrintEnabled());
  Click("BitBtn3");
  EXPECT_FALSE(PrintEnabled());
  Generate(3);
  EXPECT_TRUE(PrintEnabled());
  Click("BitBtn3");
  QPlainTextEdit& memo = Find<QPlainTextEdit>("Memo1");
  memo.setFocus();
  // In the cleared area, "1+1" without an equals sign does not count as an exercise line; typing
  // "=" next turns the button on.
  QTest::keyClicks(&memo, QStringLiteral("1+1"));
  EXPECT_FALSE(PrintEnabled());
  QTest::keyClicks(&memo, QStringLiteral("="));
  EXPECT_TRUE(PrintEnabled());
}

TEST_F(PrintTest, PrintingAGeneratedSheetPreviewsTheSheetAndItsKey) {
  StartWithDouble();
  Generate(10);
  const std::vector<std::string> exercises = ExerciseLines(Lines("Memo1"));
  const std::vector<std::string> answers = ExerciseLines(Lines("Memo2"));
  ASSERT_EQ(exercises.size(), 10u);

  // One click offers the options once and previews once, with the whole-number title as default
  // and the sheet marked not solved.
  Click("PrintButton");
  ASSERT_EQ(dialogs->Previewed.size(), 1u);
  EXPECT_EQ(dialogs->DefaultTitles, std::vector<std::string>{"整数四则运算练习"});
  EXPECT_EQ(dialogs->SolvedFlags, std::vector<bool>{false});
  const PageLayout& layout = dialogs->Previewed[0];
  EXPECT_EQ(layout.Title, "整数四则运算练习");
  // The sheet pages hold the exercise area's lines and the key pages the answer area's lines, in
  // the same order.
  EXPECT_EQ(Texts(layout, PagePart::kSheet, TextRole::kExercise), exercises);
  EXPECT_EQ(Texts(layout, PagePart::kKey, TextRole::kExercise), answers);
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(PrintTest, TheChosenOptionsShapeThePagesAndAreOfferedNextTime) {
  StartWithDouble();
  Generate(10);
  PrintOptions chosen;
  chosen.Title = "第三周 口算";
  chosen.Columns = 2;
  chosen.Pages = PageSelection::kSheetOnly;
  dialogs->Reply = chosen;
  // The second click is offered what the first chose, and its layout follows it: the given title,
  // two sheet columns, no key pages.
  Click("PrintButton");
  Click("PrintButton");
  ASSERT_EQ(dialogs->Previewed.size(), 2u);
  const PageLayout& layout = dialogs->Previewed[1];
  EXPECT_EQ(layout.Title, "第三周 口算");
  EXPECT_EQ(layout.SheetColumns, std::vector<int>{2});
  EXPECT_TRUE(layout.KeyColumns.empty());
  ASSERT_EQ(dialogs->Offered.size(), 2u);
  EXPECT_EQ(dialogs->Offered[1].Title, "第三周 口算");
  EXPECT_EQ(dialogs->Offered[1].Columns, 2);

  // Cancelled: nothing is previewed.
  dialogs->Reply.reset();
  Click("PrintButton");
  EXPECT_EQ(dialogs->Previewed.size(), 2u);
}

TEST_F(PrintTest, AHandEditedSheetPrintsAsItStands) {
  StartWithDouble();
  Generate(3);
  QPlainTextEdit& memo = Find<QPlainTextEdit>("Memo1");
  memo.moveCursor(QTextCursor::End);
  memo.setFocus();
  // A new line with an ASCII equals sign is printed exactly as typed, after the three generated
  // exercises.
  QTest::keyClick(&memo, Qt::Key_Return);
  QTest::keyClicks(&memo, QStringLiteral("12+30="));
  Click("PrintButton");
  ASSERT_EQ(dialogs->Previewed.size(), 1u);
  const std::vector<std::string> printed =
      Texts(dialogs->Previewed[0], PagePart::kSheet, TextRole::kExercise);
  ASSERT_EQ(printed.size(), 4u);
  EXPECT_EQ(printed.back(), "12+30=");
}

TEST_F(PrintTest, ASolvedSheetPrintsAsOneListWithoutKeyPages) {
  StartWithDouble();
  Click("BitBtn3");
  QPlainTextEdit& memo = Find<QPlainTextEdit>("Memo1");
  memo.setFocus();
  QTest::keyClicks(&memo, QStringLiteral("1+1="));
  QTest::keyClick(&memo, Qt::Key_Return);
  QTest::keyClicks(&memo, QStringLiteral("2*3="));
  // The solve button asks for decimal places; with 2, the answers print as 2.00 and 6.00.
  form->SetInputBox(std::make_unique<TwoPlaces>());
  Click("BitBtn4");
  ASSERT_EQ(form->State().Mode(), SheetMode::kSolved);
  Click("PrintButton");
  ASSERT_EQ(dialogs->Previewed.size(), 1u);
  EXPECT_EQ(dialogs->SolvedFlags, std::vector<bool>{true});
  const PageLayout& layout = dialogs->Previewed[0];
  // A solved sheet gets no key pages, and its sheet lines carry the answers.
  EXPECT_EQ(Texts(layout, PagePart::kKey, TextRole::kExercise).size(), 0u);
  EXPECT_EQ(Texts(layout, PagePart::kSheet, TextRole::kExercise),
            (std::vector<std::string>{"1+1= 2.00", "2*3= 6.00"}));
}

TEST(PrintOptionsDialogTest, ShowsAndGivesBackTheOptions) {
  PrintOptions current;
  current.Columns = 3;
  current.Pages = PageSelection::kKeyOnly;
  // Built without a window, the dialog shows the default title only as the placeholder and takes
  // the columns and page choice from `current`.
  PrintOptionsDialog dialog(current, "小数四则运算练习", false);
  EXPECT_EQ(dialog.TitleEdit->placeholderText(), QString::fromUtf8("小数四则运算练习"));
  EXPECT_EQ(dialog.ColumnsSpin->value(), 3);
  EXPECT_EQ(dialog.PagesCombo->currentText(), QString::fromUtf8("只印答案"));
  // Zero columns shows as the automatic entry and is returned as 0.
  dialog.ColumnsSpin->setValue(0);
  EXPECT_EQ(dialog.ColumnsSpin->text(), QString::fromUtf8("自动"));
  // Options() trims the surrounding spaces from the title; index 1 of the pages list is
  // sheet-only.
  dialog.TitleEdit->setText(QString::fromUtf8("  期末复习  "));
  dialog.PagesCombo->setCurrentIndex(1);
  const PrintOptions chosen = dialog.Options();
  EXPECT_EQ(chosen.Title, "期末复习");
  EXPECT_EQ(chosen.Columns, 0);
  EXPECT_EQ(chosen.Pages, PageSelection::kSheetOnly);

  // A solved sheet prints its one list; the choice for other sheets is kept.
  PrintOptionsDialog solved(current, "小数四则运算练习", true);
  // For a solved sheet the pages list is disabled and shows the sheet-only text, yet Options()
  // still returns the page choice from `current`.
  EXPECT_FALSE(solved.PagesCombo->isEnabled());
  EXPECT_EQ(solved.PagesCombo->currentText(), QString::fromUtf8("只印题目"));
  EXPECT_EQ(solved.Options().Pages, PageSelection::kKeyOnly);
}

// The window's sheet and key as the save button will write them in a PDF file.
TEST_F(PrintTest, TheWindowsSheetWritesAPdfThatPopplerReads) {
  StartWithDouble();
  Generate(5);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString pdf = folder.filePath(QStringLiteral("001tm.pdf"));
  const Sheet& sheet = form->State().CurrentSheet();
  // The empty braces leave the last argument at its defaults; the test requires a nullopt result
  // before reading the file.
  ASSERT_EQ(WriteSheetPdf(pdf.toStdString(), {sheet.Exercises, sheet.Answers, false}, {}),
            std::nullopt);
  const std::vector<std::string> pages = PageTexts(pdf);
  // The file must read back as two pages, the sheet and then its key; InOrder fills `missing` for
  // the failure message.
  ASSERT_EQ(pages.size(), 2u);
  std::string missing;
  EXPECT_TRUE(InOrder(pages[0], ExerciseLines(Lines("Memo1")), missing)) << missing;
  EXPECT_TRUE(InOrder(pages[1], ExerciseLines(Lines("Memo2")), missing)) << missing;
}

}  // namespace
}  // namespace kestrum
