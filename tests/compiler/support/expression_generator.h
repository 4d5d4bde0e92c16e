// Random well-formed expressions over constants and every function of the table, for the
// differential test of constant folding. An expression is printed two ways: with its literals as
// written (they fold), and with each literal replaced by a parameter of its own that holds the
// literal's value (nothing folds).
#pragma once

#include <charconv>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "compiler/front/compiler.h"

namespace kestrum::testing {

// Where a literal argument is drawn from, so that most expressions stay inside the domains of
// their functions and compare values rather than faults.
enum class Domain {
  kAny,
  kModerate,      // |v| <= 10
  kPositive,      // (0, 100]
  kUnit,          // [-1, 1]
  kOpenUnit,      // (-1, 1)
  kOutsideUnit,   // 1.25 <= |v| <= 100
  kAtLeastOne,    // [1, 100]
  kHalfOpenUnit,  // (0, 1]
  // Drawn like kModerate, from 0.1 to 9.99, so a literal here is never zero; a subtree built from
  // an operation in this place is not held to that.
  kNonZero,
  kSmallInteger,  // -6 .. 6
  kSteps,         // 1 .. 6
};

// kNamed holds one of pi, true, false or e; kIf has three children (condition, then, else);
// kIntegral has four (lower bound, upper bound, step count, body), printed as
// ff(a,b,x,steps,body).
enum class NodeKind { kLiteral, kNamed, kVariable, kInfix, kCall, kIf, kIntegral };

// Children are indices into Expression::nodes, not pointers; Make adds a node only after its
// children, so every child index is below its parent's.
struct Node {
  NodeKind kind = NodeKind::kLiteral;
  std::string spelling;   // operator, function name or named constant, as printed
  std::string operation;  // the function-table name without "@", aliases resolved ("TAN" for tg)
  std::string literal;    // a literal's digits, without its sign
  // For a negative literal this is already the negative value, e.g. (-2.5) stores literal "2.5"
  // and value -2.5.
  Extended value = 0;     // a literal's or named constant's value, sign included
  bool negative = false;  // a literal printed as (-digits)
  std::vector<int> children;
};

struct Expression {
  std::vector<Node> nodes;
  // Make adds the root last, so this is the index of the last node.
  int root = 0;
};

// A parameter of the second print: its name and the value of the literal it replaces.
using ParameterValues = std::vector<std::pair<std::string, Extended>>;

// Prints the subtree at `index`. With `parameters` null the literals are printed as written;
// otherwise every literal and named constant but E becomes a parameter "K0", "K1", ... whose
// value is appended to `parameters`.
inline std::string Print(const Expression& expression, int index, ParameterValues* parameters) {
  const Node& node = expression.nodes[index];
  // Each call recurses with the same `parameters`, so parameters are numbered in print order, left
  // to right and depth first.
  const auto child = [&](int i) { return Print(expression, node.children[i], parameters); };
  // Infix operands are bracketed, so the text means the tree whatever the precedence.
  const auto bracketed = [](std::string text) {
    std::string result = "(";
    result.append(text).append(")");
    return result;
  };
  const auto operand = [&](int i) {
    const bool infix = expression.nodes[node.children[i]].kind == NodeKind::kInfix;
    return infix ? bracketed(child(i)) : child(i);
  };
  switch (node.kind) {
    case NodeKind::kLiteral:
    case NodeKind::kNamed: {
      std::string text = node.kind == NodeKind::kLiteral ? node.literal : node.spelling;
      // Literal nodes have an empty spelling, so all of them are replaced; only the named constant
      // e is printed as itself in both prints.
      if (parameters != nullptr && node.spelling != "e") {
        char name[24];
        std::snprintf(name, sizeof name, "K%zu", parameters->size());
        text = name;
        // The stored value is the magnitude: for (-2.5) the value -2.5 is negated back to 2.5, and
        // the text becomes "(-K0)", so the printed minus restores the sign.
        parameters->emplace_back(text, node.negative ? -node.value : node.value);
      }
      return node.negative ? bracketed("-" + text) : text;
    }
    case NodeKind::kVariable:
      return "x";
    case NodeKind::kInfix: {
      // A word operator needs blanks to stay apart from its operands' text: "(x) mod (3.5)" rather
      // than "(x)mod(3.5)".
      const std::string op = node.spelling == "mod" ? " mod " : node.spelling;
      std::string text = operand(0);
      text.append(op).append(operand(1));
      return text;
    }
    case NodeKind::kCall:
    case NodeKind::kIf:
    case NodeKind::kIntegral: {
      std::string text = node.spelling;
      text += '(';
      for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (i > 0) text += ',';
        // An integral names its variable between the bounds and the step count: children a, b, 3,
        // sin(x) print as ff(a,b,x,3,sin(x)).
        if (node.kind == NodeKind::kIntegral && i == 2) text += "x,";
        text += child(static_cast<int>(i));
      }
      text += ')';
      return text;
    }
  }
  // Reached only for a kind outside the enum.
  return {};
}

