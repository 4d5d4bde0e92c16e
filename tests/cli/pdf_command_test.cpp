// generate --pdf and the pdf command, read back through poppler's tools: the PDF holds every
// exercise of the same seed's text output in reading order and every answer on the key pages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cli/command.h"
#include "cli/generate_command.h"
#include "cli/run_command.h"
#include "print/poppler.h"

namespace kestrum::cli {
namespace {

// Keeps only lines that hold the full-width equals sign, so headers, name fields and separators
// such as "***" drop out and what remains are the exercise or answer lines that must appear in the
// PDF.
std::vector<std::string> ExerciseLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (line.find("＝") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// Runs pdfinfo and cuts out the "Pages:" line up to its line break, padding included, so it can be
// compared with a whole expected line; with no such line the result is empty and the comparison
// fails.
std::string PageCount(const QString& pdf) {
  const std::string info = RunPoppler(QStringLiteral("pdfinfo"), {pdf});
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? std::string() : info.substr(at, info.find('\n', at) - at);
}

// Each test gets its own temporary folder, deleted with the fixture; SetUp stops the test if the
// folder could not be made.
class PdfCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  // Only joins the name to the folder; a name with subfolders, such as "no/such/folder.pdf", does
  // not create them.
  std::string Path(const char* name) const {
    return folder.filePath(QString::fromLatin1(name)).toStdString();
  }
  QTemporaryDir folder;
};

TEST_F(PdfCommandTest, GeneratedPdfHoldsTheSameSeedsExercisesAndAnswers) {
  struct Row {
    const char* Type;
    const char* Operation;
    const char* Pages;  // sheet and key pages worked out by hand for 25 exercises
  };
  const Row rows[] = {{"int", "div", "Pages:           2"},
                      {"dec", "mix", "Pages:           2"},
                      // A fraction key line does not fit half a row: 25 rows, 19 on a page.
                      {"frac", "mix", "Pages:           3"}};
  // Every row writes the same path, and its checks read the file right after that row's run.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Type);
    const std::string pdf = Path("generated.pdf");
    // All three runs share the type, operation and seed 2024, so the plain text, the answers and
    // the PDF describe one sheet.
    const std::vector<std::string_view> settings = {
        "--type", row.Type, "--op", row.Operation, "--seed", "2024", "--no-exact-division"};
    std::vector<std::string_view> pdfArgs = settings;
    // These views point into pdf and row, which live until the end of the iteration, past the
    // calls that use them.
    pdfArgs.insert(pdfArgs.end(), {"--pdf", pdf});
    std::vector<std::string_view> answerArgs = settings;
    answerArgs.push_back("--answers");
    // The plain run gives the exercise lines, --answers gives the solved lines, and the --pdf run
    // writes the file.
    const Result text = RunCommand(RunGenerateCommand, settings);
    const Result answers = RunCommand(RunGenerateCommand, answerArgs);
    const Result written = RunCommand(RunGenerateCommand, pdfArgs);
    ASSERT_EQ(written.status, kExitOk) << written.err;
    // A successful PDF run prints only the file path plus a line break and nothing on stderr.
    EXPECT_EQ(written.out, pdf + "\n");
    EXPECT_EQ(written.err, "");

    const QString file = QString::fromStdString(pdf);
    EXPECT_EQ(PageCount(file), row.Pages);
    // The key starts on the first page headed "答案" and runs to the end.
    std::string sheetPages;
    std::string keyPages;
    // A page goes to the sheet until the first page holding "答案"; after that keyPages is no longer
    // empty, so every later page goes to the key even without the heading.
    for (const std::string& page : PageTexts(file)) {
      (keyPages.empty() && page.find("答案") == std::string::npos ? sheetPages : keyPages) += page;
    }
    std::string missing;
    // Sheet pages must hold the plain run's exercise lines in order, and key pages the --answers
    // run's lines in order.
    EXPECT_TRUE(InOrder(sheetPages, ExerciseLines(text.out), missing)) << missing;
    EXPECT_TRUE(InOrder(keyPages, ExerciseLines(answers.out), missing)) << missing;
  }
}

// The exercise lines of each version ("A卷　编码：…" opens one) in the text output, by letter.
std::vector<std::vector<std::string>> VersionExerciseLines(const std::string& text) {
  // Each header line opens a new list and each later line with "＝" goes into the newest one, so
  // the number of lists is the number of headers.
  std::vector<std::vector<std::string>> versions;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (line.find("卷　编码：") != std::string::npos) versions.emplace_back();
    if (line.find("＝") != std::string::npos) versions.back().push_back(line);
  }
  return versions;
}

