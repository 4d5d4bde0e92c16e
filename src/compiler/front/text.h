// Small text helpers shared by the compiler's passes. The compiler works on bytes: only the
// ASCII letters have a case, and every byte above 127 is an ordinary character.
#pragma once

#include <string>
#include <string_view>

namespace kestrum {

// Longer expression texts (error 7) and parameter lists (rejected) are refused. Every stage's work
// grows in proportion to the length; at this length the slowest texts known (integrals side by
// side) compile in about half a second.
inline constexpr std::size_t kMaxTextLength = std::size_t{1} << 20;

constexpr char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

inline std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperChar(c);
  return result;
}

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  }
  return true;
}

// `name` with `prefix` put in front unless it already starts with it.
inline std::string WithPrefix(std::string name, char prefix) {
  if (!name.empty() && name[0] == prefix) return name;
  std::string prefixed;
  prefixed.reserve(name.size() + 1);
  prefixed += prefix;
  prefixed += name;
  return prefixed;
}

}  // namespace kestrum
