// The code buffer: the bytes of one compilation, the addresses they still need (value slots by
// parameter entry, code positions, addresses written straight in), the operand loads the
// translator may take back or rearrange, and the resolution of it all into executable memory.
// It is the only place that knows how long an operand load, a push or a pop is.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/front/growable_array.h"
#include "compiler/front/parameter_table.h"
#include "compiler/x87/code_bytes.h"
#include "compiler/x87/low_memory.h"

namespace kestrum {

// The compiled function: no arguments, the result in ST(0).
using CompiledFunction = Extended (*)();

// One parameter-address fixup: four code bytes that receive the address of a value slot.
struct TExeAddressPMList {
  std::int32_t Position = 0;
  std::int32_t Slot = -1;  // the parameter table entry
};

class CodeBuffer {
 public:
  // Lengths of what the buffer emits, for the sequences that jump over it.
  static constexpr int kAddressLength = 4;
  static constexpr int kLoadLength = 7;         // EmitLoad
  static constexpr int kPopLength = 5;          // EmitPop
  static constexpr int kCodeAddressLength = 5;  // EmitCodeAddress

  // Empties the buffer; the last resolved code stays callable until the next resolution.
  void Clear();
  int Length() const { return length_; }
  std::uint8_t operator[](int position) const { return bytes_[position]; }

  template <std::size_t N>
  void Emit(const HexBytes<N>& code) {
    std::memcpy(Extend(static_cast<int>(N)), code.bytes.data(), N);
  }
  void Emit(const std::uint8_t* bytes, int count) { std::memcpy(Extend(count), bytes, count); }
  // A 32-bit value, least significant byte first.
  void EmitDoubleWord(std::uint32_t value);

  // mov ecx, the operand stack; mov edx, the scratch area: both resolved last.
  void EmitPrologue();
  void EmitReturn();
  // mov eax, the address of value slot `slot`; fld tbyte [eax].
  void EmitLoad(int slot);
  // fstp tbyte [ecx]; add ecx,16: the current value goes onto the operand stack.
  void EmitPush();
  // sub ecx,16; fld tbyte [ecx]: the value on top of the operand stack comes back.
  void EmitPop();
  // Four bytes that receive the address of value slot `slot`.
  void EmitSlotAddress(int slot);
  // mov eax, the address of the instruction after it.
  void EmitCodeAddress();
  // An address known now, written straight into the code.
  void EmitDirectAddress(std::uint32_t address);

  // Removes the operand load the code ends with, and with `withPush` the push before it.
  void RetractLoad(bool withPush);
  // Turns "push the current value, load an operand" at the end into "load the operand" followed
  // by fxch st(1) (keepOrder: left operand in ST(0)) or by nothing (right operand in ST(0)),
  // which saves the store and reload of the left operand. False when the code does not end so.
  bool TryPeephole(bool keepOrder);
  // Whether the code ends with an operand load, a push and another load.
  bool EndsWithTwoLoads() const;
  // Makes the last load read the slot of the load before it.
  void RepeatPreviousLoad();
  // The value slots the code reads, in order: the parameter entry of each, and the position of
  // the four bytes that receive its address.
  int ParamFixupCount() const { return paramFixupCount_; }
  int ParamFixupSlot(int fixup) const { return paramFixups_[fixup].Slot; }
  int ParamFixupPosition(int fixup) const { return paramFixups_[fixup].Position; }

  // Writes every address and copies the code into executable memory: kErrNone, or the error
  // code of a fixup that cannot be resolved, which leaves no callable code.
  std::int32_t Resolve(const ParameterTable& params, std::uint32_t operandStack,
                       std::uint32_t scratch);
  // The start of the resolved code; null when there is none.
  CompiledFunction Entry() const;
  // The memory the resolved code runs in.
  const ExecBlock& Memory() const { return executable_; }
  // The bytes as hex pairs, with every address as 00.
  std::string Dump() const;

 private:
  std::uint8_t* Extend(int count) {
    std::uint8_t* end = bytes_.Extend(length_, count);
    length_ += count;
    return end;
  }
  // The four bytes at `position` receive the address of value slot `slot`.
  void AddParamFixup(int slot, int position);

  GrowableArray<std::uint8_t> bytes_;
  int length_ = 0;
  GrowableArray<std::int32_t> codeFixups_;
  int codeFixupCount_ = 0;
  GrowableArray<TExeAddressPMList> paramFixups_;
  int paramFixupCount_ = 0;
  std::vector<int> directAddresses_;  // positions of addresses written straight in
  ExecBlock executable_;
};

}  // namespace kestrum
