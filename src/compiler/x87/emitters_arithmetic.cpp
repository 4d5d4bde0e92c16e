// Arithmetic, comparison, logic and selection.
#include <array>

#include "compiler/x87/emitter_table.h"

namespace kestrum {
namespace {

using enum Operation;
using enum Operands;

// Round ST(0) toward zero under a temporarily changed control word.
#define KESTRUM_TRUNC "d93a d97a02 9b 66814a02000f d96a02 d9fc 9b d92a"
// Compare, then leave the comparison's outcome in the integer flags.
#define KESTRUM_COMPARE "DED9 9B DFE0 9E"

constexpr std::array kRows = {
    EmitterRow{kAdd, kTwo, "dec1", nullptr},
    EmitterRow{kSub, kTwo, "dee9", "dee1"},
    EmitterRow{kMul, kTwo, "dec9", nullptr},
    EmitterRow{kDiv, kTwo, "def9", "def1"},
    EmitterRow{kDivE, kTwo, "def9 " KESTRUM_TRUNC, "def1 " KESTRUM_TRUNC},
    // fprem reduces the exponent difference by at most 63 per pass and sets C2 (PF after sahf)
    // while the reduction is incomplete.
    EmitterRow{kMod, kTwoInOrder, ":reduce d9f8 9b dfe0 9e 7a>reduce ddd9", nullptr},
    EmitterRow{kMax, kTwo, "d8d1 9b dfe0 9e 7302 d9c9 ddd9", nullptr},
    EmitterRow{kMin, kTwo, "d8d1 9b dfe0 9e 7202 d9c9 ddd9", nullptr},
    EmitterRow{kSqrAdd, kTwo, "D8C8 D9C9 D8C8 DEC1", nullptr},
    EmitterRow{kHypot, kTwo, "d8c8 d9c9 d8c8 dec1 d9fa", nullptr},

    EmitterRow{kEqual, kTwo, KESTRUM_COMPARE " 7504 D9E8 EB02 D9EE", nullptr},
    EmitterRow{kNotEqual, kTwo, KESTRUM_COMPARE " 7404 D9E8 EB02 D9EE", nullptr},
    EmitterRow{kGreater, kTwoInOrder, KESTRUM_COMPARE " 7604 D9E8 EB02 D9EE", nullptr},
    EmitterRow{kLess, kTwoInOrder, KESTRUM_COMPARE " 7304 D9E8 EB02 D9EE", nullptr},
    EmitterRow{kGreaterEqual, kTwoInOrder, KESTRUM_COMPARE " 7204 D9E8 EB02 D9EE", nullptr},
    EmitterRow{kLessEqual, kTwoInOrder, KESTRUM_COMPARE " 7704 D9E8 EB02 D9EE", nullptr},

    EmitterRow{kAnd, kTwo,
               "D9EE " KESTRUM_COMPARE " 740E D9EE D8D9 9B DFE0 9E 7404 D9E8 EB02 D9EE DDD9",
               nullptr},
    EmitterRow{kOr, kTwo,
               "D9EE " KESTRUM_COMPARE " 750E D9EE D8D9 9B DFE0 9E 7504 D9Ee EB02 D9E8 DDD9",
               nullptr},
    EmitterRow{kXor, kTwo,
               "D9EE " KESTRUM_COMPARE " 750E D9EE " KESTRUM_COMPARE " 7412 D9E8 EB10 D9EE "
               KESTRUM_COMPARE " 7504 D9E8 EB02 D9EE",
               nullptr},
    EmitterRow{kNot, kOne, "D9EE " KESTRUM_COMPARE " 7404 D9EE EB02 D9E8", nullptr},

    EmitterRow{kIf0, kOne, "", nullptr},
    EmitterRow{kIf1, kThreeInOrder, "D9CA D9EE " KESTRUM_COMPARE " 7504 DDD9 EB02 DDD8", nullptr},
    EmitterRow{kBracket, kOne, "", nullptr},
};

#undef KESTRUM_COMPARE
#undef KESTRUM_TRUNC

}  // namespace

std::span<const EmitterRow> ArithmeticRows() { return kRows; }

}  // namespace kestrum
