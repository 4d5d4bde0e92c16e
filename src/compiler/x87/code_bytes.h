// Fixed instruction sequences that the compiler emits for every operand and operation, spelled
// as hex digits like every other sequence but decoded when the compiler itself is compiled.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>


namespace kestrum {

constexpr bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The value of a hexadecimal digit; a byte that is no digit counts as 0.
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

// The length of a sequence of bytes.
template <std::size_t N>
constexpr int LengthOf(const HexBytes<N>&) {
  return static_cast<int>(N);
}

}  // namespace kestrum
