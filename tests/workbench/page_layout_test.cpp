#include "workbench/page_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "workbench/text_width.h"

namespace kestrum {
namespace {

using Lines = std::vector<std::string>;

// GCC 12 warns wrongly about "(" + std::string; appending builds the same texts.
std::string Concat(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) text.append(part);
  return text;
}

// A block "N." of `count` copies of `exercise`, each followed by `answer`.
Lines Block(int number, const std::string& exercise, int count, const std::string& answer = "") {
  Lines lines = {Concat({std::to_string(number), "."})};
  for (int i = 0; i < count; ++i) lines.push_back(exercise + answer);
  lines.push_back("***");
  return lines;
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<const TextItem*> ItemsOf(const PrintedPage& page, TextRole role) {
  std::vector<const TextItem*> items;
  for (const TextItem& item : page.Texts) {
    if (item.Role == role) items.push_back(&item);
  }
  return items;
}

// The items of `role` over all pages of `part`, in reading order: page, row, column.
std::vector<const TextItem*> InReadingOrder(const PageLayout& layout, PagePart part,
                                            TextRole role) {
  std::vector<const TextItem*> all;
  for (const PrintedPage& page : layout.Pages) {
    if (page.Part != part) continue;
    std::vector<const TextItem*> items = ItemsOf(page, role);
    std::stable_sort(items.begin(), items.end(), [](const TextItem* a, const TextItem* b) {
      return a->Y != b->Y ? a->Y < b->Y : a->X < b->X;
    });
    all.insert(all.end(), items.begin(), items.end());
  }
  return all;
}

int PagesOf(const PageLayout& layout, PagePart part) {
  return static_cast<int>(
      std::count_if(layout.Pages.begin(), layout.Pages.end(),
                    [part](const PrintedPage& page) { return page.Part == part; }));
}

// Expected column counts worked out by hand from the font's advances (digits 0.555 em,
// "." 0.278, "(" and ")" 0.338, "/" 0.392, "+" 0.555, Chinese and full-width signs 1 em; 1 pt is
// 25.4/72 mm) and a content width of 180 mm. A column needs the number "(25)" at 12 pt with a
// 1.5 mm gap (9.06 mm), the exercise at 14 pt, the writing room and a 2 mm gutter.
TEST(PageLayoutTest, ColumnsFollowTheWidestExercise) {
  struct Row {
    const char* Exercise;
    int Chosen;
    int Columns;
  };
  const Row rows[] = {
      // 9.06 + 23.58 + 18 + 2 = 52.6 mm: three columns of 60 mm, not four of 45.
      {"999＋99＝", 0, 3},
      // 9.06 + 15.36 + 18 + 2 = 44.4 mm: four columns, the most chosen without the user.
      {"9＋9＝", 0, 4},
      // 9.06 + 29.07 + 18 + 2 = 58.1 mm: three.
      {"10.00×1.0＝", 0, 3},
      // 9.06 + 39.6 + 28 + 2 = 78.7 mm: two columns of 90 mm.
      {"(4+24/62)÷(1/5)＝", 0, 2},
      // Chosen: five columns of 36 mm hold 9.06 + 23.58 + 2 mm, leaving less room to write.
      {"999＋99＝", 5, 5},
      {"999＋99＝", 1, 1},
      // Five or four columns cannot hold 9.06 + 39.6 + 2 mm at all; three can.
      {"(4+24/62)÷(1/5)＝", 5, 3},
  };
  for (const Row& row : rows) {
    PrintOptions options;
    options.Columns = row.Chosen;
    const PageLayout layout = LayOutPages({Block(1, row.Exercise, 25), {}, false}, options);
    EXPECT_EQ(layout.SheetColumns, std::vector<int>{row.Columns})
        << row.Exercise << " chosen " << row.Chosen;
  }
}

TEST(PageLayoutTest, ExercisesAreNumberedInReadingOrderAcrossBlocksAndPages) {
  // Three blocks of different types, 100 exercises in all, so the sheet runs over pages.
  const Lines sheet =
      Join({Block(1, "37×5＝", 40), Block(2, "1.25＋0.5＝", 40), Block(3, "(1+1/2)＋(3/4)＝", 20)});
  const PageLayout layout = LayOutPages({sheet, {}, false}, {});
  EXPECT_EQ(layout.Title, "四则运算练习");
  // Each block has the columns of its own type (see ColumnsFollowTheWidestExercise).
  EXPECT_EQ(layout.SheetColumns, (std::vector<int>{3, 3, 2}));
  EXPECT_GT(PagesOf(layout, PagePart::kSheet), 1);

  const std::vector<const TextItem*> numbers =
      InReadingOrder(layout, PagePart::kSheet, TextRole::kNumber);
  const std::vector<const TextItem*> exercises =
      InReadingOrder(layout, PagePart::kSheet, TextRole::kExercise);
  ASSERT_EQ(numbers.size(), 100u);
  ASSERT_EQ(exercises.size(), 100u);
  Lines expected;
  for (const std::string& line : sheet) {
    if (line.find("＝") != std::string::npos) expected.push_back(line);
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(numbers[i]->Text, Concat({"(", std::to_string(i + 1), ")"}));
    EXPECT_EQ(exercises[i]->Text, expected[i]) << i;
    EXPECT_GE(exercises[i]->PointSize, 14);
    EXPECT_GE(exercises[i]->Height, 10);
  }
  Lines headings;
  for (const TextItem* item : InReadingOrder(layout, PagePart::kSheet, TextRole::kBlockHeading)) {
    headings.push_back(item->Text);
  }
  EXPECT_EQ(headings, (Lines{"第 1 组", "第 2 组", "第 3 组"}));
}

TEST(PageLayoutTest, RowsStayWholeOnTheirPagesAndHeadingsStayWithTheirRows) {
  const Lines sheet = Join({Block(1, "999＋99＝", 55), Block(2, "999＋99＝", 45)});
  const PageLayout layout = LayOutPages({sheet, sheet, false}, {});
  for (const PrintedPage& page : layout.Pages) {
    double footerTop = 297;
    for (const TextItem* footer : ItemsOf(page, TextRole::kFooter)) footerTop = footer->Y;
    double lowestRow = 0;
    for (const TextItem* item : ItemsOf(page, TextRole::kExercise)) {
      EXPECT_GE(item->Y, 15);
      EXPECT_LE(item->Y + item->Height, footerTop);
      EXPECT_LE(item->X + item->Width, 195);
      lowestRow = std::max(lowestRow, item->Y);
    }
    for (const TextItem* heading : ItemsOf(page, TextRole::kBlockHeading)) {
      EXPECT_LT(heading->Y, lowestRow) << "a heading ends its page: " << heading->Text;
    }
    // Each row's number sits at the same height as an exercise of the row.
    for (const TextItem* number : ItemsOf(page, TextRole::kNumber)) {
      const std::vector<const TextItem*> exercises = ItemsOf(page, TextRole::kExercise);
      EXPECT_TRUE(std::any_of(exercises.begin(), exercises.end(),
                              [number](const TextItem* e) { return e->Y == number->Y; }));
    }
  }
}

TEST(PageLayoutTest, TheKeyStartsOnAPageOfItsOwnWithTitleAndAnswers) {
  const Lines sheet = Block(1, "37×5＝", 7);
  const Lines key = Block(1, "37×5＝", 7, "185");
  const PageLayout layout = LayOutPages({sheet, key, false}, {});
  ASSERT_EQ(layout.Pages.size(), 2u);
  EXPECT_EQ(layout.Pages[0].Part, PagePart::kSheet);
  EXPECT_EQ(layout.Pages[1].Part, PagePart::kKey);
  const std::vector<const TextItem*> keyHeading = ItemsOf(layout.Pages[1], TextRole::kKeyHeading);
  ASSERT_EQ(keyHeading.size(), 1u);
  EXPECT_EQ(keyHeading[0]->Text, "答案");
  EXPECT_EQ(ItemsOf(layout.Pages[1], TextRole::kTitle)[0]->Text, "整数四则运算练习");
  EXPECT_TRUE(ItemsOf(layout.Pages[1], TextRole::kHeaderField).empty());
  const std::vector<const TextItem*> answered =
      InReadingOrder(layout, PagePart::kKey, TextRole::kExercise);
  ASSERT_EQ(answered.size(), 7u);
  EXPECT_EQ(answered[6]->Text, "37×5＝185");
  EXPECT_EQ(InReadingOrder(layout, PagePart::kKey, TextRole::kNumber)[6]->Text, "(7)");

  Lines fields;
  for (const TextItem* item : ItemsOf(layout.Pages[0], TextRole::kHeaderField)) {
    fields.push_back(item->Text);
  }
  EXPECT_EQ(fields, (Lines{"姓名：", "班级：", "日期：", "用时：", "得分："}));
  EXPECT_EQ(layout.Pages[0].Rules.size(), 5u);
}

TEST(PageLayoutTest, PageCountsAndFootersForOneAndAHundredExercises) {
  struct Row {
    int Count;
    int SheetPages;
    int KeyPages;
  };
  // 100 whole-number exercises in 3 columns are 34 rows of 12 mm. The first page has room for 19
  // below the title (11 mm), the header line (10 + 3 mm) and the heading (9 mm), from 15 mm down
  // to 282 mm; the rest go to a second page.
  const Row rows[] = {{1, 1, 1}, {57, 1, 1}, {58, 2, 2}, {100, 2, 2}};
  for (const Row& row : rows) {
    const PageLayout layout = LayOutPages(
        {Block(1, "999＋99＝", row.Count), Block(1, "999＋99＝", row.Count, "1098"), false}, {});
    EXPECT_EQ(PagesOf(layout, PagePart::kSheet), row.SheetPages) << row.Count;
    EXPECT_EQ(PagesOf(layout, PagePart::kKey), row.KeyPages) << row.Count;
    EXPECT_EQ(layout.KeyColumns, std::vector<int>{3}) << row.Count;
    Lines footers;
    for (const PrintedPage& page : layout.Pages)
      footers.push_back(ItemsOf(page, TextRole::kFooter)[0]->Text);
    Lines expected;
    for (int i = 1; i <= row.SheetPages; ++i) {
      expected.push_back(
          Concat({"第 ", std::to_string(i), " 页 共 ", std::to_string(row.SheetPages), " 页"}));
    }
    for (int i = 1; i <= row.KeyPages; ++i) {
      expected.push_back(
          Concat({"第 ", std::to_string(i), " 页 共 ", std::to_string(row.KeyPages), " 页"}));
    }
    EXPECT_EQ(footers, expected) << row.Count;
  }
}

TEST(PageLayoutTest, PageSelectionAndSolvedSheets) {
  const Lines sheet = Block(1, "37×5＝", 3);
  const Lines key = Block(1, "37×5＝", 3, "185");
  struct Row {
    PageSelection Pages;
    bool Solved;
    std::vector<PagePart> Parts;
  };
  const Row rows[] = {
      {PageSelection::kSheetAndKey, false, {PagePart::kSheet, PagePart::kKey}},
      {PageSelection::kSheetOnly, false, {PagePart::kSheet}},
      {PageSelection::kKeyOnly, false, {PagePart::kKey}},
      // A solved sheet is one list of answered exercises, whatever was asked.
      {PageSelection::kSheetAndKey, true, {PagePart::kSheet}},
      {PageSelection::kKeyOnly, true, {PagePart::kSheet}},
  };
  for (const Row& row : rows) {
    PrintOptions options;
    options.Pages = row.Pages;
    const PageLayout layout = LayOutPages({row.Solved ? key : sheet, key, row.Solved}, options);
    std::vector<PagePart> parts;
    for (const PrintedPage& page : layout.Pages) parts.push_back(page.Part);
    EXPECT_EQ(parts, row.Parts) << static_cast<int>(row.Pages) << " solved " << row.Solved;
  }
}

TEST(PageLayoutTest, NothingToPrintGivesNoPages) {
  EXPECT_TRUE(LayOutPages({{"1.", "***", "说明"}, {}, false}, {}).Pages.empty());
  PrintOptions keyOnly;
  keyOnly.Pages = PageSelection::kKeyOnly;
  EXPECT_TRUE(LayOutPages({Block(1, "3＋4＝", 2), {}, false}, keyOnly).Pages.empty());
}

TEST(PageLayoutTest, ALongTitleWrapsWithinTheMarginsOnEveryPart) {
  std::string title;
  for (int i = 0; i < 60; ++i) title += "练";
  PrintOptions options;
  options.Title = title;
  const PageLayout layout =
      LayOutPages({Block(1, "3＋4＝", 2), Block(1, "3＋4＝", 2, "7"), false}, options);
  ASSERT_EQ(layout.Pages.size(), 2u);
  for (const PrintedPage& page : layout.Pages) {
    std::string joined;
    double below = 0;
    for (const TextItem* line : ItemsOf(page, TextRole::kTitle)) {
      joined += line->Text;
      // 20 pt is 7.06 mm an em: 25 characters fit 180 mm.
      EXPECT_LE(TextWidthMm(line->Text, line->PointSize), 180);
      EXPECT_GE(line->Y, below);
      below = line->Y + line->Height;
    }
    EXPECT_EQ(ItemsOf(page, TextRole::kTitle).size(), 3u);
    EXPECT_EQ(joined, title);
    for (const TextItem* item : ItemsOf(page, TextRole::kExercise)) EXPECT_GE(item->Y, below);
  }
}

TEST(PageLayoutTest, ALineWiderThanTheRowIsSetSmallerToStayOnThePage) {
  const std::string typed(200, '7');
  const PageLayout layout = LayOutPages({{typed + "＝"}, {}, false}, {});
  const TextItem* item = ItemsOf(layout.Pages[0], TextRole::kExercise)[0];
  EXPECT_EQ(layout.SheetColumns, std::vector<int>{1});
  EXPECT_LT(item->PointSize, 14);
  EXPECT_LE(TextWidthMm(item->Text, item->PointSize), item->Width + 1e-9);
}

}  // namespace
}  // namespace kestrum
