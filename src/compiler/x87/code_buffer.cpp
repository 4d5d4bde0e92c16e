// The code buffer: hex emission, the two fixup lists and their resolution into executable
// memory, the peephole rewrite, and the two sequences every emitter is built from.
#include <cstring>

#include "compiler/front/compiler.h"
#include "compiler/x87/code_bytes.h"

namespace kestrum {
namespace {

// fstp tbyte [ecx]; add ecx,16; mov eax,slot not resolved yet; fld tbyte [eax]
constexpr HexBytes<12> kPushThenLoad("db3983c110b800000000db28");
// The peephole's replacements: the load moved over the push, with or without fxch st(1).
constexpr HexBytes<9> kLoadThenExchange("b800000000db28d9c9");
constexpr HexBytes<7> kLoadOnly("b800000000db28");

static_assert(LengthOf(kPushThenLoad) == kPushLength + kLoadLength);

void WriteAddress(GrowableArray<std::uint8_t>& code, int position, std::uint32_t address) {
  for (int i = 0; i < kAddressLength; ++i) {
    code[position + i] = static_cast<std::uint8_t>(address >> (8 * i));
  }
}

std::uint32_t LowAddress(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

}  // namespace

void TCompile::EmitByte(std::uint8_t byte) {
  CodeBuffer.Store(CodeLength, byte);
  ++CodeLength;
}

void TCompile::EmitHex(std::string_view hex) {
  if (hex.size() % 2 != 0) ErrorCode = kErrHexLength;
  const int pairs = static_cast<int>(hex.size() / 2);
  std::uint8_t* code = CodeBuffer.Extend(CodeLength, pairs);
  for (int i = 0; i < pairs; ++i) code[i] = HexByte(hex, static_cast<std::size_t>(i));
  CodeLength += pairs;
}

void TCompile::AddParamFixup(int slot) {
  TExeAddressPMList& fixup = *ParamFixups.Extend(ParamFixupCount, 1);
  fixup.Position = CodeLength;
  fixup.Slot = slot;
  ++ParamFixupCount;
}

void TCompile::AddCodeFixup() {
  CodeFixups.Store(CodeFixupCount, CodeLength);
  ++CodeFixupCount;
}

// A fixup that cannot be resolved leaves no callable code behind: the code block goes back to
// the pool, so CodeEntry() is null, and the error code says why.
void TCompile::ResolveFixups() {
  const auto refuse = [this](std::int32_t code) {
    ErrorCode = code;
    Code.Release();
  };
  if (CodeLength < kPrologueLength) return refuse(kErrUnknown);
  Code.Reserve(static_cast<std::size_t>(CodeLength));
  const std::uint32_t codeBase = Code.ExecutableAddress();
  for (int i = 0; i < CodeFixupCount; ++i) {
    const int position = CodeFixups[i];
    if (position < 0 || position > CodeLength - kCodeFixupLength) return refuse(kErrUnknown);
    CodeBuffer[position] = 0xB8;
    WriteAddress(CodeBuffer, position + 1, codeBase + position + kCodeFixupLength);
  }
  for (int i = 0; i < ParamFixupCount; ++i) {
    const TExeAddressPMList& fixup = ParamFixups[i];
    const int index = fixup.Slot;
    if (index < 0 || index >= ParamCount) return refuse(kErrParamName);
    if (fixup.Position < 0 || fixup.Position > CodeLength - kAddressLength) {
      return refuse(kErrUnknown);
    }
    const TParameterList& entry = Params[index];
    const std::uint32_t slot = entry.FixedAddress != 0
                                   ? entry.Address
                                   : Values.Address() + static_cast<std::uint32_t>(entry.Offset);
    WriteAddress(CodeBuffer, fixup.Position, slot);
  }
  const std::uint32_t operandArea = LowAddress(Area().OperandArea);
  WriteAddress(CodeBuffer, kOperandStackAddressAt, operandArea + kScratchSize);
  WriteAddress(CodeBuffer, kScratchAddressAt, operandArea);
  std::memcpy(Code.Writable(), CodeBuffer.Data(), static_cast<std::size_t>(CodeLength));
}

CompiledFunction TCompile::CodeEntry() const {
  return reinterpret_cast<CompiledFunction>(reinterpret_cast<std::uintptr_t>(Code.Executable()));
}

// Turns "push the current value, load an operand" into "load the operand" followed by fxch
// st(1) (keepOrder: left operand in ST(0)) or by nothing (right operand in ST(0)), which saves
// the store and reload of the left operand.
bool TCompile::TryPeephole(bool keepOrder) {
  if (!Peephole) return false;
  constexpr int patternLength = static_cast<int>(kPushThenLoad.bytes.size());
  if (CodeLength < patternLength) return false;
  const int start = CodeLength - patternLength;
  for (int i = 0; i < patternLength; ++i) {
    if (CodeBuffer[start + i] != kPushThenLoad.bytes[i]) return false;
  }
  // The last fixup must be the one of this load, or moving it would break another address.
  const int loadAddressAt = start + kPushLength + 1;
  if (ParamFixupCount == 0 || ParamFixups[ParamFixupCount - 1].Position != loadAddressAt) {
    return false;
  }
  CodeLength = start;
  if (keepOrder) {
    EmitBytes(*this, kLoadThenExchange);
  } else {
    EmitBytes(*this, kLoadOnly);
  }
  ParamFixups[ParamFixupCount - 1].Position -= kPushLength;
  return true;
}

void TCompile::RetractLoad(bool withPush) {
  CodeLength -= withPush ? kPushLength + kLoadLength : kLoadLength;
  --ParamFixupCount;
}

void TCompile::EmitPopOperand() {
  EmitBytes(*this, kPopOperand);
}

void TCompile::EmitLoadConstant(Extended value) {
  EmitBytes(*this, kMovEax);
  AddParamFixup(AddConstant(value));
  EmitBytes(*this, kAddressThenLoad);
}

}  // namespace kestrum