class ExpressionGenerator {
 public:
  // One seed gives one sequence of draws from the engine, so a failing run can be repeated from
  // its seed.
  explicit ExpressionGenerator(std::uint64_t seed) : random_(seed) {}

  Expression Generate() {
    Expression expression;
    // Add writes through nodes_, so it must point at the new expression's vector before Make runs.
    nodes_ = &expression.nodes;
    expression.root = Make(4, Domain::kAny, false);
    return expression;
  }

 private:
  struct Function {
    const char* spelling;
    const char* operation;
    Domain left;
    // The argument domains constrain only the literals drawn directly as arguments.
    Domain right;  // kAny for one-argument functions too; unused there
  };

  // Every user-visible name of the function table, aliases included. Not generated: RND, RAND
  // and RANDOM (a random value is no function of its operand), TCMSYS_FLD_VALUE and
  // TCMSYS_FSTP_VALUE (refused in every expression) and the other TCMSYS_ names, which IF and FF
  // produce.
  static constexpr Function kOneArgument[] = {
      {"bracket", "BRACKET", Domain::kAny, Domain::kAny},
      {"sqr", "SQR", Domain::kModerate, Domain::kAny},
      {"sqr3", "SQR3", Domain::kModerate, Domain::kAny},
      {"sqr4", "SQR4", Domain::kModerate, Domain::kAny},
      {"sqrt", "SQRT", Domain::kPositive, Domain::kAny},
      {"rev", "REV", Domain::kNonZero, Domain::kAny},
      {"sin", "SIN", Domain::kModerate, Domain::kAny},
      {"cos", "COS", Domain::kModerate, Domain::kAny},
      {"tan", "TAN", Domain::kModerate, Domain::kAny},
      {"tg", "TAN", Domain::kModerate, Domain::kAny},
      {"arcsin", "ARCSIN", Domain::kUnit, Domain::kAny},
      {"arccos", "ARCCOS", Domain::kUnit, Domain::kAny},
      {"arctan", "ARCTAN", Domain::kAny, Domain::kAny},
      {"arctg", "ARCTAN", Domain::kAny, Domain::kAny},
      {"ln", "LN", Domain::kPositive, Domain::kAny},
      {"log", "LOG", Domain::kPositive, Domain::kAny},
      {"log10", "LOG", Domain::kPositive, Domain::kAny},
      {"log2", "LOG2", Domain::kPositive, Domain::kAny},
      {"abs", "ABS", Domain::kAny, Domain::kAny},
      {"floor", "FLOOR", Domain::kAny, Domain::kAny},
      {"int", "FLOOR", Domain::kAny, Domain::kAny},
      {"trunc", "TRUNC", Domain::kAny, Domain::kAny},
      {"round", "ROUND", Domain::kAny, Domain::kAny},
      {"ceil", "CEIL", Domain::kAny, Domain::kAny},
      {"sgn", "SGN", Domain::kAny, Domain::kAny},
      {"exp", "EXP", Domain::kModerate, Domain::kAny},
      {"ctg", "CTG", Domain::kNonZero, Domain::kAny},
      {"cot", "CTG", Domain::kNonZero, Domain::kAny},
      {"sec", "SEC", Domain::kModerate, Domain::kAny},
      {"csc", "CSC", Domain::kNonZero, Domain::kAny},
      {"sinh", "SINH", Domain::kModerate, Domain::kAny},
      {"cosh", "COSH", Domain::kModerate, Domain::kAny},
      {"tanh", "TANH", Domain::kModerate, Domain::kAny},
      {"tgh", "TANH", Domain::kModerate, Domain::kAny},
      {"arccosh", "ARCCOSH", Domain::kAtLeastOne, Domain::kAny},
      {"arcsinh", "ARCSINH", Domain::kAny, Domain::kAny},
      {"arctanh", "ARCTANH", Domain::kOpenUnit, Domain::kAny},
      {"arctgh", "ARCTANH", Domain::kOpenUnit, Domain::kAny},
      {"sech", "SECH", Domain::kModerate, Domain::kAny},
      {"csch", "CSCH", Domain::kNonZero, Domain::kAny},
      {"ctgh", "CTGH", Domain::kNonZero, Domain::kAny},
      {"coth", "CTGH", Domain::kNonZero, Domain::kAny},
      {"arcsec", "ARCSEC", Domain::kOutsideUnit, Domain::kAny},
      {"arccsc", "ARCCSC", Domain::kOutsideUnit, Domain::kAny},
      {"arcctg", "ARCCTG", Domain::kAny, Domain::kAny},
      {"arccot", "ARCCTG", Domain::kAny, Domain::kAny},
      {"arcsech", "ARCSECH", Domain::kHalfOpenUnit, Domain::kAny},
      {"asech", "ARCSECH", Domain::kHalfOpenUnit, Domain::kAny},
      {"arccsch", "ARCCSCH", Domain::kNonZero, Domain::kAny},
      {"acsch", "ARCCSCH", Domain::kNonZero, Domain::kAny},
      {"arccoth", "ARCCOTH", Domain::kOutsideUnit, Domain::kAny},
      {"acoth", "ARCCOTH", Domain::kOutsideUnit, Domain::kAny},
      {"not", "NOT", Domain::kAny, Domain::kAny},
  };

