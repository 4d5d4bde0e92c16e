/*
 * Runs compiled one- and two-argument functions over the parameters x and y and compares them with
 * known values or with the C++ standard library. ExpectPoints compiles each PointCase in a fresh
 * TCompile through Evaluate and checks the result either exactly or within a relative tolerance.
 * The later tests loop over the whole function-name table the same way. They also expect
 * FloatingPointFault on domain errors and reuse one compiler after each fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "compiler/x87/fault.h"
#include "compiler/support/compile_helpers.h"

namespace kestrum {
namespace {

using testing::Evaluate;

// Pi at Extended precision, used to build expected angles such as -3*kPi/4.
constexpr Extended kPi = std::numbers::pi_v<Extended>;

// One call with its expected result; texts that mention only x leave y unused, though both
// parameters are declared.
struct PointCase {
  const char* text;  // over the parameters x and y, so nothing folds
  Extended x;
  Extended y;
  Extended expected;
  Extended tolerance;  // relative; 0 means exact
};

// A zero tolerance demands equality in Extended. Otherwise both sides are converted to double and
// the allowed gap is |expected| times the tolerance; for example, kPi with 1e-18 allows about
// 3.1e-18.
void ExpectPoints(std::initializer_list<PointCase> cases) {
  for (const PointCase& c : cases) {
    TCompile compiler;
    const Extended result = Evaluate(compiler, c.text, "x,y", {{"x", c.x}, {"y", c.y}});
    if (c.tolerance == 0) {
      EXPECT_EQ(result, c.expected) << c.text << " at " << static_cast<double>(c.x);
    } else {
      EXPECT_NEAR(static_cast<double>(result), static_cast<double>(c.expected),
                  static_cast<double>(std::fabs(c.expected) * c.tolerance))
          << c.text << " at " << static_cast<double>(c.x);
    }
  }
}

// floor and int go down, trunc goes toward zero and ceil goes up. round sends halves to the even
// neighbour, so -2.5 and 2.5 give -2 and 2, 1.5 gives 2 and 0.5 gives 0. ceil(3e9) checks that a
// value above 2^31 comes back unchanged.
TEST(RoundingCode, RoundsEachWay) {
  ExpectPoints({
      {"floor(x)", -2.5, 0, -3, 0}, {"int(x)", -2.5, 0, -3, 0},   {"trunc(x)", -2.5, 0, -2, 0},
      {"ceil(x)", -2.5, 0, -2, 0},  {"round(x)", -2.5, 0, -2, 0}, {"floor(x)", 2.5, 0, 2, 0},
      {"trunc(x)", 2.5, 0, 2, 0},   {"ceil(x)", 2.5, 0, 3, 0},    {"round(x)", 2.5, 0, 2, 0},
      {"round(x)", 1.5, 0, 2, 0},   {"round(x)", 0.5, 0, 0, 0},   {"ceil(x)", 3e9, 0, 3e9, 0},
      {"x\\y", 7, 2, 3, 0},
  });
}

// Worked values: sqr3(-2.5) = -15.625, sqr4(-2.5) = 39.0625 and rev(-0.5) = -2. sgn returns -1, 0
// or 1, and sqrt(2) must match std::sqrt exactly.
TEST(ElementaryCode, PowersRootsAndSigns) {
  ExpectPoints({
      {"sgn(x)", -0.5, 0, -1, 0}, {"sgn(x)", 0, 0, 0, 0},       {"sgn(x)", 3, 0, 1, 0},
      {"sqr(x)", -3, 0, 9, 0},    {"sqr3(x)", -2.5, 0, -15.625, 0},
      {"sqr4(x)", -2.5, 0, 39.0625, 0}, {"rev(x)", -0.5, 0, -2, 0},
      {"sqrt(x)", 2, 0, std::sqrt(2.0L), 0}, {"abs(x)", -4.25, 0, 4.25, 0},
  });
}

// arctan2 takes its arguments in std::atan2 order, so (0,-2) gives pi and (-1,-1) gives -3pi/4.
// The y*1 case repeats that last point with a computed right operand. arcctg(-1) gives -pi/4, not
// 3pi/4.
TEST(ElementaryCode, TrigonometricAndInverse) {
  ExpectPoints({
      {"arccos(x)", -1, 0, kPi, 1e-18},
      {"arcsin(x)", 1, 0, kPi / 2, 1e-18},
      {"arcctg(x)", 0, 0, kPi / 2, 1e-18},
      {"arcctg(x)", -1, 0, -kPi / 4, 1e-18},
      {"arctan2(x,y)", 2, -3, std::atan2(2.0L, -3.0L), 1e-18},
      {"arctan2(x,y)", 0, -2, kPi, 1e-18},
      {"arctan2(x,y)", 1, 1, kPi / 4, 1e-18},
      {"arctan2(x,y)", -1, 1, -kPi / 4, 1e-18},
      {"arctan2(x,y)", -1, -1, -3 * kPi / 4, 1e-18},
      {"arctan2(x,y*1)", -1, -1, -3 * kPi / 4, 1e-18},
      {"arctg2(x,y)", 1, 0, kPi / 2, 1e-18},
      {"tg(x)", 0.5, 0, std::tan(0.5L), 1e-18},
      {"ctg(x)", 0.5, 0, 1 / std::tan(0.5L), 1e-18},
      {"sec(x)", 0.5, 0, 1 / std::cos(0.5L), 1e-18},
      {"csc(x)", 0.5, 0, 1 / std::sin(0.5L), 1e-18},
      {"arcsec(x)", 2, 0, std::acos(0.5L), 1e-18},
      {"arccsc(x)", 2, 0, std::asin(0.5L), 1e-18},
  });
}

// log is base 10 like log10, so log(1000) = 3. log2(0.5) = -1 must come out exactly.
TEST(ElementaryCode, LogarithmsAndExponential) {
  ExpectPoints({
      {"exp(x)", 1, 0, std::numbers::e_v<Extended>, 1e-18},
      {"ln(x)", std::numbers::e_v<Extended>, 0, 1, 1e-18},
      {"log(x)", 1000, 0, 3, 1e-18},
      {"log10(x)", 0.001, 0, -3, 1e-18},
      {"log2(x)", 0.5, 0, -1, 0},
      {"exp(x)", -2.5, 0, std::exp(-2.5L), 1e-18},
  });
}

// tanh must give exactly 1 and -1 at 6000 and -6000. arccosh returns 0 for inputs at or below 1,
// including -10. arctanh at 1 and at 2 returns the same finite value instead of faulting.
// arcsinh(2e10) is checked against ln(4e10) because asinh(x) approaches ln(2x) for large x.
TEST(ElementaryCode, HyperbolicAndInverse) {
  ExpectPoints({
      {"tanh(x)", 0.5, 0, 0.46211715726000975850L, 1e-17},
      {"tanh(x)", 6000, 0, 1, 0},
      {"tanh(x)", -6000, 0, -1, 0},
      {"sinh(x)", 1, 0, std::sinh(1.0L), 1e-17},
      {"cosh(x)", 1, 0, std::cosh(1.0L), 1e-17},
      {"arccosh(x)", 0.5, 0, 0, 0},
      {"arccosh(x)", 1, 0, 0, 0},
      {"arccosh(x)", -10, 0, 0, 0},
      {"arccosh(x)", 2, 0, 1.3169578969248167086L, 1e-17},
      {"arctanh(x)", 0.5, 0, 0.54930614433405484570L, 1e-17},
      {"arctanh(x)", 1, 0, 5678.22249441322L, 1e-15},
      {"arctanh(x)", 2, 0, 5678.22249441322L, 1e-15},
      {"arctanh(x)", -1, 0, -5678.22249441322L, 1e-15},
      {"arcsinh(x)", -1, 0, -0.88137358701954302523L, 1e-17},
      {"arcsinh(x)", 2e10, 0, std::log(4e10L), 1e-17},
      {"arcsinh(x)", 0, 0, 0, 0},
  });
  // Saturated tanh leaves exactly one value behind: more terms than x87 registers still work.
  TCompile compiler;
  // Twelve tanh terms joined by '+', so the saturated sums are exactly 12 and -12; the same
  // compiler is reused for the second evaluation.
  std::string text = "tanh(x)";
  for (int i = 0; i < 11; ++i) text += "+tanh(x)";
  EXPECT_EQ(Evaluate(compiler, text, "x", {{"x", 6000}}), 12);
  EXPECT_EQ(Evaluate(compiler, text, "x", {{"x", -6000}}), -12);
}

// Each text faults on its input, for example sqrt(-1), ln(0) or exp(20000). The same compiler must
// then still compile and run x+1 and give 2.
TEST(ElementaryCode, DomainErrorsFault) {
  const std::pair<const char*, Extended> cases[] = {
      {"sqrt(x)", -1}, {"ln(x)", -1}, {"ln(x)", 0}, {"arcsin(x)", 2}, {"rev(x)", 0},
      {"exp(x)", 20000},
  };
  for (const auto& [text, x] : cases) {
    TCompile compiler;
    EXPECT_THROW(Evaluate(compiler, text, "x", {{"x", x}}), FloatingPointFault) << text;
    EXPECT_EQ(Evaluate(compiler, "x+1", "x", {{"x", 1}}), 2) << text;
  }
}

// Every function of the table that a source may call, on a parameter inside its domain, against
// the C++ library.
TEST(ElementaryCode, EveryFunctionMatchesTheLibrary) {
  using F = Extended (*)(Extended);
  // One name from the function table, an input inside its domain, and the library function it must
  // match. arcsin, arccos, arctanh, arctgh, arcsech and asech use 0.3 because 1.3 lies outside
  // their domains.
  struct FunctionCase {
    const char* name;
    Extended x;
    F reference;
  };
  // Aliases share a reference: tg and tan, int and floor, ctg and cot. round is compared with
  // std::nearbyint, and bracket is the identity.
  const FunctionCase cases[] = {
      {"sqr", 1.3, [](Extended x) { return x * x; }},
      {"sqr3", 1.3, [](Extended x) { return x * x * x; }},
      {"sqr4", 1.3, [](Extended x) { return x * x * x * x; }},
      {"sqrt", 1.3, [](Extended x) { return std::sqrt(x); }},
      {"rev", 1.3, [](Extended x) { return 1 / x; }},
      {"sin", 1.3, [](Extended x) { return std::sin(x); }},
      {"cos", 1.3, [](Extended x) { return std::cos(x); }},
      {"tan", 1.3, [](Extended x) { return std::tan(x); }},
      {"tg", 1.3, [](Extended x) { return std::tan(x); }},
      {"arcsin", 0.3, [](Extended x) { return std::asin(x); }},
      {"arccos", 0.3, [](Extended x) { return std::acos(x); }},
      {"arctan", 1.3, [](Extended x) { return std::atan(x); }},
      {"arctg", 1.3, [](Extended x) { return std::atan(x); }},
      {"ln", 1.3, [](Extended x) { return std::log(x); }},
      {"log", 1.3, [](Extended x) { return std::log10(x); }},
      {"log10", 1.3, [](Extended x) { return std::log10(x); }},
      {"log2", 1.3, [](Extended x) { return std::log2(x); }},
      {"abs", -1.3, [](Extended x) { return std::fabs(x); }},
      {"floor", -1.3, [](Extended x) { return std::floor(x); }},
      {"int", -1.3, [](Extended x) { return std::floor(x); }},
      {"trunc", -1.7, [](Extended x) { return std::trunc(x); }},
      {"round", -1.7, [](Extended x) { return std::nearbyint(x); }},
      {"ceil", -1.7, [](Extended x) { return std::ceil(x); }},
      {"sgn", -1.7, [](Extended x) { return x < 0 ? Extended(-1) : Extended(x > 0); }},
      {"exp", 1.3, [](Extended x) { return std::exp(x); }},
      {"ctg", 1.3, [](Extended x) { return 1 / std::tan(x); }},
      {"cot", 1.3, [](Extended x) { return 1 / std::tan(x); }},
      {"sec", 1.3, [](Extended x) { return 1 / std::cos(x); }},
      {"csc", 1.3, [](Extended x) { return 1 / std::sin(x); }},
      {"sinh", 1.3, [](Extended x) { return std::sinh(x); }},
      {"cosh", 1.3, [](Extended x) { return std::cosh(x); }},
      {"tanh", 1.3, [](Extended x) { return std::tanh(x); }},
      {"tgh", 1.3, [](Extended x) { return std::tanh(x); }},
      {"arccosh", 1.3, [](Extended x) { return std::acosh(x); }},
      {"arcsinh", 1.3, [](Extended x) { return std::asinh(x); }},
      {"arctanh", 0.3, [](Extended x) { return std::atanh(x); }},
      {"arctgh", 0.3, [](Extended x) { return std::atanh(x); }},
      {"sech", 1.3, [](Extended x) { return 1 / std::cosh(x); }},
      {"csch", 1.3, [](Extended x) { return 1 / std::sinh(x); }},
      {"ctgh", 1.3, [](Extended x) { return 1 / std::tanh(x); }},
      {"coth", 1.3, [](Extended x) { return 1 / std::tanh(x); }},
      {"arcsec", 1.3, [](Extended x) { return std::acos(1 / x); }},
      {"arccsc", 1.3, [](Extended x) { return std::asin(1 / x); }},
      {"arcctg", 1.3, [](Extended x) { return std::atan(1 / x); }},
      {"arccot", 1.3, [](Extended x) { return std::atan(1 / x); }},
      {"arcsech", 0.3, [](Extended x) { return std::acosh(1 / x); }},
      {"asech", 0.3, [](Extended x) { return std::acosh(1 / x); }},
      {"arccsch", 1.3, [](Extended x) { return std::asinh(1 / x); }},
      {"acsch", 1.3, [](Extended x) { return std::asinh(1 / x); }},
      {"arccoth", 1.3, [](Extended x) { return std::atanh(1 / x); }},
      {"acoth", 1.3, [](Extended x) { return std::atanh(1 / x); }},
      {"not", 1.3, [](Extended x) { return Extended(x == 0); }},
      {"bracket", 1.3, [](Extended x) { return x; }},
  };
  // The text is the name followed by "(x)". The bound is 1e-15 of the expected value in double, so
  // abs(-1.3) = 1.3 may be off by about 1.3e-15.
  for (const FunctionCase& c : cases) {
    TCompile compiler;
    const Extended result = Evaluate(compiler, std::string(c.name) + "(x)", "x", {{"x", c.x}});
    const Extended expected = c.reference(c.x);
    EXPECT_NEAR(static_cast<double>(result), static_cast<double>(expected),
                std::fabs(static_cast<double>(expected)) * 1e-15)
        << c.name;
  }
}

// Every two-argument name, written as a call on two parameters.
TEST(ElementaryCode, EveryTwoArgumentFunctionMatchesTheLibrary) {
  using F = Extended (*)(Extended, Extended);
  // A two-argument name, its reference, and two flags, both false by default, that skip points
  // outside the domain: a zero right operand for div, dive and mod, and a non-positive left
  // operand for power.
  struct FunctionCase {
    const char* name;
    F reference;
    bool needsNonZeroRight = false;
    bool needsPositiveLeft = false;
  };
  const FunctionCase cases[] = {
      {"add", [](Extended x, Extended y) { return x + y; }},
      {"sub", [](Extended x, Extended y) { return x - y; }},
      {"mul", [](Extended x, Extended y) { return x * y; }},
      {"div", [](Extended x, Extended y) { return x / y; }, true},
      {"dive", [](Extended x, Extended y) { return std::trunc(x / y); }, true},
      {"mod", [](Extended x, Extended y) { return std::fmod(x, y); }, true},
      {"power", [](Extended x, Extended y) { return std::pow(x, y); }, false, true},
      {"intpower", [](Extended x, Extended y) { return std::pow(x, std::nearbyint(y)); }},
      {"max", [](Extended x, Extended y) { return std::max(x, y); }},
      {"min", [](Extended x, Extended y) { return std::min(x, y); }},
      {"arctan2", [](Extended x, Extended y) { return std::atan2(x, y); }},
      {"arctg2", [](Extended x, Extended y) { return std::atan2(x, y); }},
      {"hypot", [](Extended x, Extended y) { return std::hypot(x, y); }},
      {"sqradd", [](Extended x, Extended y) { return x * x + y * y; }},
      {"and", [](Extended x, Extended y) { return Extended(x != 0 && y != 0); }},
      {"or", [](Extended x, Extended y) { return Extended(x != 0 || y != 0); }},
      {"xor", [](Extended x, Extended y) { return Extended((x != 0) != (y != 0)); }},
  };
  // The third point has y = 0, so div, dive and mod skip it, and the second has x = -2.7, so power
  // skips it. intpower runs at all three points, and its reference rounds y with nearbyint, so 1.3
  // becomes 1 and 3.2 becomes 3.
  const std::pair<Extended, Extended> points[] = {{2.7L, 1.3L}, {-2.7L, 3.2L}, {0.4L, 0}};
  for (const FunctionCase& c : cases) {
    for (const auto& [x, y] : points) {
      // Outside the domain the code faults, which other tests cover.
      if ((c.needsNonZeroRight && y == 0) || (c.needsPositiveLeft && x <= 0)) continue;
      TCompile compiler;
      const Extended result =
          Evaluate(compiler, std::string(c.name) + "(x,y)", "x,y", {{"x", x}, {"y", y}});
      const Extended expected = c.reference(x, y);
      // The bound scales with the expected value, so an expected 0, as for and(0.4, 0) or mul(0.4,
      // 0), must be matched exactly.
      EXPECT_NEAR(static_cast<double>(result), static_cast<double>(expected),
                  std::fabs(static_cast<double>(expected)) * 1e-15)
          << c.name << "(" << static_cast<double>(x) << ", " << static_cast<double>(y) << ")";
    }
  }
}

}  // namespace
}  // namespace kestrum
