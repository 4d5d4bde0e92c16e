#include "compiler/front/compiler.h"

namespace kestrum {

TCompile::FoldResult TCompile::FoldOperation(std::string&, Extended&) { return FoldResult::kNone; }

}  // namespace kestrum