  static constexpr Function kTwoArguments[] = {
      {"add", "ADD", Domain::kAny, Domain::kAny},
      {"sub", "SUB", Domain::kAny, Domain::kAny},
      {"mul", "MUL", Domain::kAny, Domain::kAny},
      {"div", "DIV", Domain::kAny, Domain::kNonZero},
      {"dive", "DIVE", Domain::kAny, Domain::kNonZero},
      {"mod", "MOD", Domain::kAny, Domain::kNonZero},
      {"power", "POWER", Domain::kPositive, Domain::kModerate},
      {"intpower", "INTPOWER", Domain::kModerate, Domain::kSmallInteger},
      {"max", "MAX", Domain::kAny, Domain::kAny},
      {"min", "MIN", Domain::kAny, Domain::kAny},
      {"arctan2", "ARCTAN2", Domain::kAny, Domain::kAny},
      {"arctg2", "ARCTAN2", Domain::kAny, Domain::kAny},
      {"hypot", "HYPOT", Domain::kModerate, Domain::kModerate},
      {"sqradd", "SQRADD", Domain::kModerate, Domain::kModerate},
      {"and", "AND", Domain::kAny, Domain::kAny},
      {"or", "OR", Domain::kAny, Domain::kAny},
      {"xor", "XOR", Domain::kAny, Domain::kAny},
  };

  // "^" keeps a positive base with a moderate exponent, while "**" allows any base with a small
  // integral exponent, so the two spellings of POWER reach different cases.
  static constexpr Function kInfix[] = {
      {"+", "ADD", Domain::kAny, Domain::kAny},
      {"-", "SUB", Domain::kAny, Domain::kAny},
      {"*", "MUL", Domain::kAny, Domain::kAny},
      {"/", "DIV", Domain::kAny, Domain::kNonZero},
      {"\\", "DIVE", Domain::kAny, Domain::kNonZero},
      {"%", "MOD", Domain::kAny, Domain::kNonZero},
      {"mod", "MOD", Domain::kAny, Domain::kNonZero},
      {"^", "POWER", Domain::kPositive, Domain::kModerate},
      {"**", "POWER", Domain::kAny, Domain::kSmallInteger},
      {"=", "EQ", Domain::kAny, Domain::kAny},
      {"<>", "NE", Domain::kAny, Domain::kAny},
      {"<", "LT", Domain::kAny, Domain::kAny},
      {">", "GT", Domain::kAny, Domain::kAny},
      {"<=", "LE", Domain::kAny, Domain::kAny},
      {">=", "GE", Domain::kAny, Domain::kAny},
  };

