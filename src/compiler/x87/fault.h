// A floating-point fault of compiled code, as the caller of TCompile::Run sees it.
#pragma once

#include <stdexcept>

namespace kestrum {

enum class FaultKind { kInvalidOperation, kDivisionByZero, kOverflow };

class FloatingPointFault : public std::runtime_error {
 public:
  explicit FloatingPointFault(FaultKind kind);
  FaultKind Kind() const { return kind_; }

 private:
  FaultKind kind_;
};

// "invalid operation", "division by zero" or "overflow".
const char* FaultName(FaultKind kind);

}  // namespace kestrum
