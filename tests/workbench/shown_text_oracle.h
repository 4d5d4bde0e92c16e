// An independent reading of a generated exercise line with GMP's exact rationals: the terms as
// written, the usual precedence (× ÷ before ＋ －, each level left to right) and brackets, with
// every step recorded, and the answer key's rounding worked out on whole numbers.
#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum::oracle {

// One operation as it is carried out.
struct Step {
  char Operation;  // '+', '-', '*' or '/'
  mpq_class Left;
  mpq_class Right;
  mpq_class Result;
};

// What the shown text says.
struct ShownText {
  mpq_class Value;
  std::vector<std::string> Terms;  // as written
  std::vector<char> Operations;    // between the terms
  std::vector<Step> Steps;         // in the order they are carried out
  int Brackets = 0;                // pairs
  // Decimals of the answer key: the larger of both sides' for + - /, their sum for *.
  int Places = 0;
};

inline mpq_class ReadDecimalText(const std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return mpq_class(mpz_class(text, 10));
  const std::string digits = text.substr(0, point) + text.substr(point + 1);
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, text.size() - point - 1);
  mpq_class value(mpz_class(digits, 10), scale);
  value.canonicalize();
  return value;
}

// value rounded half away from zero to `places` decimals, as "%.Nf" writes it (value >= 0).
inline std::string RoundedText(const mpq_class& value, int places) {
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(places));
  const mpq_class scaled = value * scale;
  mpz_class units = scaled.get_num() / scaled.get_den();
  if (2 * (scaled.get_num() % scaled.get_den()) >= scaled.get_den()) ++units;
  std::string digits = units.get_str();
  if (places == 0) return digits;
  if (digits.size() <= static_cast<std::size_t>(places)) {
    digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
  return digits;
}

class ShownTextReader {
 public:
  // `text` is the exercise before its equals sign; nothing when it is not one.
  static std::optional<ShownText> Read(std::string_view text) {
    ShownTextReader reader(text);
    ShownText shown;
    const std::optional<Term> value = reader.Sum(shown);
    if (!value || !reader.rest_.empty()) return std::nullopt;
    shown.Value = value->Value;
    shown.Places = value->Places;
    return shown;
  }

 private:
  struct Term {
    mpq_class Value;
    int Places;
  };

  explicit ShownTextReader(std::string_view text) : rest_(text) {}

  // The next sign, or 0 when none comes.
  char PeekSign() const {
    const std::pair<std::string_view, char> signs[] = {
        {"\xEF\xBC\x8B", '+'}, {"\xEF\xBC\x8D", '-'}, {"\xC3\x97", '*'}, {"\xC3\xB7", '/'},
        {"\xEF\xBC\x88", '('}, {"\xEF\xBC\x89", ')'}};
    for (const auto& [bytes, sign] : signs) {
      if (rest_.starts_with(bytes)) return sign;
    }
    return 0;
  }
  void Skip() {
    const char sign = PeekSign();
    rest_.remove_prefix(sign == '*' || sign == '/' ? 2 : 3);
  }

  std::optional<Term> Sum(ShownText& shown) {
    std::optional<Term> left = Product(shown);
    while (left && (PeekSign() == '+' || PeekSign() == '-')) {
      const char sign = PeekSign();
      Skip();
      shown.Operations.push_back(sign);
      const std::optional<Term> right = Product(shown);
      if (!right) return std::nullopt;
      const mpq_class result = sign == '+' ? mpq_class(left->Value + right->Value)
                                             : mpq_class(left->Value - right->Value);
      shown.Steps.push_back({sign, left->Value, right->Value, result});
      left = Term{result, std::max(left->Places, right->Places)};
    }
    return left;
  }

  std::optional<Term> Product(ShownText& shown) {
    std::optional<Term> left = Primary(shown);
    while (left && (PeekSign() == '*' || PeekSign() == '/')) {
      const char sign = PeekSign();
      Skip();
      shown.Operations.push_back(sign);
      const std::optional<Term> right = Primary(shown);
      if (!right || (sign == '/' && right->Value == 0)) return std::nullopt;
      const mpq_class result = sign == '*' ? mpq_class(left->Value * right->Value)
                                             : mpq_class(left->Value / right->Value);
      shown.Steps.push_back({sign, left->Value, right->Value, result});
      const int places = sign == '*' ? left->Places + right->Places
                                     : std::max(left->Places, right->Places);
      left = Term{result, places};
    }
    return left;
  }

  std::optional<Term> Primary(ShownText& shown) {
    if (PeekSign() == '(') {
      Skip();
      ++shown.Brackets;
      std::optional<Term> inner = Sum(shown);
      if (!inner || PeekSign() != ')') return std::nullopt;
      Skip();
      return inner;
    }
    std::size_t length = 0;
    while (length < rest_.size() && (std::isdigit(static_cast<unsigned char>(rest_[length])) ||
                                     rest_[length] == '.')) {
      ++length;
    }
    if (length == 0) return std::nullopt;
    const std::string text(rest_.substr(0, length));
    rest_.remove_prefix(length);
    shown.Terms.push_back(text);
    const std::size_t point = text.find('.');
    const int places = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    return Term{ReadDecimalText(text), places};
  }

  std::string_view rest_;
};

}  // namespace kestrum::oracle