// Versions go one after another into one PDF, or with --pdf-per-version each into a file of its
// own named with its letter; each holds the exercises and answers of its version.
TEST_F(PdfCommandTest, VersionsAreWrittenIntoOnePdfOrOneEach) {
  const std::vector<std::string_view> settings = {"--type", "int", "--op", "mix", "--count",
                                                  "6", "--versions", "3", "--seed", "11"};
  std::vector<std::string_view> answerArgs = settings;
  answerArgs.push_back("--answers");
  const auto exercises = VersionExerciseLines(RunCommand(RunGenerateCommand, settings).out);
  const auto answers = VersionExerciseLines(RunCommand(RunGenerateCommand, answerArgs).out);
  // These size checks guard the exercises[i] and answers[i] lookups below.
  ASSERT_EQ(exercises.size(), 3u);
  ASSERT_EQ(answers.size(), 3u);

  const std::string pdf = Path("versions.pdf");
  std::vector<std::string_view> perVersionArgs = settings;
  // With --pdf-per-version, the letter and a dash go before ".pdf": versions.pdf becomes
  // versions-A.pdf, versions-B.pdf and versions-C.pdf.
  perVersionArgs.insert(perVersionArgs.end(), {"--pdf", pdf, "--pdf-per-version"});
  const Result perVersion = RunCommand(RunGenerateCommand, perVersionArgs);
  ASSERT_EQ(perVersion.status, kExitOk) << perVersion.err;
  const char* const letters[] = {"A", "B", "C"};
  std::string listed;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(letters[i]);
    const std::string name = Path("versions-") + letters[i] + ".pdf";
    // The expected output lists every written file on its own line, in letter order.
    listed += name + "\n";
    std::string sheetPages;
    std::string keyPages;
    for (const std::string& page : PageTexts(QString::fromStdString(name))) {
      // Every page of a version's file must carry that version's letter followed by "卷", so no
      // page of another version is in it.
      EXPECT_NE(page.find(std::string(letters[i]) + "卷"), std::string::npos) << page;
      (keyPages.empty() && page.find("答案") == std::string::npos ? sheetPages : keyPages) += page;
    }
    std::string missing;
    EXPECT_TRUE(InOrder(sheetPages, exercises[i], missing)) << missing;
    EXPECT_TRUE(InOrder(keyPages, answers[i], missing)) << missing;
  }
  EXPECT_EQ(perVersion.out, listed);
  // With --pdf-per-version, the name given to --pdf is not written itself.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));

  std::vector<std::string_view> oneFileArgs = settings;
  oneFileArgs.insert(oneFileArgs.end(), {"--pdf", pdf});
  const Result oneFile = RunCommand(RunGenerateCommand, oneFileArgs);
  ASSERT_EQ(oneFile.status, kExitOk) << oneFile.err;
  EXPECT_EQ(oneFile.out, pdf + "\n");
  std::string all;
  for (const std::string& page : PageTexts(QString::fromStdString(pdf))) all += page;
  // In the single file, each version's key follows its own sheet: A sheet, A key, B sheet, B key,
  // C sheet, C key.
  std::vector<std::string> inOrder;
  for (int i = 0; i < 3; ++i) {
    inOrder.insert(inOrder.end(), exercises[i].begin(), exercises[i].end());
    inOrder.insert(inOrder.end(), answers[i].begin(), answers[i].end());
  }
  std::string missing;
  EXPECT_TRUE(InOrder(all, inOrder, missing)) << missing;
}

