#include <array>
#include <charconv>
#include <cstdint>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"

namespace kestrum {
namespace {

// 1-based access that reads a NUL past either end, so scanners never leave the text.
char At(std::string_view text, int position) {
  if (position < 1 || static_cast<std::size_t>(position) > text.size()) return '\0';
  return text[position - 1];
}

// 10^0 to 10^27: every one of them is exact in an Extended.
constexpr std::array<Extended, 28> MakePowersOfTen() {
  std::array<Extended, 28> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}
constexpr std::array<Extended, 28> kPowersOfTen = MakePowersOfTen();

// Digits that always fit a signed 64-bit integer.
constexpr int kExactDigits = 18;

std::uint16_t ControlWord() {
  std::uint16_t control;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}

// The usual literal, digits with at most one "." between digits and an exponent of a few digits,
// with at most 18 significant digits and a power of ten up to 27: the significand and the power
// are both exact, so one multiplication or division under the default control word (64-bit
// precision, rounding to nearest) rounds the value correctly, as a full conversion would. False
// for any other literal.
bool ConvertShortNumber(std::string_view text, Extended& value) {
  constexpr std::uint16_t kDefaultControlWord = 0x037F;
  std::size_t i = 0;
  std::int64_t significand = 0;
  int significantDigits = 0;
  int exponent = 0;
  const auto readDigits = [&](bool fraction) {
    const std::size_t start = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      if (significantDigits > 0 || text[i] != '0') {
        // Past 18 digits the literal takes the full conversion; only the count goes on.
        if (significantDigits < kExactDigits) significand = significand * 10 + (text[i] - '0');
        ++significantDigits;
      }
      if (fraction) --exponent;
    }
    return i > start;
  };
  if (!readDigits(false)) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!readDigits(true)) return false;
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    int written = 0;
    for (; i < text.size() && IsDigit(text[i]) && i - start < 4; ++i) {
      written = written * 10 + (text[i] - '0');
    }
    if (i == start) return false;
    exponent += negative ? -written : written;
  }
  if (i != text.size() || significantDigits > kExactDigits) return false;
  if (significand == 0) {
    value = 0;
    return true;
  }
  if (exponent < -27 || exponent > 27 || ControlWord() != kDefaultControlWord) return false;
  const Extended exact = static_cast<Extended>(significand);
  value = exponent >= 0 ? exact * kPowersOfTen[exponent] : exact / kPowersOfTen[-exponent];
  return true;
}

// Decimal text with "." as the point, whatever the locale; false beyond the Extended range.
bool ConvertNumber(std::string_view digits, Extended& value) {
  if (ConvertShortNumber(digits, value)) return true;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size();
}

// The operators written with signs, by the function entries they name.
enum class Symbol : std::uint8_t {
  kMod, kMul, kAdd, kSub, kDiv, kDivE, kPower, kBracket,
  kEqual, kNotEqual, kLess, kLessEqual, kGreater, kGreaterEqual, kCount
};

constexpr std::array<std::string_view, static_cast<std::size_t>(Symbol::kCount)> kSymbolNames = {
    "@Mod", "@Mul", "@Add", "@Sub", "@Div", "@DivE", "@Power", "@Bracket",
    "@TCmSYS_BooleanEQ", "@TCmSYS_BooleanNE", "@TCmSYS_BooleanLT", "@TCmSYS_BooleanLE",
    "@TCmSYS_BooleanGT", "@TCmSYS_BooleanGE",
};

// The symbol of the one-character operators; kCount for any other character.
constexpr std::array<Symbol, 256> MakeSingleCharSymbols() {
  std::array<Symbol, 256> symbols{};
  symbols.fill(Symbol::kCount);
  symbols['%'] = Symbol::kMod;
  symbols['*'] = Symbol::kMul;
  symbols['+'] = Symbol::kAdd;
  symbols['-'] = Symbol::kSub;
  symbols['/'] = Symbol::kDiv;
  symbols['\\'] = Symbol::kDivE;
  symbols['^'] = Symbol::kPower;
  symbols['('] = Symbol::kBracket;
  symbols['='] = Symbol::kEqual;
  return symbols;
}

constexpr std::array<Symbol, 256> kSingleCharSymbols = MakeSingleCharSymbols();

// The built-in entries of the symbols, looked up once.
const std::array<std::int16_t, static_cast<std::size_t>(Symbol::kCount)>& SymbolEntries() {
  static const auto entries = [] {
    std::array<std::int16_t, static_cast<std::size_t>(Symbol::kCount)> found{};
    for (std::size_t i = 0; i < found.size(); ++i) {
      found[i] = static_cast<std::int16_t>(FunctionTable::FindBuiltIn(kSymbolNames[i]));
    }
    return found;
  }();
  return entries;
}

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

