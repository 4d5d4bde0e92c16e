/*
 * Renders the emitted code as hex text, two upper-case digits per byte with single blanks between
 * them. It first marks every byte that holds an address: the operand stack and scratch addresses,
 * parameter fixups, code fixups and direct addresses. Each marked byte is printed as 00.
 */
#include "compiler/x87/code_dump.h"

#include <vector>

#include "compiler/x87/code_bytes.h"

namespace kestrum {

std::string CodeDump(const TCompile& compiler) {
  std::vector<bool> isAddress(static_cast<std::size_t>(compiler.CodeLength), false);
  const auto markAddress = [&](int position) {
    // Stays inside the buffer, so an address that runs past the end of the code is clipped rather
    // than overrun.
    for (int i = position; i < position + kAddressLength && i < compiler.CodeLength; ++i) {
      if (i >= 0) isAddress[static_cast<std::size_t>(i)] = true;
    }
  };
  markAddress(kOperandStackAddressAt);
  markAddress(kScratchAddressAt);
  for (int i = 0; i < compiler.ParamFixupCount; ++i) markAddress(compiler.ParamFixups[i].Position);
  for (int i = 0; i < compiler.CodeFixupCount; ++i) {
    // The address is the last kAddressLength bytes of each code fixup.
    markAddress(compiler.CodeFixups[i] + kCodeFixupLength - kAddressLength);
  }
  for (int position : compiler.DirectAddresses) markAddress(position);

  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string dump;
  // Three characters per byte: two digits plus a separating blank.
  dump.reserve(static_cast<std::size_t>(compiler.CodeLength) * 3);
  for (int i = 0; i < compiler.CodeLength; ++i) {
    const std::uint8_t byte = isAddress[static_cast<std::size_t>(i)] ? 0 : compiler.CodeBuffer[i];
    if (i > 0) dump += ' ';
    dump += kHex[byte >> 4];
    dump += kHex[byte & 15];
  }
  return dump;
}

}  // namespace kestrum
