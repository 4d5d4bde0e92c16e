#include <array>
#include <cctype>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"

namespace kestrum {
namespace {

struct FunctionRow {
  const char* name;
  Operation emitter;
  std::uint8_t argCount;
};

using enum Operation;

// Every name the expression language treats as an operation, in registration order. Aliases
// repeat the routine of the entry they stand for.
constexpr std::array<FunctionRow, 86> kFunctionRows = {{
    {"@Add", kAdd, 2},
    {"@Sub", kSub, 2},
    {"@Mul", kMul, 2},
    {"@Div", kDiv, 2},
    {"@DivE", kDivE, 2},
    {"@Mod", kMod, 2},
    {"@Power", kPower, 2},
    {"@IntPower", kIntPower, 2},
    {"@Max", kMax, 2},
    {"@Min", kMin, 2},
    {"@Bracket", kBracket, 1},
    {"@Sqr", kSqr, 1},
    {"@Sqr3", kSqr3, 1},
    {"@Sqr4", kSqr4, 1},
    {"@Sqrt", kSqrt, 1},
    {"@Rev", kRev, 1},
    {"@Sin", kSin, 1},
    {"@Cos", kCos, 1},
    {"@Tan", kTan, 1},
    {"@tg", kTan, 1},
    {"@ArcSin", kArcSin, 1},
    {"@ArcCos", kArcCos, 1},
    {"@ArcTan", kArcTan, 1},
    {"@Arctg", kArcTan, 1},
    {"@ArcTan2", kArcTan2, 2},
    {"@Arctg2", kArcTan2, 2},
    {"@Ln", kLn, 1},
    {"@Log", kLog, 1},
    {"@Log10", kLog, 1},
    {"@Log2", kLog2, 1},
    {"@TCmSYS_Fld_Value", kFldValue, 1},
    {"@Abs", kAbs, 1},
    {"@Floor", kFloor, 1},
    {"@Int", kFloor, 1},
    {"@Trunc", kTrunc, 1},
    {"@Round", kRound, 1},
    {"@Ceil", kCeil, 1},
    {"@Sgn", kSgn, 1},
    {"@Exp", kExp, 1},
    {"@Ctg", kCtg, 1},
    {"@Cot", kCtg, 1},
    {"@Sec", kSec, 1},
    {"@Csc", kCsc, 1},
    {"@Hypot", kHypot, 2},
    {"@TCmSYS_Fstp_Value", kFstpValue, 2},
    {"@TCmSYS_IF_0", kIf0, 2},
    {"@TCmSYS_IF_1", kIf1, 2},
    {"@SqrAdd", kSqrAdd, 2},
    {"@SinH", kSinH, 1},
    {"@CosH", kCosH, 1},
    {"@TanH", kTanH, 1},
    {"@tgH", kTanH, 1},
    {"@ArcCosH", kArcCosH, 1},
    {"@ArcSinH", kArcSinH, 1},
    {"@ArcTanH", kArcTanH, 1},
    {"@ArctgH", kArcTanH, 1},
    {"@SecH", kSecH, 1},
    {"@CscH", kCscH, 1},
    {"@CtgH", kCtgH, 1},
    {"@CotH", kCtgH, 1},
    {"@ArcSec", kArcSec, 1},
    {"@ArcCsc", kArcCsc, 1},
    {"@ArcCtg", kArcCtg, 1},
    {"@ArcCot", kArcCtg, 1},
    {"@ArcSecH", kArcSecH, 1},
    {"@ASecH", kArcSecH, 1},
    {"@ArcCscH", kArcCscH, 1},
    {"@ACscH", kArcCscH, 1},
    {"@ArcCotH", kArcCotH, 1},
    {"@ACotH", kArcCotH, 1},
    {"@RND", kRnd, 1},
    {"@Rand", kRnd, 1},
    {"@Random", kRnd, 1},
    {"@TCmSYS_FF_0", kIntegralFrom, 2},
    {"@TCmSYS_FF_1", kIntegralTo, 2},
    {"@TCmSYS_FF_2", kIntegralSteps, 2},
    {"@AND", kAnd, 2},
    {"@OR", kOr, 2},
    {"@XOR", kXor, 2},
    {"@NOT", kNot, 1},
    {"@TCmSYS_BooleanEQ", kEqual, 2},
    {"@TCmSYS_BooleanNE", kNotEqual, 2},
    {"@TCmSYS_BooleanLT", kLess, 2},
    {"@TCmSYS_BooleanGT", kGreater, 2},
    {"@TCmSYS_BooleanLE", kLessEqual, 2},
    {"@TCmSYS_BooleanGE", kGreaterEqual, 2},
}};

constexpr std::string_view kIntegralPrefix = "TCMSYS_FF_";

}  // namespace

void TCompile::InitFunctions() {
  for (TFunctionList& entry : Functions) entry = TFunctionList{};
  FunctionCount = 0;
  for (const FunctionRow& row : kFunctionRows) AddFunction(row.name, row.emitter, row.argCount);
}

void TCompile::AddFunction(std::string_view name, Operation emitter, std::uint8_t argCount) {
  Functions[FunctionCount] = TFunctionList{UpperCase(name), emitter, argCount};
  ++FunctionCount;
}

int TCompile::IndexOfFunction(std::string_view name) const {
  if (name.empty()) return -1;
  std::string key = WithPrefix(UpperCase(name), '@');
  if (IsIntegralName(key)) key = IntegralBaseName(key);
  for (int i = 0; i < FunctionCount; ++i) {
    if (Functions[i].Name == key) return i;
  }
  return -1;
}

bool TCompile::IsFunction(std::string_view name) const { return IndexOfFunction(name) >= 0; }

bool TCompile::IsIntegralName(std::string_view name) {
  if (name.size() <= kIntegralPrefix.size()) return false;
  if (EqualsIgnoringCase(name.substr(0, kIntegralPrefix.size()), kIntegralPrefix)) return true;
  return name[0] == '@' &&
         EqualsIgnoringCase(name.substr(1, kIntegralPrefix.size()), kIntegralPrefix);
}

std::string TCompile::IntegralBaseName(std::string_view name) {
  if (!name.empty() && name[0] == '@') return std::string(name.substr(0, 12));
  std::string base = "@";
  base.append(name.substr(0, 11));
  return base;
}

}  // namespace kestrum
