#include "compiler/front/compiler.h"

#include <array>
#include <chrono>

namespace kestrum {
namespace {

// Messages of the error codes 0 to 18, in the program's own words.
constexpr std::array<const char*, kErrLast + 1> kErrorMessages = {
    "",
    "不知道的错误!",
    "找不到错误号所对应的错误描述!",
    "编译时指令的十六进制代码错误!",
    "编译时传入指令长度错误!",
    "编译得到参数名称时发生错误!",
    "编译得到函数名称时发生错误!",
    "表达式错误!",
    "语法错误,在 ( ) 处!",
    "编译优化时发生错误!",
    "函数编译错误(或超出定义域)!",
    "函数书写格式错误!",
    "积分函数书写格式错误!",
    "编译读取常数数字时发生错误!",
    "编译读取标识符时发生错误!",
    "语法错误,有不识别的字符!",
    "注释符号不匹配!  { } 或 /*  */",
    "参数列表错误!",
    "If函数书写格式错误!",
};

}  // namespace

TCompile::TCompile() {
  InitFunctions();
  Work.Resize(sizeof(RunArea));
  Area().RandomSeed = 0;
  Area().RandomSeedHigh = 0;
  Area().ClockCountdown = 0;
  Area().Deadline = 0;
}

TCompile::~TCompile() = default;

void TCompile::Reset() {
  ErrorCode = kErrNone;
  LoadedOperands = 0;
  LastToken.clear();
  IntegralLevel = 0;
  CodeLength = 0;
  CodeBuffer.SetLength(kInitialArrayLength);
  ParamCount = 0;
  Params.SetLength(kInitialArrayLength);
  ValuesUsed = 0;
  Values.Resize(kInitialArrayLength);
  CodeFixupCount = 0;
  CodeFixups.SetLength(kInitialArrayLength);
  ParamFixupCount = 0;
  ParamFixups.SetLength(kInitialArrayLength);
  OperatorCount = 0;
  OperatorStack.SetLength(kInitialArrayLength);
  CurState.IsConst = false;
  PrevState.IsConst = false;
  StateCount = 0;
  StateStack.SetLength(kInitialArrayLength);
  ValueCount = 0;
  OpenIntegrals.clear();
  DirectAddresses.clear();
}

bool TCompile::SetText(std::string_view text, std::string_view paramList, bool compile) {
  try {
    Entry = nullptr;
    Reset();
    if (!ReadParamList(paramList)) {
      ErrorCode = kErrNone;
      return false;
    }
    ExprText = text.empty() ? std::string("0.0") : std::string(text);
    if (!compile) return true;
    return Compile();
  } catch (...) {
    return false;
  }
}

std::string TCompile::GetErrorText(std::int32_t code) {
  if (code < 0 || code > kErrLast) return kErrorMessages[kErrNoMessage];
  return kErrorMessages[code];
}

void TCompile::SeedRandom() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto sinceMidnight = now - floor<days>(now);
  Area().RandomSeed = static_cast<std::uint32_t>(duration_cast<milliseconds>(sinceMidnight).count());
}

}  // namespace kestrum
