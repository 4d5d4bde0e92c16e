// The emitted code as text, the same on every run: upper-case hex bytes separated by one blank,
// with every byte that holds an address shown as 00.
#pragma once

#include <string>

#include "compiler/front/compiler.h"

namespace kestrum {

std::string CodeDump(const TCompile& compiler);

}  // namespace kestrum
