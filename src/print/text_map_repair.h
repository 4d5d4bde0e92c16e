// Makes the text of a PDF written by Qt read back as the characters that were drawn.
//
// A PDF maps each embedded glyph back to a character through the font's ToUnicode map, which
// copying and searching use. Qt writes that map by taking, for each glyph, the lowest code point
// that the font maps to it. In Noto Sans CJK several common characters share their glyph with a
// radical of a lower code point (小 with ⼩ U+2F29, 日 with ⽇, 用 with ⽤, 页 with ⻚ U+2EDA), so
// their text would read back as those radicals. The repair rewrites such entries to the
// character that was drawn. Qt writes the map uncompressed with every code point as four hex
// digits, so the repair keeps every byte offset of the file.
#pragma once

#include <map>

#include <QByteArray>

#include "workbench/page_layout.h"

namespace kestrum {

// Code points that Qt's map would give in place of a character drawn in `layout` in the page
// font, each with the character drawn.
std::map<char16_t, char16_t> SharedGlyphFixes(const PageLayout& layout);

// Rewrites the target code points of every ToUnicode map in `pdf` through `fixes`.
void RepairTextMaps(QByteArray& pdf, const std::map<char16_t, char16_t>& fixes);

}  // namespace kestrum
