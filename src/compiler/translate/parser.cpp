#include "compiler/front/compiler.h"

namespace kestrum {

bool TCompile::Compile() { return false; }
std::string TCompile::NextToken(std::string&) { return {}; }
int TCompile::OperatorRelation(std::string_view, std::string_view) { return -2; }
void TCompile::CheckAdjacency(std::string_view, std::string_view) {}
void TCompile::PushOperator(const std::string&) {}
std::string TCompile::PopOperator() { return {}; }
const std::string& TCompile::TopOperator() const { return LastToken; }

}  // namespace kestrum
