#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"
#include "compiler/translate/operator_groups.h"
#include "compiler/translate/token_class.h"

namespace kestrum {
namespace {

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

// What the tokenizer reads at a character that starts a token.
enum class Lexeme : std::uint8_t {
  kInvalid,  // no token starts with it
  kNumber,   // a digit or "."
  kName,     // a letter or "_"
  kLess,     // "<", "<>" or "<="
  kGreater,  // ">" or ">="
  kClose,    // ")"
  kSymbol,   // an operator of one character
};

struct CharRule {
  Lexeme lexeme = Lexeme::kInvalid;
  Symbol symbol = Symbol::kCount;  // kSymbol: which one
};

constexpr std::array<CharRule, 256> MakeCharRules() {
  std::array<CharRule, 256> rules{};
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    if (IsDigit(ch) || ch == '.') rules[c].lexeme = Lexeme::kNumber;
    if (IsLetter(ch) || ch == '_') rules[c].lexeme = Lexeme::kName;
  }
  rules['<'].lexeme = Lexeme::kLess;
  rules['>'].lexeme = Lexeme::kGreater;
  rules[')'].lexeme = Lexeme::kClose;
  const std::pair<char, Symbol> singles[] = {
      {'%', Symbol::kMod},   {'*', Symbol::kMul},     {'+', Symbol::kAdd},
      {'-', Symbol::kSub},   {'/', Symbol::kDiv},     {'\\', Symbol::kDivE},
      {'^', Symbol::kPower}, {'(', Symbol::kBracket}, {'=', Symbol::kEqual},
  };
  for (const auto& [c, symbol] : singles) {
    rules[static_cast<unsigned char>(c)] = {Lexeme::kSymbol, symbol};
  }
  return rules;
}

constexpr std::array<CharRule, 256> kCharRules = MakeCharRules();

// A token of built-in entry `builtIn` (or -1) and object entry `index`, with its routine and class.
Token OperatorToken(TokenKind kind, int builtIn, int index, std::string_view name) {
  Token token{kind, TokenClass::kOpening, static_cast<std::int16_t>(builtIn), Operation::kNone,
              index, name};
  if (builtIn >= 0) {
    token.operation = FunctionTable::BuiltIns()[builtIn].Emitter;
    token.tokenClass = ClassOfOperator(GroupOfOperation(token.operation), token.operation);
  }
  return token;
}

// The tokens of the symbols, made once: each names its built-in entry; the object entry is
// filled in when one is read.
using SymbolTokens = std::array<Token, static_cast<std::size_t>(Symbol::kCount)>;
const SymbolTokens& SymbolTokensOnce() {
  static const SymbolTokens tokens = [] {
    SymbolTokens made{};
    for (std::size_t i = 0; i < made.size(); ++i) {
      const int builtIn = FunctionTable::FindBuiltIn(kSymbolNames[i]);
      const std::string_view name = FunctionTable::BuiltIns()[builtIn].Name;
      made[i] = OperatorToken(TokenKind::kSymbol, builtIn, -1, name);
    }
    return made;
  }();
  return tokens;
}

// The end of the name that starts at `p`.
const char* NameEnd(const char* p, const char* end) {
  while (p != end && IsNameChar(*p)) ++p;
  return p;
}

const char* DigitsEnd(const char* p, const char* end) {
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

// The end of the number that starts at `p`, or null when none does:
// digits ["." digits*] | "." digits+, then optionally ("E"|"e") ["+"|"-"] digits+
const char* NumberEnd(const char* p, const char* end) {
  const char* q = DigitsEnd(p, end);
  bool mantissa = q != p;
  if (q != end && *q == '.') {
    const char* fraction = DigitsEnd(q + 1, end);
    mantissa = mantissa || fraction != q + 1;
    q = fraction;
  }
  if (!mantissa) return nullptr;
  if (q != end && (*q == 'E' || *q == 'e')) {
    ++q;
    if (q != end && (*q == '+' || *q == '-')) ++q;
    const char* exponent = DigitsEnd(q, end);
    if (exponent == q) return nullptr;
    q = exponent;
  }
  return q;
}

// The object's entry of a built-in one, as IndexOfFunction finds it.
int ObjectEntry(const TCompile& compiler, int builtIn, std::string_view name) {
  if (!compiler.Functions.UsesBuiltIns()) return compiler.IndexOfFunction(name);
  return builtIn >= 0 && builtIn < compiler.FunctionCount ? builtIn : -1;
}

}  // namespace

int TCompile::ScanIdentifier(std::string_view text, int start) {
  if (start < 1 || static_cast<std::size_t>(start) > text.size()) return 0;
  const char first = text[start - 1];
  if (!IsLetter(first) && first != '_') return 0;
  return static_cast<int>(NameEnd(text.data() + start, text.data() + text.size()) - text.data());
}

int TCompile::ScanNumber(std::string_view text, int start) {
  if (start < 1 || static_cast<std::size_t>(start) > text.size()) return 0;
  const char* end = NumberEnd(text.data() + start - 1, text.data() + text.size());
  return end == nullptr ? 0 : static_cast<int>(end - text.data());
}

Token TCompile::FunctionToken(std::string_view name) const {
  const int builtIn = FunctionTable::FindBuiltIn(name);
  return OperatorToken(TokenKind::kFunction, builtIn, ObjectEntry(*this, builtIn, name), name);
}

void TCompile::Tokenize(std::string_view input) {
  Tokens.clear();
  try {
    const SymbolTokens& symbols = SymbolTokensOnce();
    const auto addSymbol = [this, &symbols](Symbol symbol) {
      Token token = symbols[static_cast<std::size_t>(symbol)];
      token.index = ObjectEntry(*this, token.builtIn, token.name);
      Tokens.push_back(token);
    };
    const char* p = input.data();
    const char* const end = p + input.size();
    while (p != end && *p != '#') {
      const CharRule rule = kCharRules[static_cast<unsigned char>(*p)];
      switch (rule.lexeme) {
        case Lexeme::kNumber: {
          const char* numberEnd = NumberEnd(p, end);
          if (numberEnd == nullptr) {
            ErrorCode = kErrNumber;
            return;
          }
          Extended value = 0;
          if (!ConvertNumber(std::string_view(p, static_cast<std::size_t>(numberEnd - p)), value)) {
            ErrorCode = kErrCharacter;
            return;
          }
          Tokens.push_back(Token::Operand(TokenKind::kConstant, AddConstant(value)));
          p = numberEnd;
          break;
        }
        case Lexeme::kName: {
          const char* nameEnd = NameEnd(p + 1, end);
          const std::string_view name(p, static_cast<std::size_t>(nameEnd - p));
          // FunctionToken's work, with the token made only for a function.
          const int builtIn = FunctionTable::FindBuiltIn(name);
          const int function = ObjectEntry(*this, builtIn, name);
          if (function >= 0) {
            Tokens.push_back(OperatorToken(TokenKind::kFunction, builtIn, function, name));
            const bool ownsBracket =
                nameEnd != end && *nameEnd == '(' && Functions[function].ArgCount == 1;
            p = ownsBracket ? nameEnd + 1 : nameEnd;
          } else if (IsConstantName(name)) {
            // Only a source writes such a name; it would alias the slot of a numeric constant.
            ErrorCode = kErrIdentifier;
            return;
          } else {
            Tokens.push_back(Token::Operand(TokenKind::kParameter, SlotOfParam(name)));
            p = nameEnd;
          }
          break;
        }
        case Lexeme::kLess: {
          const char next = p + 1 != end ? p[1] : '\0';
          if (next == '>' || next == '=') {
            addSymbol(next == '>' ? Symbol::kNotEqual : Symbol::kLessEqual);
            p += 2;
          } else {
            addSymbol(Symbol::kLess);
            ++p;
          }
          break;
        }
        case Lexeme::kGreater: {
          const bool orEqual = p + 1 != end && p[1] == '=';
          addSymbol(orEqual ? Symbol::kGreaterEqual : Symbol::kGreater);
          p += orEqual ? 2 : 1;
          break;
        }
        case Lexeme::kClose:
          Tokens.push_back(Token::Close());
          ++p;
          break;
        case Lexeme::kSymbol:
          addSymbol(rule.symbol);
          ++p;
          break;
        case Lexeme::kInvalid:
          ErrorCode = kErrCharacter;
          return;
      }
    }
    Tokens.push_back({});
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
