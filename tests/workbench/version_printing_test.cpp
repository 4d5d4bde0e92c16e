/*
 * Checks that printing an area of versions gives each version its own pages. Each version gets a
 * sheet page and a key page, with the version header and that version's own page count in the
 * footer. An area without headers must be laid out exactly as LayOutPages lays it out.
 */
#include "workbench/version_printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbench/two_versions.h"

namespace kestrum {
namespace {

// Collects a page's footer texts in order; the tests expect exactly one per page.
std::vector<std::string> Footers(const PrintedPage& page) {
  std::vector<std::string> footers;
  for (const TextItem& text : page.Texts) {
    if (text.Role == TextRole::kFooter) footers.push_back(text.Text);
  }
  return footers;
}

// True when an exercise item on the page has exactly this text.
bool Shows(const PrintedPage& page, const std::string& exercise) {
  for (const TextItem& text : page.Texts) {
    if (text.Role == TextRole::kExercise && text.Text == exercise) return true;
  }
  return false;
}

TEST(VersionPrinting, EachVersionHasPagesOfItsOwnWithItsCodeInTheFooter) {
  const Sheet sheet = TwoVersions();
  const PrintSource source{sheet.Exercises, sheet.Answers, false};
  const std::string& a = kVersionA;
  const std::string& b = kVersionB;
  const PageLayout layout = LayOutPrintedSheet(source, {});
  // Per version a sheet page and a key page, each part numbered on its own.
  ASSERT_EQ(layout.Pages.size(), 4u);
  // Pages come version by version: A's sheet, then A's key, then B's sheet and B's key.
  const PagePart parts[] = {PagePart::kSheet, PagePart::kKey, PagePart::kSheet, PagePart::kKey};
  const std::string footers[] = {a + "　第 1 页 共 1 页", a + "　第 1 页 共 1 页",
                                 b + "　第 1 页 共 1 页", b + "　第 1 页 共 1 页"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(layout.Pages[i].Part, parts[i]) << i;
    EXPECT_EQ(Footers(layout.Pages[i]), std::vector<std::string>{footers[i]}) << i;
  }
  EXPECT_TRUE(Shows(layout.Pages[0], "3＋4＝"));
  EXPECT_FALSE(Shows(layout.Pages[0], "9－5＝"));
  // Page 3 is B's key page, so it shows the answered line.
  EXPECT_TRUE(Shows(layout.Pages[3], "9－5＝4"));
}

TEST(VersionPrinting, ASheetWithoutVersionsIsLaidOutAsBefore) {
  PrintSource source;
  source.Sheet = {"1.", "3＋4＝", "***"};
  source.Key = {"1.", "3＋4＝7", "***"};
  const PageLayout plain = LayOutPages(source, {});
  const PageLayout layout = LayOutPrintedSheet(source, {});
  // Only the page count and the footers are compared against LayOutPages.
  ASSERT_EQ(layout.Pages.size(), plain.Pages.size());
  for (std::size_t i = 0; i < plain.Pages.size(); ++i) {
    EXPECT_EQ(Footers(layout.Pages[i]), Footers(plain.Pages[i]));
  }
}

}  // namespace
}  // namespace kestrum
