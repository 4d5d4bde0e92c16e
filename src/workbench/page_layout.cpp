#include "workbench/page_layout.h"

#include <algorithm>
#include <string_view>

#include "workbench/printed_sheet.h"
#include "workbench/text_width.h"

namespace kestrum {
namespace {

constexpr double kMarginMm = 15;
constexpr double kTitlePointSize = 20;
constexpr double kTitleLineMm = 11;
constexpr double kHeaderPointSize = 12;
constexpr double kHeaderLineMm = 10;
constexpr double kKeyHeadingPointSize = 16;
constexpr double kAfterHeaderMm = 3;
constexpr double kBlockHeadingMm = 9;
constexpr double kAfterBlockMm = 3;
constexpr double kNumberPointSize = 12;
constexpr double kNumberGapMm = 1.5;   // between a number and its exercise
constexpr double kGutterMm = 2;        // after the writing room, before the next column
constexpr double kAnsweredRoomMm = 2;  // after an exercise printed with its answer
constexpr double kFooterPointSize = 10;
constexpr double kFooterTopMm = 284;
constexpr double kFooterMm = 6;
constexpr int kMostAutomaticColumns = 4;

// The fields of the header line and the share of the line each one takes.
struct HeaderField {
  const char* Label;
  double WidthMm;
};

constexpr HeaderField kHeaderFields[] = {
    {"姓名：", 44}, {"班级：", 36}, {"日期：", 40}, {"用时：", 30}, {"得分：", 30},
};

struct Geometry {
  double Left = kMarginMm;
  double Top = kMarginMm;
  double Width = 0;
  double Bottom = 0;
};

// One part of the print (sheet or key) before it is laid out.
struct Part {
  PagePart Kind;
  std::vector<PrintedBlock> Blocks;
  std::vector<int> Columns;  // per block
  double LabelWidth;         // the widest number with its gap
};

int CountExercises(const std::vector<PrintedBlock>& blocks) {
  int count = 0;
  for (const PrintedBlock& block : blocks) count += static_cast<int>(block.Exercises.size());
  return count;
}

double WidestExercise(const PrintedBlock& block) {
  double widest = 0;
  for (const std::string& line : block.Exercises) {
    widest = std::max(widest, TextWidthMm(line, kExercisePointSize));
  }
  return widest;
}

std::string NumberText(int number) {
  std::string text("(");
  return text.append(std::to_string(number)).append(")");
}

double LabelWidth(const std::vector<PrintedBlock>& blocks) {
  return TextWidthMm(NumberText(std::max(1, CountExercises(blocks))), kNumberPointSize) +
         kNumberGapMm;
}

// The most columns, from `upper` down to 1, that give each exercise of the block `room` after it.
int FittingColumns(const PrintedBlock& block, double labelWidth, double contentWidth, double room,
                   int upper) {
  const double needed = labelWidth + WidestExercise(block) + room + kGutterMm;
  int columns = upper;
  while (columns > 1 && needed > contentWidth / columns) --columns;
  return columns;
}

// The columns of each block: a chosen number as far as the exercises fit, otherwise as many as
// leave writing room for the block's type, at most four.
std::vector<int> ChooseColumns(const std::vector<PrintedBlock>& blocks, bool answered, int chosen,
                               double contentWidth) {
  const double labelWidth = LabelWidth(blocks);
  std::vector<int> columns;
  for (const PrintedBlock& block : blocks) {
    double room = kAnsweredRoomMm;
    int upper = std::min(chosen, kMostColumns);
    if (chosen == 0) {
      upper = kMostAutomaticColumns;
      if (!answered) {
        room =
            SheetTypeOf({block}) == PrintedType::kFraction ? kFractionAnswerRoomMm : kAnswerRoomMm;
      }
    } else {
      room = 0;
    }
    columns.push_back(FittingColumns(block, labelWidth, contentWidth, room, upper));
  }
  return columns;
}

// The key's blocks take the columns of the sheet's blocks, or fewer when the answered lines need
// them; a key block without a sheet block is laid out on its own.
std::vector<int> KeyColumns(const std::vector<PrintedBlock>& key, const std::vector<int>& sheet,
                            int chosen, double contentWidth) {
  const std::vector<int> own = ChooseColumns(key, false, chosen, contentWidth);
  const double labelWidth = LabelWidth(key);
  std::vector<int> columns;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const int upper = i < sheet.size() ? sheet[i] : own[i];
    columns.push_back(FittingColumns(key[i], labelWidth, contentWidth, kAnsweredRoomMm, upper));
  }
  return columns;
}

// Splits `text` into lines no wider than `width` at `pointSize`.
std::vector<std::string> WrapText(std::string_view text, double pointSize, double width) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t length = FittingPrefix(text, pointSize, width);
    lines.emplace_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

class PartWriter {
 public:
  PartWriter(PageLayout& layout, const Geometry& geometry) : layout_(layout), geometry_(geometry) {}