TEST_F(PdfCommandTest, SavedFilesArePrintedWithTheirOptions) {
  const Result saved = RunCommand(
      RunGenerateCommand, {"--type", "int", "--seed", "7", "--out", folder.path().toStdString()});
  ASSERT_EQ(saved.status, kExitOk) << saved.err;
  const std::string sheet = Path("001tm.txt");
  const std::string key = Path("001da.txt");
  const std::string pdf = Path("old.pdf");

  // GBK files, with the options after the files.
  const Result keyOnly = RunCommand(RunPdfCommand, {sheet, key, "--out", pdf, "--pages", "key",
                                                    "--title", "第三周 口算", "--columns", "2"});
  ASSERT_EQ(keyOnly.status, kExitOk) << keyOnly.err;
  const std::vector<std::string> pages = PageTexts(QString::fromStdString(pdf));
  // With --pages key only the 25 answers are printed, in two columns, on a single page.
  ASSERT_EQ(pages.size(), 1u);
  std::string missing;
  // The title comes first, then the key heading, then the numbered answers from (1) to (25).
  EXPECT_TRUE(InOrder(pages[0], {"第三周 口算", "答案", "(1)", "(2)", "(25)"}, missing)) << missing;

  // A solved sheet alone prints as one list, without key pages.
  const Result sheetOnly = RunCommand(RunPdfCommand, {"--out", pdf, key});
  ASSERT_EQ(sheetOnly.status, kExitOk) << sheetOnly.err;
  const std::vector<std::string> solved = PageTexts(QString::fromStdString(pdf));
  ASSERT_EQ(solved.size(), 1u);
  // Given only the key file, the pdf command prints one list with the sheet heading and name field
  // and no key heading.
  EXPECT_EQ(solved[0].find("答案"), std::string::npos);
  EXPECT_TRUE(InOrder(solved[0], {"整数四则运算练习", "姓名", "(25)"}, missing)) << missing;
}

TEST_F(PdfCommandTest, UsageErrorsAndFailures) {
  const std::string sheet = Path("sheet.txt");
  QFile file(QString::fromStdString(sheet));
  // A one-exercise GBK sheet with CR LF line ends and no answers, enough to pass input checks so
  // each row fails only for its own reason.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "1.\r\n3\xA3\xAB"
      "4\xA3\xBD\r\n***\r\n");  // GBK "3＋4＝"
  file.close();
  const std::string pdf = Path("out.pdf");

  struct Row {
    std::vector<std::string_view> Args;
    int Status;
    const char* Message;
  };
  const std::string missingFolder = Path("no/such/folder.pdf");
  const std::string missingSheet = Path("missing.txt");
  // Argument problems end with kExitUsage, while unreadable input, an unwritable output and a
  // sheet with no answers for --pages key end with kExitFailure.
  const Row rows[] = {
      {{sheet}, kExitUsage, "--out FILE.pdf is needed"},
      {{"--out", pdf}, kExitUsage, "expects SHEET and at most one KEY"},
      {{sheet, sheet, sheet, "--out", pdf}, kExitUsage, "expects SHEET and at most one KEY"},
      {{"--columns", "6", sheet, "--out", pdf},
       kExitUsage,
       "--columns must be a whole number from 0 to 5"},
      {{"--pages", "all", sheet, "--out", pdf}, kExitUsage, "--pages must be sheet, key or both"},
      {{missingSheet, "--out", pdf}, kExitFailure, "No such file or directory"},
      {{sheet, "--out", missingFolder}, kExitFailure, "无法写入文件"},
      {{"--pages", "key", sheet, "--out", pdf}, kExitFailure, "没有可打印的答案。"},
  };
  for (const Row& row : rows) {
    const Result r = RunCommand(RunPdfCommand, row.Args);
    EXPECT_EQ(r.status, row.Status) << r.err;
    EXPECT_NE(r.err.find(row.Message), std::string::npos) << r.err;
    // Each error message starts with the subcommand prefix.
    EXPECT_TRUE(r.err.starts_with("kestrum-cli pdf: ")) << r.err;
  }
  // No row, failing or not, leaves out.pdf behind.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));

  // generate rejects --pdf together with --out, a --columns value that is not a number, and
  // --pdf-per-version without --pdf.
  const Result both =
      RunCommand(RunGenerateCommand, {"--pdf", pdf, "--out", folder.path().toStdString()});
  EXPECT_EQ(both.status, kExitUsage);
  const Result columns = RunCommand(RunGenerateCommand, {"--pdf", pdf, "--columns", "x"});
  EXPECT_EQ(columns.status, kExitUsage);
  const Result perVersion = RunCommand(RunGenerateCommand, {"--pdf-per-version"});
  EXPECT_EQ(perVersion.status, kExitUsage);
  EXPECT_NE(perVersion.err.find("--pdf-per-version needs --pdf FILE"), std::string::npos);
  // A folder that does not exist makes generate fail with the same "无法写入文件" message as the pdf
  // command, under generate's own prefix.
  const Result unwritable = RunCommand(RunGenerateCommand, {"--pdf", missingFolder});
  EXPECT_EQ(unwritable.status, kExitFailure);
  EXPECT_NE(unwritable.err.find("kestrum-cli generate: 无法写入文件"), std::string::npos)
      << unwritable.err;
}

}  // namespace
}  // namespace kestrum::cli
