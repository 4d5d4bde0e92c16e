// Debian's muparser computes in double. The first Eval after SetExpr parses the text; later
// ones run its bytecode.
#include <muParser.h>

#include "engines.h"

namespace kestrum::bench {
namespace {

class MuparserEvaluator : public GridEvaluator {
 public:
  explicit MuparserEvaluator(const BenchExpression& expression) {
    // DefineVar binds the names to x_ and y_ by address, so Sweep only writes those doubles before
    // each Eval.
    parser_.DefineVar(expression.first, &x_);
    parser_.DefineVar(expression.second, &y_);
    parser_.SetExpr(expression.muparser);
    // This first Eval does the parsing, so the timed sweeps only run bytecode.
    parser_.Eval();
  }

  long double Sweep() override {
    return SweepGrid([this](long double x) { x_ = static_cast<double>(x); },
                     [this](long double y) { y_ = static_cast<double>(y); },
                     [this] { return parser_.Eval(); });
  }

 private:
  mu::Parser parser_;
  double x_ = 0;
  double y_ = 0;
};

}  // namespace

// The locals are bound by address and read during the Eval below. Because that Eval is the first,
// each call's time includes parsing the text.
long double MuparserOnce(const BenchExpression& expression, long double x, long double y) {
  double first = static_cast<double>(x);
  double second = static_cast<double>(y);
  mu::Parser parser;
  parser.DefineVar(expression.first, &first);
  parser.DefineVar(expression.second, &second);
  parser.SetExpr(expression.muparser);
  return parser.Eval();
}

std::unique_ptr<GridEvaluator> MuparserGrid(const BenchExpression& expression) {
  return std::make_unique<MuparserEvaluator>(expression);
}

}  // namespace kestrum::bench
