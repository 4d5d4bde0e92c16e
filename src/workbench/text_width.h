// How wide a line of text is set in the printed page's font (Noto Sans CJK SC), without a font
// engine: the layout is computed before anything is painted. Every character outside ASCII
// (Chinese characters, "＝", "×", "……") is one em wide in that font; ASCII characters have the
// font's own proportional advances.
#pragma once

#include <string_view>

namespace kestrum {

inline constexpr double kMillimetresPerPoint = 25.4 / 72.0;

// The advance of the UTF-8 text `text` set at `pointSize`, in millimetres.
double TextWidthMm(std::string_view text, double pointSize);

// The length of the longest start of `text` (in bytes, ending between two characters) that is at
// most `widthMm` wide at `pointSize`; at least one character when the text is not empty.
std::size_t FittingPrefix(std::string_view text, double pointSize, double widthMm);

}  // namespace kestrum
