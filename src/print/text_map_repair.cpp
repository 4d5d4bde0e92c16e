/*
 * Builds a table from the code point Qt will name for a glyph to the character that was actually
 * drawn, and applies it to the bytes of a finished PDF. SharedGlyphFixes asks the page font for
 * the glyph of each drawn character and compares it with the lowest code point that reaches the
 * same glyph. RepairTextMaps then walks every bfrange section line by line and overwrites matching
 * target tokens in place, four hex digits for four.
 */
#include "print/text_map_repair.h"

#include <set>
#include <string_view>

#include <QHash>
#include <QList>
#include <QRawFont>

#include "print/page_font.h"

namespace kestrum {
namespace {

constexpr char16_t kFirstSurrogate = 0xD800;
constexpr char16_t kLastSurrogate = 0xDFFF;
constexpr int kHexDigits = 4;

// For each glyph of the font, the lowest code point of the Basic Multilingual Plane mapped to it,
// as Qt's map names it.
QHash<quint32, char16_t> LowestCodePoints(const QRawFont& font) {
  QString all;
  QList<char16_t> codePoints;
  // Code points rise from 1, so the first one that reaches a glyph is its lowest; surrogate halves
  // are left out as they are no characters on their own.
  for (char32_t c = 1; c <= 0xFFFF; ++c) {
    if (c >= kFirstSurrogate && c <= kLastSurrogate) continue;
    all.append(QChar(static_cast<char16_t>(c)));
    codePoints.append(static_cast<char16_t>(c));
  }
  const QList<quint32> glyphs = font.glyphIndexesForString(all);
  QHash<quint32, char16_t> lowest;
  for (qsizetype i = 0; i < glyphs.size() && i < codePoints.size(); ++i) {
    // Glyph 0 is the font's missing glyph, reached by every unmapped code point, so it gets no
    // entry.
    if (glyphs[i] != 0 && !lowest.contains(glyphs[i])) lowest.insert(glyphs[i], codePoints[i]);
  }
  return lowest;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The four-digit hex token at `at` ("<2F47>"), or -1.
int ReadToken(const QByteArray& pdf, qsizetype at) {
  // A token needs six bytes, "<", four hex digits and ">", all inside `pdf`: "<2F29>" gives
  // 0x2F29, "<2F2>" gives -1.
  if (at + kHexDigits + 1 >= pdf.size() || pdf[at] != '<' || pdf[at + kHexDigits + 1] != '>') {
    return -1;
  }
  int value = 0;
  for (int i = 1; i <= kHexDigits; ++i) {
    const int digit = HexValue(pdf[at + i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

void WriteToken(QByteArray& pdf, qsizetype at, char16_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = kHexDigits; i >= 1; --i) {
    // Digits are written from the last place backwards, so 0x5C0F fills the four places between
    // the brackets as "5C0F" and the brackets stay where they are.
    pdf[at + i] = kDigits[value % 16];
    value = static_cast<char16_t>(value / 16);
  }
}

// One line of a bfrange section: "<first> <last> <target>" or "<first> <last> [<t1> <t2> ]".
// The first two tokens are glyph numbers and stay.
void RepairLine(QByteArray& pdf, qsizetype begin, qsizetype end,
                const std::map<char16_t, char16_t>& fixes) {
  int tokens = 0;
  for (qsizetype at = begin; at < end; ++at) {
    const int value = ReadToken(pdf, at);
    if (value < 0) continue;
    // The first two tokens are the glyph range; each later one is a target, so "<0123> <0123>
    // <2F29>" becomes "<0123> <0123> <5C0F>" when the fixes map 0x2F29 to 0x5C0F.
    if (++tokens > 2) {
      const auto fix = fixes.find(static_cast<char16_t>(value));
      if (fix != fixes.end()) WriteToken(pdf, at, fix->second);
    }
    // Together with the loop's step this skips the whole six-byte token, so its digits are never
    // read as the start of another.
    at += kHexDigits + 1;
  }
}

}  // namespace

std::map<char16_t, char16_t> SharedGlyphFixes(const PageLayout& layout) {
  std::set<char16_t> drawn;
  for (const PrintedPage& page : layout.Pages) {
    for (const TextItem& item : page.Texts) {
      for (const QChar c : QString::fromStdString(item.Text)) drawn.insert(c.unicode());
    }
  }
  const QRawFont raw = QRawFont::fromFont(PageFont(kExercisePointSize, false));
  // The font's map does not change while the program runs.
  static const QHash<quint32, char16_t> lowest = LowestCodePoints(raw);
  std::map<char16_t, char16_t> fixes;
  for (const char16_t c : drawn) {
    const QList<quint32> glyph = raw.glyphIndexesForString(QString(QChar(c)));
    if (glyph.isEmpty()) continue;
    const char16_t named = lowest.value(glyph.front(), c);
    // When the lower code point is drawn as well, both characters share one glyph and one map
    // entry and no rewrite can suit both, so that glyph is left as Qt names it.
    if (named != c && !drawn.contains(named)) fixes[named] = c;
  }
  return fixes;
}

void RepairTextMaps(QByteArray& pdf, const std::map<char16_t, char16_t>& fixes) {
  if (fixes.empty()) return;
  static constexpr std::string_view kBegin = "beginbfrange\n";
  static constexpr std::string_view kEnd = "endbfrange";
  qsizetype section = pdf.indexOf(kBegin.data());
  while (section >= 0) {
    const qsizetype first = section + static_cast<qsizetype>(kBegin.size());
    const qsizetype last = pdf.indexOf(kEnd.data(), first);
    if (last < 0) return;
    for (qsizetype line = first; line < last;) {
      qsizetype lineEnd = pdf.indexOf('\n', line);
      // The last line of a section runs up to "endbfrange" when no newline comes before it.
      if (lineEnd < 0 || lineEnd > last) lineEnd = last;
      RepairLine(pdf, line, lineEnd, fixes);
      line = lineEnd + 1;
    }
    section = pdf.indexOf(kBegin.data(), last);
  }
}

}  // namespace kestrum
