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

// The workspace of the last object a thread destroyed, which the next object on that thread
// takes over: an evaluation that creates a compiler object, compiles once and destroys it (the
// workbench's way, and the bench's "once" row) then allocates nothing and hands no memory back.
// Without it such an evaluation of sin(2*x)+cos(pi/y) runs about 4,700 more instructions, half
// as many again as the whole compilation.
class SpareWorkspace {
 public:
  // The thread's block caches are made first, so that they outlive the kept workspace, whose
  // blocks go back to them when the thread ends.
  SpareWorkspace() { LowBlock::PrepareThread(); }
  std::unique_ptr<CompilerWorkspace> Take() { return std::move(kept_); }
  void Keep(std::unique_ptr<CompilerWorkspace> workspace) {
    if (!kept_) kept_ = std::move(workspace);
  }

 private:
  std::unique_ptr<CompilerWorkspace> kept_;
};

thread_local SpareWorkspace spare;

std::unique_ptr<CompilerWorkspace> TakeWorkspace() {
  std::unique_ptr<CompilerWorkspace> workspace = spare.Take();
  return workspace ? std::move(workspace) : std::make_unique<CompilerWorkspace>();
}

}  // namespace

TCompile::TCompile()
    : Workspace(TakeWorkspace()),
      ExprText(Workspace->ExprText),
      Tokens(Workspace->Tokens),
      TokenSource(Workspace->TokenSource),
      Params(Workspace->Params),
      State(Workspace->State),
      Code(Workspace->Code),
      Work(Workspace->Work) {
  ExprText.clear();
  Reset();
  InitFunctions();
  // The generated code writes every part of the operand and scratch areas before it reads it,
  // so only the fields after them need a value.
  Work.ResizeUninitialized(sizeof(RunArea));
  Area().RandomSeed = 0;
  Area().RandomSeedHigh = 0;
  Area().ClockCountdown = 0;
  Area().Deadline = 0;
}

TCompile::~TCompile() { spare.Keep(std::move(Workspace)); }

void TCompile::Reset() {
  ErrorCode = kErrNone;
  Tokens.clear();
  TokenSource.clear();
  IntegralLevel = 0;
  Params.Clear();
  State.Clear();
  Code.Clear();
  ReadsClock = false;
}

bool TCompile::SetText(std::string_view text, std::string_view paramList, bool compile) {
  try {
    Entry = nullptr;
    Reset();
    if (!Params.ReadList(paramList)) {
      ErrorCode = kErrNone;
      return false;
    }
    ExprText.assign(text.empty() ? std::string_view("0.0") : text);
    if (!compile || Compile()) return true;
  } catch (...) {
  }
  // Only a rejected parameter list fails without a code: any other failure has one.
  if (ErrorCode == kErrNone) ErrorCode = kErrUnknown;
  return false;
}

std::uint8_t* TCompile::GetParamAddress(std::string_view name) const {
  const int index = Params.IndexOf(name);
  return index < 0 ? nullptr : Params.ValueAddress(index);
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
