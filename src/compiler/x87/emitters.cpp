#include "compiler/front/compiler.h"

namespace kestrum {

void TCompile::EmitOperation(Operation, int) {}
void TCompile::IntegralStart(int) {}
void TCompile::IntegralEnd(int) {}

}  // namespace kestrum
