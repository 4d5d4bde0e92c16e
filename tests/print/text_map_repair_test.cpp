#include "print/text_map_repair.h"

#include <gtest/gtest.h>

#include <map>

#include "print/pdf_file.h"

namespace kestrum {
namespace {

// Noto Sans CJK draws these characters with the glyph of a radical of a lower code point:
// ⼩ U+2F29 KANGXI RADICAL SMALL, ⽇ U+2F47 KANGXI RADICAL SUN, ⽤ U+2F64 KANGXI RADICAL USE and
// ⻚ U+2EDA CJK RADICAL C-SIMPLIFIED LEAF; and the space with the tab.
TEST(TextMapRepairTest, CharactersSharingARadicalsGlyphAreFound) {
  EnsureGuiApplication();
  PageLayout layout;
  layout.Pages.push_back({PagePart::kSheet,
                          {{TextRole::kTitle, "小数 日期 用时 第 1 页 答案 37×5＝", 0, 0, 10, 10,
                            14, false, TextAlign::kLeft}},
                          {}});
  const std::map<char16_t, char16_t> expected = {
      {0x0009, 0x0020}, {0x2EDA, 0x9875}, {0x2F29, 0x5C0F}, {0x2F47, 0x65E5}, {0x2F64, 0x7528}};
  EXPECT_EQ(SharedGlyphFixes(layout), expected);
}

TEST(TextMapRepairTest, OnlyTargetsInsideBfrangeSectionsAreRewrittenInPlace) {
  QByteArray pdf(
      "<2F29> outside\n"
      "3 beginbfrange\n"
      "<0000> <0000> <0000>\n"
      "<0001> <0001> <2F29>\n"
      "<0002> <0004> [<2F47> <6570> <2eda> ]\n"
      "<2F29> <2F29> <0041>\n"
      "endbfrange\n"
      "<2F47> outside\n");
  const qsizetype size = pdf.size();
  RepairTextMaps(pdf, {{0x2EDA, 0x9875}, {0x2F29, 0x5C0F}, {0x2F47, 0x65E5}});
  EXPECT_EQ(pdf.size(), size);
  EXPECT_EQ(pdf, QByteArray("<2F29> outside\n"
                            "3 beginbfrange\n"
                            "<0000> <0000> <0000>\n"
                            "<0001> <0001> <5C0F>\n"
                            "<0002> <0004> [<65E5> <6570> <9875> ]\n"
                            "<2F29> <2F29> <0041>\n"
                            "endbfrange\n"
                            "<2F47> outside\n"));
}

}  // namespace
}  // namespace kestrum
