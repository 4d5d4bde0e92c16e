// The operations of the expression language; translate/operation_table.h holds a row of facts for
// each. Every function-table entry names one, and aliases share theirs: "@Int" and "@Floor" both
// name kFloor.
#pragma once

#include <cstdint>

namespace kestrum {

enum class Operation : std::uint8_t {
  kNone,
  kAdd, kSub, kMul, kDiv, kDivE, kMod, kPower, kIntPower, kMax, kMin,
  kBracket, kSqr, kSqr3, kSqr4, kSqrt, kRev, kSin, kCos, kTan,
  kArcSin, kArcCos, kArcTan, kArcTan2, kLn, kLog, kLog2, kFldValue,
  kAbs, kFloor, kTrunc, kRound, kCeil, kSgn, kExp, kCtg, kSec, kCsc,
  kHypot, kFstpValue, kIf0, kIf1, kSqrAdd,
  kSinH, kCosH, kTanH, kArcCosH, kArcSinH, kArcTanH, kSecH, kCscH, kCtgH,
  kArcSec, kArcCsc, kArcCtg, kArcSecH, kArcCscH, kArcCotH, kRnd,
  kIntegralFrom, kIntegralTo, kIntegralSteps,
  kAnd, kOr, kXor, kNot,
  kEqual, kNotEqual, kLess, kGreater, kLessEqual, kGreaterEqual,
  kCount
};

// 86 table entries less 15 aliases, plus kNone.
static_assert(static_cast<int>(Operation::kCount) == 86 - 15 + 1);

}  // namespace kestrum
