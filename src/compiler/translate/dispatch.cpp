#include "compiler/front/compiler.h"

namespace kestrum {

void TCompile::LoadOperand(const std::string&) {}
void TCompile::ReplaceWithConstant(int, Extended) {}
void TCompile::ReduceOperation(const std::string&) {}
void TCompile::PushState(const OperandState&) {}
OperandState TCompile::PopState() { return {}; }

}  // namespace kestrum
