/*
 * Rewrites text from left to right. At each position, the first table entry that the remaining
 * text starts with is replaced by its one ASCII character; otherwise one byte is copied unchanged,
 * so characters outside the table pass through byte by byte.
 */
#include "workbench/half_width.h"

#include <algorithm>
#include <iterator>

namespace kestrum {
namespace {

struct Replacement {
  std::string_view From;
  char To;
};

constexpr Replacement kReplacements[] = {
    {"０", '0'}, {"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'}, {"５", '5'}, {"６", '6'},
    {"７", '7'}, {"８", '8'}, {"９", '9'}, {"＋", '+'}, {"－", '-'}, {"−", '-'},  {"×", '*'},
    {"÷", '/'},  {"（", '('}, {"）", ')'}, {"．", '.'}, {"／", '/'}, {"　", ' '},
};

// Only the four signs the sheet writes are searched for; their ASCII and other forms are not.
constexpr std::string_view kSheetSigns[] = {"＋", "－", "×", "÷"};

}  // namespace

std::string ToHalfWidth(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) {
    const auto match = std::find_if(std::begin(kReplacements), std::end(kReplacements),
                                    [&](const Replacement& r) { return text.starts_with(r.From); });
    if (match == std::end(kReplacements)) {
      result += text.front();
      text.remove_prefix(1);
    } else {
      result += match->To;
      text.remove_prefix(match->From.size());
    }
  }
  return result;
}

bool HasSheetOperationSign(std::string_view text) {
  return std::any_of(std::begin(kSheetSigns), std::end(kSheetSigns), [&](std::string_view sign) {
    return text.find(sign) != std::string_view::npos;
  });
}

}  // namespace kestrum
