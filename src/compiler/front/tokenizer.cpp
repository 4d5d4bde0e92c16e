#include <charconv>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"

namespace kestrum {
namespace {

// 1-based access that reads a NUL past either end, so scanners never leave the text.
char At(std::string_view text, int position) {
  if (position < 1 || static_cast<std::size_t>(position) > text.size()) return '\0';
  return text[position - 1];
}

// Decimal text with "." as the point, whatever the locale; false beyond the Extended range.
bool ConvertNumber(std::string_view digits, Extended& value) {
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size();
}

struct OperatorChar {
  char source;
  const char* token;
};

constexpr OperatorChar kOperatorChars[] = {
    {'%', "@Mod"}, {'*', "@Mul"}, {'+', "@Add"},   {'-', "@Sub"}, {'/', "@Div"},
    {'\\', "@DivE"}, {'^', "@Power"}, {'(', "@Bracket"}, {')', "@)"},
};

}  // namespace

int TCompile::ScanIdentifier(std::string_view text, int start) {
  const char first = At(text, start);
  if (!IsLetter(first) && first != '_') return 0;
  int end = start;
  while (IsNameChar(At(text, end + 1))) ++end;
  return end;
}

// digits ["." digits*] | "." digits+, then optionally ("E"|"e") ["+"|"-"] digits+
int TCompile::ScanNumber(std::string_view text, int start) {
  int p = start;
  int mantissaDigits = 0;
  while (IsDigit(At(text, p))) ++p, ++mantissaDigits;
  if (At(text, p) == '.') {
    ++p;
    while (IsDigit(At(text, p))) ++p, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0;
  if (At(text, p) == 'E' || At(text, p) == 'e') {
    ++p;
    if (At(text, p) == '+' || At(text, p) == '-') ++p;
    if (!IsDigit(At(text, p))) return 0;
    while (IsDigit(At(text, p))) ++p;
  }
  return p - 1;
}

int TCompile::ScanTokenName(std::string_view text, int start) {
  for (int p = start;; ++p) {
    const char c = At(text, p);
    if (c == '#' || c == '&' || c == '@') return p - 1;
    if (!IsNameChar(c) && c != '(' && c != ')') return 0;
  }
}

void TCompile::Tokenize(const std::string& input, std::string& output) {
  output.clear();
  try {
    const int length = static_cast<int>(input.size());
    int i = 1;
    while (ErrorCode == kErrNone && i <= length && At(input, i) != '#') {
      const char c = At(input, i);
      if (c == '.' || IsDigit(c)) {
        const int end = ScanNumber(input, i);
        if (end == 0) {
          ErrorCode = kErrNumber;
          return;
        }
        Extended value = 0;
        if (!ConvertNumber(std::string_view(input).substr(i - 1, end - i + 1), value)) {
          ErrorCode = kErrCharacter;
          return;
        }
        output += AddConstant(value);
        i = end + 1;
      } else if (IsLetter(c) || c == '_') {
        const int end = ScanIdentifier(input, i);
        const std::string_view name = std::string_view(input).substr(i - 1, end - i + 1);
        const int function = IndexOfFunction(name);
        if (function >= 0) {
          output += '@';
          output += name;
          const bool ownsBracket = At(input, end + 1) == '(' && Functions[function].ArgCount == 1;
          i = ownsBracket ? end + 2 : end + 1;
        } else if (IsConstantName(name)) {
          // Only a source writes such a name; it would alias the slot of a numeric constant.
          ErrorCode = kErrIdentifier;
          return;
        } else {
          AddParam(name);
          output += '&';
          output += name;
          i = end + 1;
        }
      } else if (c == '<') {
        const char next = At(input, i + 1);
        if (next == '>' || next == '=') {
          output += next == '>' ? "@TCmSYS_BooleanNE" : "@TCmSYS_BooleanLE";
          i += 2;
        } else {
          output += "@TCmSYS_BooleanLT";
          ++i;
        }
      } else if (c == '>') {
        const bool orEqual = At(input, i + 1) == '=';
        output += orEqual ? "@TCmSYS_BooleanGE" : "@TCmSYS_BooleanGT";
        i += orEqual ? 2 : 1;
      } else if (c == '=') {
        output += "@TCmSYS_BooleanEQ";
        ++i;
      } else {
        const OperatorChar* match = nullptr;
        for (const OperatorChar& op : kOperatorChars) {
          if (op.source == c) match = &op;
        }
        if (match == nullptr) {
          ErrorCode = kErrCharacter;
          return;
        }
        output += match->token;
        ++i;
      }
    }
  } catch (...) {
    ErrorCode = kErrCharacter;
  }
}

}  // namespace kestrum
