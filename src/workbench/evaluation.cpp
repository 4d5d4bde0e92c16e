#include "workbench/evaluation.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace kestrum {
namespace {

// Bytes of an Extended in a value slot.
constexpr std::size_t kExtendedBytes = 10;

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return result;
}

void WriteSlot(std::uint8_t* slot, Extended value) {
  if (slot != nullptr) std::memcpy(slot, &value, kExtendedBytes);
}

}  // namespace

Extended EvaluateExpression(std::string_view text, const LetterValues& values, MessageSink& sink) {
  TCompile compiler;
  compiler.SetAllowComments(true);
  const bool setTextResult = compiler.SetText(LowerCase(text), "", true);
  return RunCompiledExpression(compiler, setTextResult, values, sink);
}

Extended RunCompiledExpression(TCompile& compiler, bool setTextResult, const LetterValues& values,
                               MessageSink& sink) {
  const std::int32_t code = compiler.GetError();
  if (code != kErrNone || !setTextResult) {
    // A failure without a code is an unexpected one; its code is 1.
    sink.ShowMessage(TCompile::GetErrorText(code != kErrNone ? code : kErrUnknown));
    return std::numeric_limits<Extended>::quiet_NaN();
  }
  compiler.SeedRandom();

  // Every one-letter parameter gets the value of its letter. One pass over the table gives the
  // same slots as asking for "a" to "z" by name, without 26 lookups.
  const ParameterTable& params = compiler.Params;
  for (int i = 0; i < params.Count(); ++i) {
    const std::string& name = params[i].Name;  // "&" and the upper-case name
    if (name.size() == 2 && name[1] >= 'A' && name[1] <= 'Z') {
      WriteSlot(params.ValueAddress(i),
                values[static_cast<std::size_t>(name[1] - 'A')]);
    }
  }
  return compiler.Run();
}

}  // namespace kestrum
