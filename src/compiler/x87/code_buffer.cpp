#include "compiler/x87/code_buffer.h"

#include "compiler/front/error_codes.h"

namespace kestrum {
namespace {

// mov ecx,operand stack; mov edx,scratch area.
constexpr HexBytes<5> kLoadOperandStack("b900000000");
constexpr HexBytes<5> kLoadScratch("ba00000000");
// mov eax,slot: the opcode, then the slot address of a fixup.
constexpr HexBytes<1> kMovEax("B8");
constexpr HexBytes<4> kUnresolvedAddress("00000000");
constexpr HexBytes<5> kPushCurrent("db3983c110");
constexpr HexBytes<5> kPopOperand("83e910db29");
constexpr HexBytes<1> kReturn("C3");
// fstp tbyte [ecx]; add ecx,16; mov eax,slot not resolved yet; fld tbyte [eax]
constexpr HexBytes<12> kPushThenLoad("db3983c110b800000000db28");
// mov eax,slot; fld tbyte [eax]: an operand load. With fxch st(1) after it, the peephole's
// replacement that keeps the order of the operands.
constexpr HexBytes<7> kLoadOnly("b800000000db28");
constexpr HexBytes<9> kLoadThenExchange("b800000000db28d9c9");

// The prologue's two addresses follow the opcodes of its two moves.
constexpr int kOperandStackAddressAt = 1;
constexpr int kScratchAddressAt = LengthOf(kLoadOperandStack) + 1;
constexpr int kPrologueLength = LengthOf(kLoadOperandStack) + LengthOf(kLoadScratch);
constexpr int kPushLength = LengthOf(kPushCurrent);
// A code fixup covers mov eax and its four address bytes.
constexpr int kCodeFixupLength = CodeBuffer::kCodeAddressLength;

static_assert(LengthOf(kUnresolvedAddress) == CodeBuffer::kAddressLength);
static_assert(LengthOf(kPopOperand) == CodeBuffer::kPopLength);
static_assert(LengthOf(kMovEax) + LengthOf(kUnresolvedAddress) == kCodeFixupLength);
static_assert(LengthOf(kPushThenLoad) == kPushLength + CodeBuffer::kLoadLength);
static_assert(LengthOf(kLoadOnly) == CodeBuffer::kLoadLength);

constexpr int kAddressLength = CodeBuffer::kAddressLength;

// A 32-bit value at `position`, least significant byte first, as every address is written.
void WriteDoubleWord(GrowableArray<std::uint8_t>& code, int position, std::uint32_t value) {
  for (int i = 0; i < kAddressLength; ++i) {
    code[position + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

}  // namespace

void CodeBuffer::Clear() {
  length_ = 0;
  codeFixupCount_ = 0;
  paramFixupCount_ = 0;
  directAddresses_.clear();
}

void CodeBuffer::EmitDoubleWord(std::uint32_t value) {
  const int position = length_;
  Extend(kAddressLength);
  WriteDoubleWord(bytes_, position, value);
}

void CodeBuffer::EmitPrologue() {
  Emit(kLoadOperandStack);
  Emit(kLoadScratch);
}

void CodeBuffer::EmitReturn() { Emit(kReturn); }

void CodeBuffer::AddParamFixup(int slot, int position) {
  TExeAddressPMList& fixup = *paramFixups_.Extend(paramFixupCount_, 1);
  fixup.Position = position;
  fixup.Slot = slot;
  ++paramFixupCount_;
}

void CodeBuffer::EmitLoad(int slot) {
  AddParamFixup(slot, length_ + LengthOf(kMovEax));
  Emit(kLoadOnly);
}

void CodeBuffer::EmitPush() { Emit(kPushCurrent); }

void CodeBuffer::EmitPop() { Emit(kPopOperand); }

void CodeBuffer::EmitSlotAddress(int slot) {
  AddParamFixup(slot, length_);
  Emit(kUnresolvedAddress);
}

void CodeBuffer::EmitCodeAddress() {
  codeFixups_.Store(codeFixupCount_, length_);
  ++codeFixupCount_;
  Emit(kMovEax);
  Emit(kUnresolvedAddress);
}

void CodeBuffer::EmitDirectAddress(std::uint32_t address) {
  directAddresses_.push_back(length_);
  EmitDoubleWord(address);
}

void CodeBuffer::RetractLoad(bool withPush) {
  length_ -= withPush ? kPushLength + kLoadLength : kLoadLength;
  --paramFixupCount_;
}

bool CodeBuffer::TryPeephole(bool keepOrder) {
  constexpr int patternLength = LengthOf(kPushThenLoad);
  if (length_ < patternLength) return false;
  const int start = length_ - patternLength;
  for (int i = 0; i < patternLength; ++i) {
    if (bytes_[start + i] != kPushThenLoad.bytes[i]) return false;
  }
  // The last fixup must be the one of this load, or moving it would break another address.
  const int loadAddressAt = start + kPushLength + LengthOf(kMovEax);
  if (paramFixupCount_ == 0 || paramFixups_[paramFixupCount_ - 1].Position != loadAddressAt) {
    return false;
  }
  length_ = start;
  if (keepOrder) {
    Emit(kLoadThenExchange);
  } else {
    Emit(kLoadOnly);
  }
  paramFixups_[paramFixupCount_ - 1].Position -= kPushLength;
  return true;
}

// The two last fixups are exactly one load with its push apart.
bool CodeBuffer::EndsWithTwoLoads() const {
  const int last = paramFixupCount_ - 1;
  return last >= 1 &&
         paramFixups_[last].Position - paramFixups_[last - 1].Position == kPushLength + kLoadLength;
}

void CodeBuffer::RepeatPreviousLoad() {
  const int last = paramFixupCount_ - 1;
  paramFixups_[last].Slot = paramFixups_[last - 1].Slot;
}

// A fixup that cannot be resolved leaves no callable code behind: the code block goes back to
// the pool, so Entry() is null.
std::int32_t CodeBuffer::Resolve(const ParameterTable& params, std::uint32_t operandStack,
                                 std::uint32_t scratch) {
  const auto refuse = [this](std::int32_t code) {
    executable_.Release();
    return code;
  };
  if (length_ < kPrologueLength) return refuse(kErrUnknown);
  executable_.Reserve(static_cast<std::size_t>(length_));
  const std::uint32_t codeBase = executable_.ExecutableAddress();
  for (int i = 0; i < codeFixupCount_; ++i) {
    const int position = codeFixups_[i];
    if (position < 0 || position > length_ - kCodeFixupLength) return refuse(kErrUnknown);
    WriteDoubleWord(bytes_, position + LengthOf(kMovEax), codeBase + position + kCodeFixupLength);
  }
  for (int i = 0; i < paramFixupCount_; ++i) {
    const TExeAddressPMList& fixup = paramFixups_[i];
    if (fixup.Slot < 0 || fixup.Slot >= params.Count()) return refuse(kErrParamName);
    if (fixup.Position < 0 || fixup.Position > length_ - kAddressLength) return refuse(kErrUnknown);
    WriteDoubleWord(bytes_, fixup.Position, params.SlotAddress(fixup.Slot));
  }
  WriteDoubleWord(bytes_, kOperandStackAddressAt, operandStack);
  WriteDoubleWord(bytes_, kScratchAddressAt, scratch);
  executable_.Store(bytes_.Data(), static_cast<std::size_t>(length_));
  return kErrNone;
}

CompiledFunction CodeBuffer::Entry() const {
  return reinterpret_cast<CompiledFunction>(
      reinterpret_cast<std::uintptr_t>(executable_.Executable()));
}

std::string CodeBuffer::Dump() const {
  std::vector<bool> isAddress(static_cast<std::size_t>(length_), false);
  const auto markAddress = [&](int position) {
    for (int i = position; i < position + kAddressLength && i < length_; ++i) {
      if (i >= 0) isAddress[static_cast<std::size_t>(i)] = true;
    }
  };
  markAddress(kOperandStackAddressAt);
  markAddress(kScratchAddressAt);
  for (int i = 0; i < paramFixupCount_; ++i) markAddress(paramFixups_[i].Position);
  for (int i = 0; i < codeFixupCount_; ++i) markAddress(codeFixups_[i] + LengthOf(kMovEax));
  for (const int position : directAddresses_) markAddress(position);

  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string dump;
  dump.reserve(static_cast<std::size_t>(length_) * 3);
  for (int i = 0; i < length_; ++i) {
    const std::uint8_t byte = isAddress[static_cast<std::size_t>(i)] ? 0 : bytes_[i];
    if (i > 0) dump += ' ';
    dump += kHex[byte >> 4];
    dump += kHex[byte & 15];
  }
  return dump;
}

}  // namespace kestrum
