// Fixed instruction sequences that the compiler emits for every operand and operation, spelled
// as hex digits like every other sequence but decoded when the compiler itself is compiled.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "compiler/front/compiler.h"

namespace kestrum {

constexpr bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The value of a hexadecimal digit; a byte that is no digit counts as 0, as in EmitHex.
constexpr std::uint8_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  return 0;
}

// The byte spelled by the pair of hex digits that starts at `hex[2 * index]`.
constexpr std::uint8_t HexByte(std::string_view hex, std::size_t index) {
  return static_cast<std::uint8_t>(HexDigit(hex[2 * index]) * 16 + HexDigit(hex[2 * index + 1]));
}

// The N bytes spelled by 2N hex digits.
template <std::size_t N>
struct HexBytes {
  std::array<std::uint8_t, N> bytes{};
  consteval explicit HexBytes(std::string_view hex) {
    if (hex.size() != 2 * N) throw "a hex sequence needs two digits for each byte";
    for (std::size_t i = 0; i < N; ++i) bytes[i] = HexByte(hex, i);
  }
};

// Appends the bytes to the code, as EmitHex of their hex digits does.
template <std::size_t N>
void EmitBytes(TCompile& compiler, const HexBytes<N>& code) {
  std::memcpy(compiler.CodeBuffer.Extend(compiler.CodeLength, static_cast<int>(N)),
              code.bytes.data(), N);
  compiler.CodeLength += static_cast<int>(N);
}

// mov ecx,operand stack; mov edx,scratch area: the addresses are resolved last.
inline constexpr HexBytes<5> kLoadOperandStack("b900000000");
inline constexpr HexBytes<5> kLoadScratch("ba00000000");
// mov eax,slot: the opcode, then the slot address of a fixup and fld tbyte [eax].
inline constexpr HexBytes<1> kMovEax("B8");
inline constexpr HexBytes<6> kAddressThenLoad("00000000db28");
// fstp tbyte [ecx]; add ecx,16: the current value goes onto the operand stack.
inline constexpr HexBytes<5> kPushCurrent("db3983c110");
// sub ecx,16; fld tbyte [ecx]: the value on top of the operand stack comes back.
inline constexpr HexBytes<5> kPopOperand("83e910db29");
inline constexpr HexBytes<1> kReturn("C3");

// Lengths and positions that follow from the rows above.
template <std::size_t N>
constexpr int LengthOf(const HexBytes<N>&) {
  return static_cast<int>(N);
}
inline constexpr int kAddressLength = 4;
// The prologue's two addresses follow the opcodes of its two moves.
inline constexpr int kOperandStackAddressAt = 1;
inline constexpr int kScratchAddressAt = LengthOf(kLoadOperandStack) + 1;
inline constexpr int kPrologueLength = LengthOf(kLoadOperandStack) + LengthOf(kLoadScratch);
// An operand load: mov eax,slot; fld tbyte [eax].
inline constexpr int kLoadLength = LengthOf(kMovEax) + LengthOf(kAddressThenLoad);
inline constexpr int kPushLength = LengthOf(kPushCurrent);
// A code fixup covers mov eax and its four address bytes.
inline constexpr int kCodeFixupLength = LengthOf(kMovEax) + kAddressLength;

}  // namespace kestrum
