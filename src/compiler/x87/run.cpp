#include "compiler/front/compiler.h"
#include "compiler/x87/fault.h"

namespace kestrum {

FloatingPointFault::FloatingPointFault(FaultKind kind) : std::runtime_error(FaultName(kind)), kind_(kind) {}

const char* FaultName(FaultKind kind) {
  switch (kind) {
    case FaultKind::kInvalidOperation: return "invalid operation";
    case FaultKind::kDivisionByZero: return "division by zero";
    case FaultKind::kOverflow: return "overflow";
  }
  return "invalid operation";
}

Extended TCompile::Run() { throw FloatingPointFault(FaultKind::kInvalidOperation); }

}  // namespace kestrum
