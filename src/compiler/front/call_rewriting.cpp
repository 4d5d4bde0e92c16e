#include "compiler/front/compiler.h"

namespace kestrum {

bool TCompile::RewriteIntegrals(const std::string&, std::string&) { return false; }
std::string TCompile::SubstituteVariable(const std::string& body, std::string_view) { return body; }
bool TCompile::RewriteIfs(const std::string&, std::string&) { return false; }
bool TCompile::RewriteArgLists(const std::string&, std::string&) { return false; }

}  // namespace kestrum