  // Returns 0 to count - 1 inclusive; count must be at least 1.
  int Uniform(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // An index rather than a reference is returned because later push_backs can move the vector's
  // storage.
  int Add(Node node) {
    nodes_->push_back(std::move(node));
    return static_cast<int>(nodes_->size()) - 1;
  }

  // A literal written in one of the number forms the compiler reads, and its value.
  Node Literal(Domain domain) {
    // The spellings mix forms (leading dot, trailing dot, either exponent letter) and magnitudes
    // from 1e-300 to 1e4000.
    static constexpr const char* kAnyPool[] = {
        "0", "1", "2", "3", "7", "10", "12", "0.5", ".25", "2.5", "3.", "0.1", "1.5E1", "3.75",
        "1e10", "1E18", "9.3e18", "1e300", "1e4000", "1e-10", "1e-300", "11357", "5678.25",
        "1e2470", "0.0001", "6.283185307179586", "1.5707963267948966", "100",
    };
    Node node;
    node.kind = NodeKind::kLiteral;
    char text[32];
    switch (domain) {
      case Domain::kAny:
        if (Chance(0.5)) {
          node.literal = kAnyPool[Uniform(static_cast<int>(std::size(kAnyPool)))];
        } else {
          // Gives 0.00 to 19.99, e.g. Uniform(20) = 7 and Uniform(100) = 5 print "7.05".
          std::snprintf(text, sizeof text, "%d.%02d", Uniform(20), Uniform(100));
          node.literal = text;
        }
        node.negative = Chance(0.3);
        break;
      case Domain::kModerate:
      case Domain::kNonZero:
        // The fraction is 1 to 99 without padding, so the smallest is "0.1" and the largest
        // "9.99"; 5 and 50 both give 3.5 and 3.50.
        std::snprintf(text, sizeof text, "%d.%d", Uniform(10), 1 + Uniform(99));
        node.literal = text;
        node.negative = Chance(0.4);
        break;
      case Domain::kPositive:
        // Never signed, so 0.1 to 99.99.
        std::snprintf(text, sizeof text, "%d.%d", Uniform(100), 1 + Uniform(99));
        node.literal = text;
        break;
      case Domain::kUnit:
      case Domain::kOpenUnit:
      case Domain::kHalfOpenUnit: {
        // Only kUnit can print exactly "1" (one draw in ten); every other case prints "0.1" to
        // "0.999", strictly between 0 and 1.
        const bool closed = domain == Domain::kUnit && Chance(0.1);
        std::snprintf(text, sizeof text, closed ? "1" : "0.%d", 1 + Uniform(999));
        node.literal = text;
        // kHalfOpenUnit stays positive; the other two are signed half the time.
        node.negative = domain != Domain::kHalfOpenUnit && Chance(0.5);
        break;
      }
      case Domain::kOutsideUnit:
      case Domain::kAtLeastOne:
        // The fraction is always two digits from 25 to 99, so the smallest value is 1.25 and the
        // largest 99.99.
        std::snprintf(text, sizeof text, "%d.%d", 1 + Uniform(99), 25 + Uniform(75));
        node.literal = text;
        node.negative = domain == Domain::kOutsideUnit && Chance(0.5);
        break;
      case Domain::kSmallInteger:
        node.literal = std::to_string(Uniform(7));
        node.negative = Chance(0.4);
        break;
      case Domain::kSteps:
        // A step count of 1 to 6, never signed or zero.
        node.literal = std::to_string(1 + Uniform(6));
        break;
    }
    // The literal holds digits only, so it is parsed unsigned and the sign is applied afterwards.
    std::from_chars(node.literal.data(), node.literal.data() + node.literal.size(), node.value);
    if (node.negative) node.value = -node.value;
    return node;
  }

  Node Named() {
    static constexpr std::pair<const char*, Extended> kNamed[] = {
        {"pi", std::numbers::pi_v<Extended>}, {"true", 1}, {"false", 0},
        {"e", std::numbers::e_v<Extended>},
    };
    // Named never sets `negative`, so a named constant is never printed with a minus.
    const auto& [name, value] = kNamed[Uniform(static_cast<int>(std::size(kNamed)))];
    Node node;
    node.kind = NodeKind::kNamed;
    node.spelling = name;
    node.value = value;
    return node;
  }

  // The left argument is built before the right, so children keep argument order and the left
  // subtree gets the lower indices.
  int MakeFunction(NodeKind kind, const Function& function, int arguments, int depth,
                   bool variable) {
    Node node;
    node.kind = kind;
    node.spelling = function.spelling;
    node.operation = function.operation;
    const int left = Make(depth - 1, function.left, variable);
    node.children.push_back(left);
    if (arguments == 2) node.children.push_back(Make(depth - 1, function.right, variable));
    return Add(std::move(node));
  }

  // A subtree of at most `depth` levels; `variable`: inside an integral body, where x may
  // appear and no further integral may.
  int Make(int depth, Domain domain, bool variable) {
    // A leaf honours its domain through Literal, while an operation's result is not checked
    // against it; narrow domains therefore stop at a leaf 60% of the time instead of 25%.
    const bool restricted = domain != Domain::kAny && domain != Domain::kModerate;
    if (depth <= 0 || Chance(restricted ? 0.6 : 0.25)) {
      // x is offered only inside an integral body, as 40% of its leaves.
      if (variable && Chance(0.4)) {
        Node x;
        x.kind = NodeKind::kVariable;
        return Add(std::move(x));
      }
      // Named constants appear only where any value is allowed.
      if (domain == Domain::kAny && Chance(0.1)) return Add(Named());
      return Add(Literal(domain));
    }
    // The draw splits 35% infix, 40% one-argument call, 17% two-argument call, 5% if and 3%
    // integral; inside an integral body the last 3% also becomes an if, so integrals never nest.
    const int pick = Uniform(100);
    if (pick < 35) {
      const Function& f = kInfix[Uniform(static_cast<int>(std::size(kInfix)))];
      return MakeFunction(NodeKind::kInfix, f, 2, depth, variable);
    }
    if (pick < 75) {
      const Function& f = kOneArgument[Uniform(static_cast<int>(std::size(kOneArgument)))];
      return MakeFunction(NodeKind::kCall, f, 1, depth, variable);
    }
    if (pick < 92) {
      const Function& f = kTwoArguments[Uniform(static_cast<int>(std::size(kTwoArguments)))];
      return MakeFunction(NodeKind::kCall, f, 2, depth, variable);
    }
    if (pick < 97 || variable) {
      // A braced list evaluates left to right, so the condition's nodes come first; both branches
      // keep the requested domain, since either can be the result.
      std::vector<int> children = {Make(depth - 1, Domain::kAny, variable),
                                   Make(depth - 1, domain, variable),
                                   Make(depth - 1, domain, variable)};
      // Aggregate order: kind, spelling, operation, literal, value, negative, children.
      return Add(Node{NodeKind::kIf, "if", "IF", "", 0, false, std::move(children)});
    }
    // The bounds take depth - 2, which may already be 0 or less and so give a leaf at once; the
    // step count is always a 1..6 literal, and only the body is built with variable set.
    std::vector<int> children = {
        Make(depth - 2, Domain::kModerate, false), Make(depth - 2, Domain::kModerate, false),
        Add(Literal(Domain::kSteps)), Make(depth - 1, Domain::kModerate, true)};
    return Add(Node{NodeKind::kIntegral, "ff", "FF", "", 0, false, std::move(children)});
  }

  std::mt19937_64 random_;
  // Set by Generate and used by Add; it refers to the vector of the expression being built.
  std::vector<Node>* nodes_ = nullptr;
};

}  // namespace kestrum::testing
