// The properties every fuzz input must keep, shared by the fuzz targets. A broken property prints
// what broke and aborts, which libFuzzer reports as a crash and saves the input.
#pragma once

#include <cstdint>
#include <string_view>

#include "compiler/front/compiler.h"

namespace kestrum::fuzz {

// The x87 control word of the caller, read before the compiler runs.
std::uint16_t X87ControlWord();

// The register stack is empty (every tag empty) and the control word is `control`.
void CheckX87Clean(std::uint16_t control, const char* after);

// No mapping of the process is writable and executable at once. Reading the map costs far more
// than one input, so only every `every`-th call looks.
void CheckNoWritableExecutablePages(int every);

// SetText returned `compiled`: success means error 0 and callable code, failure an error code of
// the table.
void CheckCompileOutcome(const TCompile& compiler, bool compiled);

// Runs the compiled code; only a floating-point fault may leave it.
void RunCompiled(TCompile& compiler);

// Compiles `text` over `paramList`, checks the outcome and the x87 unit, and returns whether the
// code may be run.
bool CompileChecked(TCompile& compiler, std::string_view text, std::string_view paramList);

}  // namespace kestrum::fuzz
