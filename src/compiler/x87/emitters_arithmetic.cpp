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
    EmitterRow{kMax, kTwo, "d8d1 9b dfe0 9e 73>1 d9c9 :1 ddd9", nullptr},
    EmitterRow{kMin, kTwo, "d8d1 9b dfe0 9e 72>1 d9c9 :1 ddd9", nullptr},
    EmitterRow{kSqrAdd, kTwo, "D8C8 D9C9 D8C8 DEC1", nullptr},
    EmitterRow{kHypot, kTwo, "d8c8 d9c9 d8c8 dec1 d9fa", nullptr},

    EmitterRow{kEqual, kTwo, KESTRUM_COMPARE " 75>1 D9E8 EB>2 :1 D9EE :2", nullptr},
    EmitterRow{kNotEqual, kTwo, KESTRUM_COMPARE " 74>1 D9E8 EB>2 :1 D9EE :2", nullptr},
    EmitterRow{kGreater, kTwoInOrder, KESTRUM_COMPARE " 76>1 D9E8 EB>2 :1 D9EE :2", nullptr},
    EmitterRow{kLess, kTwoInOrder, KESTRUM_COMPARE " 73>1 D9E8 EB>2 :1 D9EE :2", nullptr},
    EmitterRow{kGreaterEqual, kTwoInOrder, KESTRUM_COMPARE " 72>1 D9E8 EB>2 :1 D9EE :2", nullptr},
    EmitterRow{kLessEqual, kTwoInOrder, KESTRUM_COMPARE " 77>1 D9E8 EB>2 :1 D9EE :2", nullptr},

    EmitterRow{kAnd, kTwo,
               "D9EE " KESTRUM_COMPARE " 74>1 D9EE D8D9 9B DFE0 9E 74>1 D9E8 EB>2 :1 D9EE :2 DDD9",
               nullptr},
    EmitterRow{kOr, kTwo,
               "D9EE " KESTRUM_COMPARE " 75>1 D9EE D8D9 9B DFE0 9E 75>1 D9Ee EB>2 :1 D9E8 :2 DDD9",
               nullptr},
    EmitterRow{kXor, kTwo,
               "D9EE " KESTRUM_COMPARE " 75>1 D9EE " KESTRUM_COMPARE
               " 74>2 D9E8 EB>3 :1 D9EE " KESTRUM_COMPARE " 75>2 D9E8 EB>3 :2 D9EE :3",
               nullptr},
    EmitterRow{kNot, kOne, "D9EE " KESTRUM_COMPARE " 74>1 D9EE EB>2 :1 D9E8 :2", nullptr},

    EmitterRow{kIf0, kOne, "", nullptr},
    EmitterRow{kIf1, kThreeInOrder, "D9CA D9EE " KESTRUM_COMPARE " 75>1 DDD9 EB>2 :1 DDD8 :2",
               nullptr},
    EmitterRow{kBracket, kOne, "", nullptr},
};

#undef KESTRUM_COMPARE
#undef KESTRUM_TRUNC

}  // namespace

std::span<const EmitterRow> ArithmeticRows() { return kRows; }

}  // namespace kestrum
