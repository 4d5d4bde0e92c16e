// Writes sheets and keys as PDF files and reads them back through poppler's tools: the text in
// reading order, the embedded fonts, the page size and count; and the file replaced only whole.
#include "print/pdf_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "print/poppler.h"

namespace kestrum {
namespace {

using Lines = std::vector<std::string>;

class PdfFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_TRUE(folder.isValid());
  }
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

  QTemporaryDir folder;
};

// The exercise lines of a block (the lines that hold "＝").
Lines ExerciseLines(const Lines& lines) {
  Lines exercises;
  for (const std::string& line : lines) {
    if (line.find("＝") != std::string::npos) exercises.push_back(line);
  }
  return exercises;
}

struct SheetCase {
  const char* Name;
  Lines Sheet;
  Lines Key;
  const char* Title;
};

// Sheets of each type with their answers as the generators write them.
const SheetCase kSheets[] = {
    {"integer",
     {"1.", "559÷20＝", "37×5＝", "12＋889＝", "1000－1＝", "***"},
     {"1.", "559÷20＝27……余数19 = 27.95", "37×5＝185", "12＋889＝901", "1000－1＝999", "***"},
     "整数四则运算练习"},
    {"decimal",
     {"1.", "5.30×0.4＝", "3.84＋0.8＝", "1.69－1.0＝", "***"},
     {"1.", "5.30×0.4＝2.120", "3.84＋0.8＝4.64", "1.69－1.0＝0.69", "***"},
     "小数四则运算练习"},
    {"fraction",
     {"1.", "(4+24/62)÷(1/5)＝", "(2+16/32)－(3/7)＝", "(6+12/32)×(4/6)＝", "***"},
     {"1.", "(4+24/62)÷(1/5)＝680/31 = 21+29/31 = 21.935",
      "(2+16/32)－(3/7)＝29/14 = 2+1/14 = 2.071", "(6+12/32)×(4/6)＝17/4 = 4+1/4 = 4.250", "***"},
     "分数四则运算练习"},
};

TEST_F(PdfFileTest, TextOfSheetAndKeyPagesReadsBackInOrder) {
  for (const SheetCase& sheet : kSheets) {
    SCOPED_TRACE(sheet.Name);
    const QString pdf = Path("sheet.pdf");
    ASSERT_EQ(WriteSheetPdf(pdf.toStdString(), {sheet.Sheet, sheet.Key, false}, {}), std::nullopt);
    const std::vector<std::string> pages = PageTexts(pdf);
    ASSERT_EQ(pages.size(), 2u);
    std::string missing;
    Lines sheetParts = {sheet.Title, "姓名", "班级", "日期", "用时", "得分", "第 1 组"};
    for (const std::string& line : ExerciseLines(sheet.Sheet)) sheetParts.push_back(line);
    sheetParts.push_back("第 1 页 共 1 页");
    EXPECT_TRUE(InOrder(pages[0], sheetParts, missing)) << missing << "\n" << pages[0];
    EXPECT_EQ(pages[0].find("答案"), std::string::npos);

    Lines keyParts = {sheet.Title, "答案", "第 1 组"};
    for (const std::string& line : ExerciseLines(sheet.Key)) keyParts.push_back(line);
    EXPECT_TRUE(InOrder(pages[1], keyParts, missing)) << missing << "\n" << pages[1];
  }
}

TEST_F(PdfFileTest, FontsAreEmbeddedAndPagesAreA4) {
  Lines sheet = {"1."};
  Lines key = {"1."};
  for (int i = 0; i < 100; ++i) {
    sheet.push_back("999＋99＝");
    key.push_back("999＋99＝1098");
  }
  sheet.push_back("***");
  key.push_back("***");
  const QString pdf = Path("hundred.pdf");
  ASSERT_EQ(WriteSheetPdf(pdf.toStdString(), {sheet, key, false}, {}), std::nullopt);

  // 34 rows of three: 19 on a first page, 15 on a second, for the sheet and for the key.
  const std::string info = RunPoppler(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_NE(info.find("Pages:           4\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;

  const std::string fonts = RunPoppler(QStringLiteral("pdffonts"), {pdf});
  const QStringList rows =
      QString::fromStdString(fonts).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GT(rows.size(), 2) << fonts;
  for (const QString& row : rows.mid(2)) {
    // name, type (one or two words), encoding, emb, sub, uni, object, generation
    const QStringList columns = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 7) << row.toStdString();
    EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << row.toStdString();
  }
}

TEST_F(PdfFileTest, AFailedWriteLeavesTheFileThatWasThere) {
  const QString pdf = Path("kept.pdf");
  QFile existing(pdf);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("a good file");
  existing.close();

  // Nothing to print: refused before writing.
  const auto refused = WriteSheetPdf(pdf.toStdString(), {{"1.", "***"}, {}, false}, {});
  EXPECT_EQ(refused, std::string("没有可打印的题目。"));
  PrintOptions keyOnly;
  keyOnly.Pages = PageSelection::kKeyOnly;
  EXPECT_EQ(WriteSheetPdf(pdf.toStdString(), {{"3＋4＝"}, {}, false}, keyOnly),
            std::string("没有可打印的答案。"));
  ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
  EXPECT_EQ(existing.readAll(), QByteArray("a good file"));
  existing.close();

  // A folder in place of the file, and a folder that does not exist.
  for (const QString& path : {folder.path(), Path("missing/sheet.pdf")}) {
    const auto failed = WriteSheetPdf(path.toStdString(), {{"3＋4＝"}, {}, false}, {});
    ASSERT_TRUE(failed.has_value()) << path.toStdString();
    EXPECT_TRUE(failed->starts_with("无法写入文件 " + path.toStdString() + "：")) << *failed;
  }
  // A completed write replaces the file and leaves no temporary file beside it.
  ASSERT_EQ(WriteSheetPdf(pdf.toStdString(), {{"3＋4＝"}, {}, false}, {}), std::nullopt);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.pdf")});
  ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
  EXPECT_TRUE(existing.readAll().startsWith("%PDF-"));
}

}  // namespace
}  // namespace kestrum
