// Differential test of constant folding: every random expression is compiled twice, once with
// its literals (they fold) and once with each literal passed as a parameter (nothing folds), and
// the two must give the same bits, or both fault. Where they differ, the difference is traced to
// the operation whose operands agree in both compiles but whose results do not, and that
// operation must be one of the intended differences listed below.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "compiler/support/compile_helpers.h"
#include "compiler/support/expression_generator.h"
#include "compiler/x87/fault.h"

namespace kestrum {
namespace {

using testing::Expression;
using testing::ExpressionGenerator;
using testing::Node;
using testing::NodeKind;
using testing::ParameterValues;

// What one compile and run gave. A fold that fails (error 10) counts as a fault, as the code
// would fault on the same operands.
struct Outcome {
  enum class Kind { kValue, kFault, kError } kind = Kind::kValue;
  Extended value = 0;
  int error = 0;
};

bool Same(const Outcome& a, const Outcome& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == Outcome::Kind::kError) return a.error == b.error;
  return a.kind == Outcome::Kind::kFault || std::memcmp(&a.value, &b.value, 10) == 0;
}

std::string Describe(const Outcome& outcome) {
  switch (outcome.kind) {
    case Outcome::Kind::kFault:
      return "fault";
    case Outcome::Kind::kError:
      return "error " + std::to_string(outcome.error);
    case Outcome::Kind::kValue:
      break;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", outcome.value);
  return text;
}

// Compiles `text`, writes the parameters and runs the code once for every value of x (once
// without x when `xs` is empty).
std::vector<Outcome> Run(TCompile& compiler, const std::string& text,
                         const ParameterValues& parameters, const std::vector<Extended>& xs) {
  const std::size_t runs = xs.empty() ? 1 : xs.size();
  if (!compiler.SetText(text, "", true)) {
    const int error = compiler.GetError();
    return std::vector<Outcome>(runs, error == 10 ? Outcome{Outcome::Kind::kFault}
                                                  : Outcome{Outcome::Kind::kError, 0, error});
  }
  for (const auto& [name, value] : parameters) testing::SetParam(compiler, name.c_str(), value);
  std::vector<Outcome> outcomes;
  for (std::size_t i = 0; i < runs; ++i) {
    if (!xs.empty()) testing::SetParam(compiler, "x", xs[i]);
    try {
      outcomes.push_back({Outcome::Kind::kValue, compiler.Run()});
    } catch (const FloatingPointFault&) {
      outcomes.push_back({Outcome::Kind::kFault});
    }
  }
  return outcomes;
}

// One operation whose operands agree in both compiles but whose results differ.
struct Site {
  std::string operation;
  std::string text;                // the operation's subtree with its literals
  std::vector<Extended> operands;  // the operands' values, when all of them are values
  std::vector<bool> constant;      // whether each operand folds to a constant
  Outcome folded, code;
};

// An operation where folding and the code are meant to give different results.
struct IntendedDifference {
  const char* operations;  // blank-separated operation names
  bool (*applies)(const Site& site);
  const char* reason;
};

bool IsValue(const Outcome& outcome) { return outcome.kind == Outcome::Kind::kValue; }
bool IsFault(const Outcome& outcome) { return outcome.kind == Outcome::Kind::kFault; }

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// The distance from |v| to the next larger Extended.
Extended Ulp(Extended v) { return std::nextafter(std::fabs(v), INFINITY) - std::fabs(v); }

// At most `ulps` units in the last place of the larger value apart, plus `absolute`.
bool Close(Extended folded, Extended code, Extended ulps, Extended absolute) {
  const Extended larger = std::fmax(std::fabs(folded), std::fabs(code));
  return std::fabs(folded - code) <= ulps * Ulp(larger) + absolute;
}

bool ValuesClose(const Site& site, Extended ulps, Extended absolute) {
  return IsValue(site.folded) && IsValue(site.code) &&
         Close(site.folded.value, site.code.value, ulps, absolute);
}

// Operand `i` of a site, or NaN when the operands gave no values.
Extended Operand(const Site& site, std::size_t i = 0) {
  return i < site.operands.size() ? site.operands[i] : NAN;
}

constexpr Extended k2To63 = 0x1p63L;
// The absolute error of a logarithm of a number near 1 computed in 64 significant bits.
constexpr Extended kLnNearOne = 0x1p-60L;

// The tanh limit of the code, 400B B171C7AB26A294B4, to the precision that tells it apart.
bool IsTanhLimit(Extended v) { return std::fabs(std::fabs(v) - 5678.22249441322L) < 1e-9L; }

// THE list of intended differences between a folded operation and its code. The fold follows
// its own rules (exact integer powers, 64-bit integer conversions, the formulas of the hyperbolic
// functions, infinities for a division by zero); the code follows its instruction sequences.
const IntendedDifference kIntendedDifferences[] = {
    {"DIV DIVE REV",
     [](const Site& s) {
       return Operand(s, s.operation == "REV" ? 0 : 1) == 0 && IsFault(s.code) &&
              (IsFault(s.folded) || std::isinf(s.folded.value));
     },
     "a division by zero folds to the infinity of the dividend's sign; the code raises division "
     "by zero"},
    {"DIV", [](const Site& s) { return !s.constant[0] && s.constant[1] && ValuesClose(s, 1, 0); },
     "x / c with a constant c over a dividend that is not constant is compiled as x * (1 / c), "
     "rounded twice"},
    {"DIVE TRUNC FLOOR CEIL ROUND",
     [](const Site& s) {
       return IsValue(s.folded) && IsValue(s.code) && SameBits(s.folded.value, 0.0L) &&
              SameBits(s.code.value, -0.0L);
     },
     "a 64-bit integer has no negative zero: the fold gives +0 where frndint keeps the sign of "
     "the operand"},
    {"TRUNC FLOOR CEIL ROUND DIVE",
     [](const Site& s) {
       const Extended operand = s.operation == "DIVE" ? Operand(s, 0) / Operand(s, 1) : Operand(s);
       return IsFault(s.folded) && IsValue(s.code) && !(std::fabs(operand) < k2To63);
     },
     "from 2^63 on the fold's conversion to a 64-bit integer is an invalid operation; frndint "
     "rounds any value"},
    {"POWER INTPOWER",
     [](const Site& s) {
       const Extended x = Operand(s, 0), y = Operand(s, 1), n = std::nearbyint(y);
       if (s.operation == "POWER" && n != y) return false;
       const Extended logarithm =
           s.operation == "POWER" ? std::fabs(y * std::log(std::fabs(x))) : 0;
       return ValuesClose(s, 4 * logarithm + 2 * std::fabs(n) + 16, 0);
     },
     "with an integral exponent the fold (and the rewrite of x^n) multiplies by squaring and takes "
     "the reciprocal last, while the code goes through exp(y ln x) or, for the integer power, "
     "takes the reciprocal first"},
    {"POWER INTPOWER",
     [](const Site& s) {
       return Operand(s, 1) < 0 && IsFault(s.folded) && IsValue(s.code) &&
              std::fabs(s.code.value) < 1;
     },
     "for a negative integral exponent the fold's power of |n| can overflow where the result "
     "underflows"},
    {"POWER",
     [](const Site& s) {
       return Operand(s, 0) < 0 && std::fabs(Operand(s, 1)) > 2147483647 && IsFault(s.folded) &&
              IsValue(s.code);
     },
     "beyond 2^31 the fold takes the logarithm of a negative base and fails, where the code tests "
     "the exponent for an integer itself"},
    {"POWER",
     [](const Site& s) {
       return !s.constant[0] && s.constant[1] && !(std::fabs(Operand(s, 1)) < k2To63) &&
              IsFault(s.folded);
     },
     "a constant exponent from 2^63 on over a base that is not constant fails the power rewrite, "
     "which rounds it"},
    {"MAX MIN",
     [](const Site& s) {
       return Operand(s, 0) == 0 && Operand(s, 1) == 0 && IsValue(s.folded) && IsValue(s.code);
     },
     "-0 and +0 are equal: the fold takes the right one, the code the one in ST(0)"},
    {"SINH COSH TANH SECH CSCH CTGH",
     [](const Site& s) {
       return std::fabs(Operand(s)) <= 1e-16L && (IsFault(s.folded) || ValuesClose(s, 0, 2e-16L));
     },
     "up to 1e-16 the fold's sinh and tanh are 0 and its cosh 1 (so csch and ctgh fail); the code "
     "computes them"},
    {"SINH COSH TANH SECH ARCSINH ARCTANH ARCCOTH ARCCSCH",
     [](const Site& s) { return ValuesClose(s, 16, kLnNearOne); },
     "the hyperbolic functions and their inverses use other formulas in the fold (exp(-x), "
     "sinh / cosh, logarithms of quotients) than in the code; both take an exponential or a "
     "logarithm near 1, so they agree to a few units of 2^-64"},
    {"CSCH CTGH",
     [](const Site& s) {
       return IsValue(s.folded) && IsValue(s.code) &&
              Close(1 / s.folded.value, 1 / s.code.value, 16, kLnNearOne);
     },
     "csch and ctgh are reciprocals of sinh and tanh, whose formulas differ as above"},
    {"ARCCOSH ARCSECH",
     [](const Site& s) {
       const Extended x = s.operation == "ARCCOSH" ? Operand(s) : 1 / Operand(s);
       return ValuesClose(s, 16, kLnNearOne * x / std::sqrt(std::fabs(x * x - 1)));
     },
     "near 1 the code forms x^2 - 1 (1 - x^2 for arcsech), which loses digits, while the fold "
     "forms (c - 1) / (c + 1)"},
    {"ARCCOTH",
     [](const Site& s) {
       return ValuesClose(s, 16, kLnNearOne / std::fabs(std::fabs(Operand(s)) - 1));
     },
     "near +-1 the fold forms 1 - 1 / x, which loses digits, while the code forms x - 1 exactly"},
    {"ARCCOSH",
     [](const Site& s) { return Operand(s) < 1 && IsFault(s.folded) && IsValue(s.code); },
     "below 1 the fold fails, the code gives 0"},
    {"ARCTANH",
     [](const Site& s) {
       return !(std::fabs(Operand(s)) < 1) && IsValue(s.code) && IsTanhLimit(s.code.value) &&
              (IsFault(s.folded) || std::isinf(s.folded.value));
     },
     "from |x| = 1 on the fold gives an infinity (at +-1) or fails, the code gives the tanh limit "
     "5678.22 with the sign of x"},
    {"ARCCOTH",
     [](const Site& s) {
       return std::fabs(Operand(s)) == 1 && std::isinf(s.folded.value) && IsFault(s.code);
     },
     "at +-1 the fold gives an infinity, the code divides by zero"},
    {"TANH CTGH",
     [](const Site& s) {
       return std::fabs(Operand(s)) > 11356 && IsFault(s.folded) && IsValue(s.code) &&
              std::fabs(s.code.value) == 1;
     },
     "beyond about 11356 the fold's exponential overflows, the code's tanh gives +-1 above its "
     "limit"},
    {"ARCSINH ARCCSCH",
     [](const Site& s) {
       const Extended x = s.operation == "ARCSINH" ? Operand(s) : 1 / Operand(s);
       return std::fabs(x) > 1e2466L && IsFault(s.folded) && IsValue(s.code);
     },
     "beyond about 1e2466 (for arccsch: 1 / x) the fold's x * x overflows, the code takes ln(2x)"},
    {"SIN COS SEC CSC",
     [](const Site& s) {
       return !(std::fabs(Operand(s)) < k2To63) && IsFault(s.folded) && IsValue(s.code);
     },
     "from 2^63 on fsin and fcos leave their argument unchanged: the fold refuses, the code "
     "returns x"},
    {"ARCCTG",
     [](const Site& s) { return Operand(s) == 0 && IsFault(s.folded) && IsValue(s.code); },
     "arcctg(0): the fold's 1 / 0 fails, the code gives pi / 2"},
};

bool IsConstantSubtree(const Expression& expression, int index) {
  const Node& node = expression.nodes[index];
  if (node.kind == NodeKind::kVariable || node.kind == NodeKind::kIf ||
      node.kind == NodeKind::kIntegral || (node.kind == NodeKind::kNamed && node.spelling == "e")) {
    return false;
  }
  for (int child : node.children) {
    if (!IsConstantSubtree(expression, child)) return false;
  }
  return true;
}

class Differential {
 public:
  explicit Differential(const Expression& expression) : expression_(expression) {}

  std::vector<Outcome> Evaluate(int index, bool folded, const std::vector<Extended>& xs) {
    ParameterValues parameters;
    const std::string text = testing::Print(expression_, index, folded ? nullptr : &parameters);
    return Run(folded ? foldedCompiler_ : codeCompiler_, text, parameters, xs);
  }

  // Collects in `sites` the operations below `index` whose results differ while their operands
  // agree; returns whether the results at `index` differ.
  bool Trace(int index, const std::vector<Extended>& xs, std::vector<Site>& sites) {
    const Node& node = expression_.nodes[index];
    bool operandsDiffer = false;
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      const bool body = node.kind == NodeKind::kIntegral && i == 3;
      operandsDiffer |= Trace(node.children[i], body ? Samples(node) : xs, sites);
    }
    const std::vector<Outcome> folded = Evaluate(index, true, xs);
    const std::vector<Outcome> code = Evaluate(index, false, xs);
    for (std::size_t k = 0; k < folded.size(); ++k) {
      if (Same(folded[k], code[k])) continue;
      if (!operandsDiffer) sites.push_back(MakeSite(index, xs, k, folded[k], code[k]));
      return true;
    }
    return false;
  }

 private:
  // The points at which an integral's code evaluates its body: the midpoints of its steps,
  // computed as the loop does. None when a bound or the step count does not agree on a value.
  std::vector<Extended> Samples(const Node& integral) {
    Extended bounds[3];
    for (int i = 0; i < 3; ++i) {
      const Outcome outcome = Evaluate(integral.children[i], false, {})[0];
      if (outcome.kind != Outcome::Kind::kValue) return {};
      bounds[i] = outcome.value;
    }
    const Extended steps = std::nearbyint(bounds[2]);
    const Extended width = (bounds[1] - bounds[0]) / steps;
    std::vector<Extended> xs;
    Extended x = bounds[0] + width / 2;
    for (int i = 0; i < steps; ++i, x += width) xs.push_back(x);
    return xs;
  }

  Site MakeSite(int index, const std::vector<Extended>& xs, std::size_t sample,
                const Outcome& folded, const Outcome& code) {
    const Node& node = expression_.nodes[index];
    Site site{node.operation, testing::Print(expression_, index, nullptr), {}, {}, folded, code};
    for (int child : node.children) {
      const Outcome operand = Evaluate(child, false, xs)[sample];
      if (operand.kind == Outcome::Kind::kValue) site.operands.push_back(operand.value);
      site.constant.push_back(IsConstantSubtree(expression_, child));
    }
    if (site.operands.size() != node.children.size()) site.operands.clear();
    return site;
  }

  const Expression& expression_;
  TCompile foldedCompiler_;
  TCompile codeCompiler_;
};

const IntendedDifference* Explain(const Site& site) {
  for (const IntendedDifference& difference : kIntendedDifferences) {
    const std::string operations = std::string(" ") + difference.operations + " ";
    if (operations.find(" " + site.operation + " ") != std::string::npos &&
        difference.applies(site)) {
      return &difference;
    }
  }
  return nullptr;
}

int CountFromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::atoi(text) : fallback;
}

