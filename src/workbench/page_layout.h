// The printed sheet as a model: A4 pages holding text items and rules at places in millimetres,
// measured from the top left corner of the page. A thin painter draws it on a PDF file or a
// printer; the tests check it without painting.
//
// The exercise sheet's first page opens with the title and a line of fields to fill in by hand
// (姓名、班级、日期、用时、得分); the answer key starts on a page of its own with the same title
// and "答案". Each block of exercises starts under its heading; its exercises stand in columns,
// numbered (1), (2), ... in reading order across the whole part, with room after each "＝" to
// write the answer. Rows never split across pages, and a heading stays with the block's first
// row. Every page ends with "第 N 页 共 M 页", counted within its part.
#pragma once

#include <string>
#include <vector>

namespace kestrum {

// Which parts a print or PDF file holds.
enum class PageSelection { kSheetAndKey, kSheetOnly, kKeyOnly };

inline constexpr int kMostColumns = 5;

struct PrintOptions {
  std::string Title;  // empty: the title of the sheet's exercise type
  int Columns = 0;    // 0: as many as the widest exercise allows; otherwise 1 to kMostColumns
  PageSelection Pages = PageSelection::kSheetAndKey;
};

// What is printed: the exercise area's lines and the answer key's lines (UTF-8, block layout).
// A solved sheet is one list of answered exercises and gets no key pages.
struct PrintSource {
  std::vector<std::string> Sheet;
  std::vector<std::string> Key;
  bool Solved = false;
};

enum class TextRole {
  kTitle,
  kHeaderField,
  kKeyHeading,
  kBlockHeading,
  kNumber,
  kExercise,
  kFooter
};
enum class TextAlign { kLeft, kCentre, kRight };

// A text set in the box (X, Y, Width, Height), centred vertically.
struct TextItem {
  TextRole Role;
  std::string Text;
  double X;
  double Y;
  double Width;
  double Height;
  double PointSize;
  bool Bold;
  TextAlign Align;
};

// A straight line of hairline weight, such as the line to write a name on.
struct RuleItem {
  double X1;
  double Y1;
  double X2;
  double Y2;
};

enum class PagePart { kSheet, kKey };

struct PrintedPage {
  PagePart Part;
  std::vector<TextItem> Texts;
  std::vector<RuleItem> Rules;
};

struct PageLayout {
  double WidthMm = 210;
  double HeightMm = 297;
  std::string Title;
  std::vector<int> SheetColumns;  // the columns of each block of the sheet part, if laid out
  std::vector<int> KeyColumns;    // the columns of each block of the key part, if laid out
  std::vector<PrintedPage> Pages;
};

// The smallest room left after an exercise for a handwritten answer, in millimetres, and the
// space of a row, which fits a child's handwriting.
inline constexpr double kAnswerRoomMm = 18;
inline constexpr double kFractionAnswerRoomMm = 28;
inline constexpr double kRowPitchMm = 12;
inline constexpr double kExercisePointSize = 14;

// Lays out the parts `options` asks for. A part whose lines hold no exercise gets no pages, so a
// layout without pages has nothing to print. Without a choice of columns each block of the sheet
// takes as many as its widest exercise leaves writing room for, at most four; a chosen number
// stands unless an exercise would not fit a column at all. Each block of the key takes the
// columns of the sheet's block, or fewer when its answered lines need them.
PageLayout LayOutPages(const PrintSource& source, const PrintOptions& options);

}  // namespace kestrum