// The object's entry of a built-in one, as IndexOfFunction finds it.
static int ObjectEntry(const TCompile& compiler, int builtIn, std::string_view name) {
  if (!compiler.Functions.UsesBuiltIns()) return compiler.IndexOfFunction(name);
  return builtIn >= 0 && builtIn < compiler.FunctionCount ? builtIn : -1;
}

void TCompile::Tokenize(std::string_view input) {
  Tokens.clear();
  try {
    const TFunctionList* const builtIns = FunctionTable::BuiltIns();
    const auto addSymbol = [this, builtIns](Symbol symbol) {
      const int builtIn = SymbolEntries()[static_cast<std::size_t>(symbol)];
      const TFunctionList& entry = builtIns[builtIn];
      Tokens.push_back({TokenKind::kSymbol, static_cast<std::int16_t>(builtIn), entry.Emitter,
                        ObjectEntry(*this, builtIn, entry.Name), entry.Name});
    };
    const int length = static_cast<int>(input.size());
    int i = 1;
    while (i <= length && At(input, i) != '#') {
      const char c = At(input, i);
      if (c == '.' || IsDigit(c)) {
        const int end = ScanNumber(input, i);
        if (end == 0) {
          ErrorCode = kErrNumber;
          return;
        }
        Extended value = 0;
        if (!ConvertNumber(input.substr(i - 1, end - i + 1), value)) {
          ErrorCode = kErrCharacter;
          return;
        }
        Tokens.push_back({TokenKind::kConstant, -1, Operation::kNone, AddConstant(value), {}});
        i = end + 1;
      } else if (IsLetter(c) || c == '_') {
        const int end = ScanIdentifier(input, i);
        const std::string_view name = input.substr(i - 1, end - i + 1);
        const int builtIn = FunctionTable::FindBuiltIn(name);
        const int function = ObjectEntry(*this, builtIn, name);
        if (function >= 0) {
          const Operation operation = builtIn >= 0 ? builtIns[builtIn].Emitter : Operation::kNone;
          Tokens.push_back(
              {TokenKind::kFunction, static_cast<std::int16_t>(builtIn), operation, function, name});
          const bool ownsBracket = At(input, end + 1) == '(' && Functions[function].ArgCount == 1;
          i = ownsBracket ? end + 2 : end + 1;
        } else if (IsConstantName(name)) {
          // Only a source writes such a name; it would alias the slot of a numeric constant.
          ErrorCode = kErrIdentifier;
          return;
        } else {
          Tokens.push_back({TokenKind::kParameter, -1, Operation::kNone, SlotOfParam(name), {}});
          i = end + 1;
        }
      } else if (c == '<') {
        const char next = At(input, i + 1);
        if (next == '>' || next == '=') {
          addSymbol(next == '>' ? Symbol::kNotEqual : Symbol::kLessEqual);
          i += 2;
        } else {
          addSymbol(Symbol::kLess);
          ++i;
        }
      } else if (c == '>') {
        const bool orEqual = At(input, i + 1) == '=';
        addSymbol(orEqual ? Symbol::kGreaterEqual : Symbol::kGreater);
        i += orEqual ? 2 : 1;
      } else if (c == ')') {
        Tokens.push_back({TokenKind::kClose, -1, Operation::kNone, -1, {}});
        ++i;
      } else {
        const Symbol symbol = kSingleCharSymbols[static_cast<unsigned char>(c)];
        if (symbol == Symbol::kCount) {
          ErrorCode = kErrCharacter;
          return;
        }
        addSymbol(symbol);
        ++i;
      }
    }
    Tokens.push_back({TokenKind::kEnd, -1, Operation::kNone, -1, {}});
  } catch (...) {
    ErrorCode = kErrCharacter;
  }
}

std::string TCompile::TokenText() const {
  std::string text;
  for (const Token& token : Tokens) {
    switch (token.kind) {
      case TokenKind::kParameter:
      case TokenKind::kConstant:
        text += ParamName(token.index);
        break;
      case TokenKind::kFunction:
        text += '@';
        for (const char c : token.name) text += UpperChar(c);
        break;
      case TokenKind::kSymbol:
        text += token.name;
        break;
      case TokenKind::kClose:
        text += "@)";
        break;
      case TokenKind::kEnd:
        break;
    }
  }
  text += "#######";
  return text;
}

}  // namespace kestrum
