#include "compiler/x87/code_dump.h"

#include <vector>

namespace kestrum {

std::string CodeDump(const TCompile& compiler) {
  std::vector<bool> isAddress(static_cast<std::size_t>(compiler.CodeLength), false);
  const auto markFour = [&](int position) {
    for (int i = position; i < position + 4 && i < compiler.CodeLength; ++i) {
      if (i >= 0) isAddress[static_cast<std::size_t>(i)] = true;
    }
  };
  markFour(1);  // the prologue's operand-stack pointer
  markFour(6);  // and its scratch base
  for (int i = 0; i < compiler.ParamFixupCount; ++i) markFour(compiler.ParamFixups[i].Position);
  for (int i = 0; i < compiler.CodeFixupCount; ++i) markFour(compiler.CodeFixups[i] + 1);
  for (int position : compiler.DirectAddresses) markFour(position);

  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string dump;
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