TEST(FoldingDifferential, FoldedAndUnfoldedExpressionsAgree) {
  const int count = CountFromEnvironment("KESTRUM_DIFFERENTIAL_COUNT", 20000);
  const int seed = CountFromEnvironment("KESTRUM_DIFFERENTIAL_SEED", 1);
  ExpressionGenerator generator(static_cast<std::uint64_t>(seed));
  std::map<std::string, int> explained;
  int values = 0, faults = 0, differing = 0, unexplained = 0;
  for (int i = 0; i < count; ++i) {
    const Expression expression = generator.Generate();
    Differential differential(expression);
    const Outcome folded = differential.Evaluate(expression.root, true, {})[0];
    const Outcome code = differential.Evaluate(expression.root, false, {})[0];
    if (Same(folded, code)) {
      ++(folded.kind == Outcome::Kind::kValue ? values : faults);
      continue;
    }
    ++differing;
    std::vector<Site> sites;
    differential.Trace(expression.root, {}, sites);
    bool allExplained = !sites.empty();
    for (const Site& site : sites) {
      const IntendedDifference* difference = Explain(site);
      if (difference != nullptr) {
        ++explained[difference->reason];
        continue;
      }
      allExplained = false;
      std::string operands;
      for (Extended operand : site.operands) {
        char text[40];
        std::snprintf(text, sizeof text, " %.21Lg", operand);
        operands += text;
      }
      ADD_FAILURE() << "unexplained difference in " << site.operation << ": " << site.text
                    << "\n  operands" << operands << "\n  folded " << Describe(site.folded)
                    << ", code " << Describe(site.code) << "\n  in "
                    << testing::Print(expression, expression.root, nullptr);
    }
    if (!allExplained) ++unexplained;
    if (sites.empty()) {
      ADD_FAILURE() << "difference without a site: "
                    << testing::Print(expression, expression.root, nullptr) << "\n  folded "
                    << Describe(folded) << ", code " << Describe(code);
    }
  }
  std::cout << count << " expressions: " << values << " equal values, " << faults
            << " fault in both, " << differing << " differ (" << unexplained << " unexplained)\n";
  for (const auto& [reason, times] : explained)
    std::cout << "  " << times << "x " << reason << "\n";
  EXPECT_EQ(unexplained, 0);
}

}  // namespace
}  // namespace kestrum
