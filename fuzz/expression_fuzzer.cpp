// Feeds arbitrary bytes to the compiler as an expression text and runs what compiles, with every
// parameter at its initial value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrum;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::uint16_t control = fuzz::X87ControlWord();
  TCompile compiler;
  if (fuzz::CompileChecked(compiler, text, "")) {
    fuzz::RunCompiled(compiler);
    fuzz::CheckX87Clean(control, "Run");
  }
  fuzz::CheckNoWritableExecutablePages(1000);
  return 0;
}
