#include "workbench/text_width.h"

#include <cstddef>

namespace kestrum {
namespace {

// Advances in ems of the ASCII characters the pages print; other ASCII characters take the
// widest Latin advance, so an estimate errs on the wide side.
struct Advance {
  char Character;
  double Ems;
};

constexpr Advance kAdvances[] = {
    {' ', 0.224}, {'(', 0.338}, {')', 0.338}, {'.', 0.278}, {'+', 0.555}, {'-', 0.347},
    {'/', 0.392}, {'*', 0.466}, {'=', 0.555}, {':', 0.278}, {',', 0.278}, {'_', 0.500},
};
constexpr double kDigitEms = 0.555;
constexpr double kOtherAsciiEms = 0.700;
constexpr double kWideEms = 1.0;

double AsciiEms(char c) {
  if (c >= '0' && c <= '9') return kDigitEms;
  for (const Advance& advance : kAdvances) {
    if (advance.Character == c) return advance.Ems;
  }
  return kOtherAsciiEms;
}

// The byte length of the UTF-8 character that starts with `lead`; 1 for a stray byte, so
// malformed text still advances.
std::size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

double CharacterEms(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  return lead < 0x80 ? AsciiEms(static_cast<char>(lead)) : kWideEms;
}

std::size_t NextCharacter(std::string_view text, std::size_t at) {
  const std::size_t next = at + CharacterLength(static_cast<unsigned char>(text[at]));
  return next < text.size() ? next : text.size();
}

}  // namespace

double TextWidthMm(std::string_view text, double pointSize) {
  double ems = 0;
  for (std::size_t at = 0; at < text.size(); at = NextCharacter(text, at)) {
    ems += CharacterEms(text, at);
  }
  return ems * pointSize * kMillimetresPerPoint;
}

std::size_t FittingPrefix(std::string_view text, double pointSize, double widthMm) {
  const double emMm = pointSize * kMillimetresPerPoint;
  double used = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const double next = used + CharacterEms(text, at) * emMm;
    if (next > widthMm && at > 0) break;
    used = next;
    at = NextCharacter(text, at);
  }
  return at;
}

}  // namespace kestrum
