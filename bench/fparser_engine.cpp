// Debian's libfparser is built for double only (no FunctionParser_ld), so fparser computes in
// double. It knows no pi: an expression that uses it gets the constant through AddConstant on
// each object, as a caller would add it.
#include <fparser.hh>

#include <numbers>
#include <stdexcept>
#include <string>

#include "engines.h"

namespace kestrum::bench {
namespace {

void Parse(FunctionParser& parser, const BenchExpression& expression) {
  if (expression.usesPi) parser.AddConstant("pi", std::numbers::pi);
  std::string variables = expression.first;
  variables.append(",").append(expression.second);
  if (parser.Parse(expression.fparser, variables) >= 0) {
    std::string problem = "fparser rejects ";
    problem.append(expression.fparser);
    throw std::runtime_error(problem);
  }
}

class FparserEvaluator : public GridEvaluator {
 public:
  explicit FparserEvaluator(const BenchExpression& expression) {
    Parse(parser_, expression);
    parser_.Optimize();
  }

  long double Sweep() override {
    return SweepGrid([this](long double x) { values_[0] = static_cast<double>(x); },
                     [this](long double y) { values_[1] = static_cast<double>(y); },
                     [this] { return parser_.Eval(values_); });
  }

 private:
  FunctionParser parser_;
  double values_[2] = {};
};

}  // namespace

long double FparserOnce(const BenchExpression& expression, long double x, long double y) {
  FunctionParser parser;
  Parse(parser, expression);
  const double values[2] = {static_cast<double>(x), static_cast<double>(y)};
  return parser.Eval(values);
}

std::unique_ptr<GridEvaluator> FparserGrid(const BenchExpression& expression) {
  return std::make_unique<FparserEvaluator>(expression);
}

}  // namespace kestrum::bench
