#include "workbench/evaluation.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace kestrum {
namespace {

// Bytes of an Extended in a value slot.
constexpr std::size_t kExtendedBytes = 10;

// Positions of "x", "y" and "z" in the letter values.
constexpr std::size_t kFirstXyz = 23;
static_assert(kFirstXyz + 3 == std::tuple_size_v<LetterValues>);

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

  std::array<std::uint8_t*, std::tuple_size_v<LetterValues>> letterSlots{};
  for (std::size_t k = 0; k < letterSlots.size(); ++k) {
    letterSlots[k] = compiler.GetParamAddress(std::string(1, static_cast<char>('a' + k)));
  }
  std::uint8_t* const xyzSlots[] = {compiler.GetParamAddress("x"), compiler.GetParamAddress("y"),
                                    compiler.GetParamAddress("z")};

  for (std::size_t k = 0; k < letterSlots.size(); ++k) WriteSlot(letterSlots[k], values[k]);
  for (std::size_t i = 0; i < std::size(xyzSlots); ++i) WriteSlot(xyzSlots[i], values[kFirstXyz + i]);
  return compiler.Run();
}

}  // namespace kestrum
