// Elementary functions and rounding.
#include "compiler/x87/emitter_table.h"

namespace kestrum {

std::span<const EmitterRow> ElementaryRows() { return {}; }

}  // namespace kestrum
