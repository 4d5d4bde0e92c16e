// Hand-assembled functions for the code buffer and run tests. A program is a list of pieces
// separated by blanks: "@name" is the 7-byte load of a parameter (B8, a fixup naming it, DB28),
// every other piece is a hex string of bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "compiler/front/compiler.h"
#include "compiler/support/compile_helpers.h"

namespace kestrum {

inline constexpr std::string_view kPrologue = "b900000000 ba00000000 ";

using testing::EmitHex;

inline void EmitLoad(TCompile& compiler, const std::string& name) {
  compiler.Code.EmitLoad(compiler.Params.IndexOf(name));
}

inline void EmitPieces(TCompile& compiler, std::string_view program) {
  std::istringstream pieces{std::string(program)};
  std::string piece;
  while (pieces >> piece) {
    if (piece[0] == '@') {
      EmitLoad(compiler, piece.substr(1));
    } else {
      EmitHex(compiler, piece);
    }
  }
}

// Appends the return, resolves the fixups and points Entry at the code.
inline void Finish(TCompile& compiler) { compiler.Link(); }

// Declares `params`, emits the prologue and `body`, and finishes the function.
inline void Assemble(TCompile& compiler, std::string_view params, std::string_view body) {
  compiler.SetText("", params, false);
  EmitPieces(compiler, kPrologue);
  EmitPieces(compiler, body);
  Finish(compiler);
}

inline void SetParam(TCompile& compiler, std::string_view name, Extended value) {
  std::memcpy(compiler.GetParamAddress(name), &value, 10);
}

inline std::uint32_t AddressOf(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// Lower-case hex of `count` bytes.
inline std::string HexOf(const std::uint8_t* bytes, int count) {
  std::string hex;
  char pair[3];
  for (int i = 0; i < count; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    hex.append(pair);
  }
  return hex;
}

// The four bytes of an address as the code holds them, least significant first.
inline std::string AddressHex(std::uint32_t address) {
  std::uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(address >> (8 * i));
  return HexOf(bytes, 4);
}

inline std::string Join(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) joined.append(part);
  return joined;
}

inline std::string CodeHex(const TCompile& compiler) {
  std::string bytes;
  for (int i = 0; i < compiler.Code.Length(); ++i) bytes += static_cast<char>(compiler.Code[i]);
  return HexOf(reinterpret_cast<const std::uint8_t*>(bytes.data()), compiler.Code.Length());
}

// The x87 tag word: 0xFFFF when every register is empty. Not inlined, so that no value of the
// caller sits on the register stack while it looks.
[[gnu::noinline]] inline std::uint16_t X87TagWord() {
  std::uint8_t environment[28];
  asm volatile("fnstenv %0" : "=m"(environment));
  std::uint16_t control;
  std::uint16_t tags;
  std::memcpy(&control, environment, 2);
  std::memcpy(&tags, environment + 8, 2);
  // fnstenv masks every exception; put the control word back as it was.
  asm volatile("fldcw %0" : : "m"(control) : "memory");
  return tags;
}

inline std::uint16_t X87ControlWord() {
  std::uint16_t control;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}

inline void LoadX87ControlWord(std::uint16_t control) {
  asm volatile("fldcw %0" : : "m"(control) : "memory");
}

}  // namespace kestrum
