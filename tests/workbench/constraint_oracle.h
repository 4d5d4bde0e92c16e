// Independent checks of the generator constraints on exercises as written: the operands are read
// back from their text and every property is worked out here, column by column on digit
// strings, with exact rationals and std::gcd, without the workbench's own routines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <tuple>

#include "workbench/exercise_settings.h"
#include "workbench/generated_sheet.h"

namespace kestrum::oracle {

struct Rational {
  __int128 num = 0;
  __int128 den = 1;
};

inline bool operator==(const Rational& x, const Rational& y) {
  return x.num * y.den == y.num * x.den;
}
inline bool operator<(const Rational& x, const Rational& y) { return x.num * y.den < y.num * x.den; }

// "12.34" as 1234/100.
inline Rational ReadDecimal(const std::string& text) {
  Rational value{0, 1};
  bool afterPoint = false;
  for (char c : text) {
    if (c == '.') {
      afterPoint = true;
      continue;
    }
    value.num = value.num * 10 + (c - '0');
    if (afterPoint) value.den *= 10;
  }
  return value;
}

// "(1+2/3)" or "(2/3)".
struct Mixed {
  long long whole = 0;
  long long num = 0;
  long long den = 1;
};

inline Mixed ReadMixed(const std::string& text) {
  Mixed m;
  const std::string body = text.substr(1, text.size() - 2);
  const std::size_t plus = body.find('+');
  const std::size_t slash = body.find('/');
  if (plus != std::string::npos) m.whole = std::stoll(body.substr(0, plus));
  const std::size_t start = plus == std::string::npos ? 0 : plus + 1;
  m.num = std::stoll(body.substr(start, slash - start));
  m.den = std::stoll(body.substr(slash + 1));
  return m;
}

inline Rational ValueOf(ExerciseType type, const std::string& text) {
  if (type != ExerciseType::kFraction) return ReadDecimal(text);
  const Mixed m = ReadMixed(text);
  return {static_cast<__int128>(m.whole) * m.den + m.num, m.den};
}

// Column by column from the units, with the carry (or borrow) of the column before.
inline int Carries(const std::string& a, const std::string& b) {
  int carry = 0;
  int count = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
    const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    carry = (x + y + carry) >= 10 ? 1 : 0;
    count += carry;
  }
  return count;
}

inline int Borrows(const std::string& a, const std::string& b) {
  int borrow = 0;
  int count = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int x = a[a.size() - 1 - i] - '0';
    const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    borrow = (x - y - borrow) < 0 ? 1 : 0;
    count += borrow;
  }
  return count;
}

// The exact answer; a whole-number division gives its quotient.
inline Rational Answer(ExerciseType type, const WrittenExercise& e) {
  const Rational a = ValueOf(type, e.First);
  const Rational b = ValueOf(type, e.Second);
  switch (e.Operation) {
    case 0:
      return {a.num * b.den + b.num * a.den, a.den * b.den};
    case 1:
      return {a.num * b.den - b.num * a.den, a.den * b.den};
    case 2:
      return {a.num * b.num, a.den * b.den};
    default:
      if (type == ExerciseType::kInteger) return {a.num / b.num, 1};
      return {a.num * b.den, a.den * b.num};
  }
}

inline bool Trivial(ExerciseType type, const WrittenExercise& e) {
  const Rational a = ValueOf(type, e.First);
  const Rational b = ValueOf(type, e.Second);
  const Rational zero{0, 1};
  const Rational one{1, 1};
  if (a == zero || b == zero) return true;
  if ((e.Operation == 2 || e.Operation == 3) && (a == one || b == one)) return true;
  return (e.Operation == 1 || e.Operation == 3) && a == b;
}

inline bool Reduced(const std::string& text) {
  const Mixed m = ReadMixed(text);
  return std::gcd(m.num, m.den) == 1;
}

// The exercise with a+b and b+a (a×b and b×a) written the same way.
inline std::tuple<int, std::string, std::string> Canonical(const WrittenExercise& e) {
  std::string first = e.First;
  std::string second = e.Second;
  if ((e.Operation == 0 || e.Operation == 2) && second < first) std::swap(first, second);
  return {e.Operation, first, second};
}

}  // namespace kestrum::oracle
