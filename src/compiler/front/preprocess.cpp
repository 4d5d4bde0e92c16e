#include "compiler/front/compiler.h"

namespace kestrum {

bool TCompile::Preprocess(std::string&) { return false; }
bool TCompile::BracketsBalanced(std::string_view) { return false; }
void TCompile::StripComments(std::string&) {}

}  // namespace kestrum
