// Powers, random numbers and the integral.
#include "compiler/front/compiler.h"
#include "compiler/x87/emitter_table.h"

namespace kestrum {

std::span<const EmitterRow> PowerRows() { return {}; }

void TCompile::IntegralStart(int) {}
void TCompile::IntegralEnd(int) {}

}  // namespace kestrum
