#include "compiler/front/compiler.h"

namespace kestrum {

void TCompile::EmitByte(std::uint8_t) {}
void TCompile::EmitHex(std::string_view) {}
void TCompile::AddParamFixup(const std::string&) {}
void TCompile::AddCodeFixup() {}
void TCompile::ResolveFixups() {}
bool TCompile::TryPeephole(bool) { return false; }
void TCompile::EmitPopOperand() {}
void TCompile::EmitLoadConstant(Extended) {}

}  // namespace kestrum
