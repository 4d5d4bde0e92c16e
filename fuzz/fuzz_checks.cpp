/*
 * Checks shared by the fuzz targets: the x87 unit is left as it was found, SetText's result agrees
 * with its error code, compiled code lets only floating-point faults escape, and no mapping is
 * both writable and executable. Every broken check goes through Fail, which prints to stderr and
 * aborts. CompileChecked reads the control word before SetText and compares it afterwards. Targets
 * then call RunCompiled and CheckX87Clean with their own saved word, and call
 * CheckNoWritableExecutablePages last.
 */
#include "fuzz_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "compiler/x87/fault.h"

namespace kestrum::fuzz {
namespace {

// Each of the eight registers has two tag bits, and 11 means empty, so an all-empty stack reads
// 0xFFFF.
constexpr std::uint16_t kAllTagsEmpty = 0xFFFF;

// The 28-byte environment that fnstenv stores in 32-bit operand size.
struct X87Environment {
  // Each 16-bit word is followed by 16 bits of padding, so three padded words plus four double
  // words make the 28 bytes.
  std::uint16_t control, unused0;
  std::uint16_t status, unused1;
  std::uint16_t tags, unused2;
  std::uint32_t pointers[4];
};

[[noreturn]] void Fail(const char* what, const char* detail) {
  std::fprintf(stderr, "fuzz property broken: %s (%s)\n", what, detail);
  std::fflush(stderr);
  std::abort();
}

}  // namespace

std::uint16_t X87ControlWord() {
  std::uint16_t control;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}

void CheckX87Clean(std::uint16_t control, const char* after) {
  X87Environment environment;
  // fnstenv masks every exception; fldenv puts the environment back as it was.
  asm volatile("fnstenv %0\n\tfldenv %0" : "+m"(environment) : : "memory");
  // Only the tag word is compared, without its padding, so any register still loaded after the
  // code under test fails this check.
  if (environment.tags != kAllTagsEmpty) Fail("x87 register stack not empty", after);
  // A change of rounding, precision or exception masks by the compiled code shows up here.
  if (environment.control != control) Fail("x87 control word changed", after);
}

void CheckNoWritableExecutablePages(int every) {
  static int calls = 0;
  // The counter is shared by every call in the process. The first call checks, then every
  // `every`-th one: with 1000, calls 0, 1000 and 2000 look.
  if (calls++ % every != 0) return;
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (maps == nullptr) Fail("cannot read /proc/self/maps", "");
  char line[4096];
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    // "start-end perms ...": perms is rwxp with "-" for a missing right.
    const char* perms = std::strchr(line, ' ');
    if (perms != nullptr && perms[2] == 'w' && perms[3] == 'x') {
      // Closed first because Fail never returns.
      std::fclose(maps);
      Fail("a mapping is writable and executable", line);
    }
  }
  std::fclose(maps);
}

void CheckCompileOutcome(const TCompile& compiler, bool compiled) {
  const std::int32_t error = compiler.GetError();
  if (compiled) {
    if (error != kErrNone) Fail("success with an error code", "SetText");
    if (compiler.Entry == nullptr) Fail("success without code", "SetText");
  } else if (error < kErrNone || error > kErrLast) {
    Fail("error code outside 0..18", "SetText");
  }
}

void RunCompiled(TCompile& compiler) {
  try {
    compiler.Run();
  } catch (const FloatingPointFault&) {
  } catch (const std::exception& other) {
    Fail("Run threw something other than a floating-point fault", other.what());
  }
}

bool CompileChecked(TCompile& compiler, std::string_view text, std::string_view paramList) {
  const std::uint16_t control = X87ControlWord();
  const bool compiled = compiler.SetText(text, paramList, true);
  CheckCompileOutcome(compiler, compiled);
  // Checked after the outcome, so a wrong error code is reported before an x87 problem.
  CheckX87Clean(control, "SetText");
  return compiled;
}

}  // namespace kestrum::fuzz