  void Write(const Part& part) {
    firstPage_ = layout_.Pages.size();
    StartPage(part.Kind, true);
    int number = 1;
    for (std::size_t b = 0; b < part.Blocks.size(); ++b) {
      const PrintedBlock& block = part.Blocks[b];
      const auto columns = static_cast<std::size_t>(part.Columns[b]);
      const double pitch = geometry_.Width / static_cast<double>(columns);
      const std::size_t count = block.Exercises.size();
      for (std::size_t first = 0; first < count; first += columns) {
        const bool headed = first == 0 && !block.Heading.empty();
        if (y_ + (headed ? kBlockHeadingMm : 0) + kRowPitchMm > geometry_.Bottom) {
          StartPage(part.Kind, false);
        }
        if (headed) {
          Add({TextRole::kBlockHeading, block.Heading, geometry_.Left, y_, geometry_.Width,
               kBlockHeadingMm, kExercisePointSize, true, TextAlign::kLeft});
          y_ += kBlockHeadingMm;
        }
        const std::size_t last = std::min(count, first + columns);
        for (std::size_t i = first; i < last; ++i) {
          const double x = geometry_.Left + static_cast<double>(i - first) * pitch;
          AddExercise(number++, block.Exercises[i], x, pitch, part.LabelWidth);
        }
        y_ += kRowPitchMm;
      }
      y_ += kAfterBlockMm;
    }
    AddFooters();
  }

 private:
  void Add(TextItem item) { layout_.Pages.back().Texts.push_back(std::move(item)); }

  void StartPage(PagePart kind, bool opening) {
    layout_.Pages.push_back(PrintedPage{kind, {}, {}});
    y_ = geometry_.Top;
    if (!opening) return;
    for (std::string& line : WrapText(layout_.Title, kTitlePointSize, geometry_.Width)) {
      Add({TextRole::kTitle, std::move(line), geometry_.Left, y_, geometry_.Width, kTitleLineMm,
           kTitlePointSize, true, TextAlign::kCentre});
      y_ += kTitleLineMm;
    }
    if (kind == PagePart::kKey) {
      Add({TextRole::kKeyHeading, "答案", geometry_.Left, y_, geometry_.Width, kHeaderLineMm,
           kKeyHeadingPointSize, true, TextAlign::kCentre});
    } else {
      AddHeaderFields();
    }
    y_ += kHeaderLineMm + kAfterHeaderMm;
  }

  // Each field: its label, then a line to write on up to the next field.
  void AddHeaderFields() {
    double x = geometry_.Left;
    const double baseline = y_ + kHeaderLineMm * 0.75;
    for (const HeaderField& field : kHeaderFields) {
      const double labelWidth = TextWidthMm(field.Label, kHeaderPointSize);
      Add({TextRole::kHeaderField, field.Label, x, y_, labelWidth, kHeaderLineMm, kHeaderPointSize,
           false, TextAlign::kLeft});
      layout_.Pages.back().Rules.push_back(
          {x + labelWidth, baseline, x + field.WidthMm - 3, baseline});
      x += field.WidthMm;
    }
  }

  void AddExercise(int number, const std::string& line, double x, double pitch, double labelWidth) {
    Add({TextRole::kNumber, NumberText(number), x, y_, labelWidth - kNumberGapMm, kRowPitchMm,
         kNumberPointSize, false, TextAlign::kRight});
    const double width = pitch - labelWidth - kGutterMm;
    // Only a typed line longer than a whole row is set smaller, so that it stays on the page.
    const double natural = TextWidthMm(line, kExercisePointSize);
    const double size = natural > width ? kExercisePointSize * width / natural : kExercisePointSize;
    Add({TextRole::kExercise, line, x + labelWidth, y_, width, kRowPitchMm, size, false,
         TextAlign::kLeft});
  }

  void AddFooters() {
    const std::size_t count = layout_.Pages.size() - firstPage_;
    for (std::size_t i = 0; i < count; ++i) {
      std::string text("第 ");
      text.append(std::to_string(i + 1))
          .append(" 页 共 ")
          .append(std::to_string(count))
          .append(" 页");
      layout_.Pages[firstPage_ + i].Texts.push_back({TextRole::kFooter, text, geometry_.Left,
                                                     kFooterTopMm, geometry_.Width, kFooterMm,
                                                     kFooterPointSize, false, TextAlign::kCentre});
    }
  }

  PageLayout& layout_;
  Geometry geometry_;
  std::size_t firstPage_ = 0;
  double y_ = 0;
};

}  // namespace

PageLayout LayOutPages(const PrintSource& source, const PrintOptions& options) {
  PageLayout layout;
  Geometry geometry;
  geometry.Width = layout.WidthMm - 2 * kMarginMm;
  geometry.Bottom = kFooterTopMm - 2;

  std::vector<PrintedBlock> sheet = ReadPrintedBlocks(source.Sheet);
  std::vector<PrintedBlock> key =
      source.Solved ? std::vector<PrintedBlock>{} : ReadPrintedBlocks(source.Key);
  layout.Title = options.Title.empty() ? DefaultTitle(SheetTypeOf(sheet.empty() ? key : sheet))
                                       : options.Title;

  const bool wantsSheet = source.Solved || options.Pages != PageSelection::kKeyOnly;
  const bool wantsKey = !source.Solved && options.Pages != PageSelection::kSheetOnly;
  const std::vector<int> sheetColumns =
      ChooseColumns(sheet, source.Solved, options.Columns, geometry.Width);

  PartWriter writer(layout, geometry);
  if (wantsSheet && !sheet.empty()) {
    layout.SheetColumns = sheetColumns;
    writer.Write({PagePart::kSheet, sheet, sheetColumns, LabelWidth(sheet)});
  }
  if (wantsKey && !key.empty()) {
    layout.KeyColumns = KeyColumns(key, sheetColumns, options.Columns, geometry.Width);
    writer.Write({PagePart::kKey, key, layout.KeyColumns, LabelWidth(key)});
  }
  return layout;
}

}  // namespace kestrum
