// Elementary functions and rounding: one-operand sequences on ST(0), and the two-argument arc
// tangent.
#include <array>

#include "compiler/x87/emitter_table.h"

namespace kestrum {
namespace {

using enum Operation;
using enum Operands;

// Constants by their 80-bit patterns: 0.5, pi/2, the tanh limit 5678.22249441322 and 1E10.
#define KESTRUM_HALF "{3FFE8000000000000000}"
#define KESTRUM_QUARTER_TURN "{3FFFC90FDAA22168C235}"
#define KESTRUM_TANH_LIMIT "<400BB171C7AB26A294B4>"
#define KESTRUM_LARGE_ARGUMENT "<40209502F90000000000>"
// Round ST(0) under a copy of the control word with the rounding bits set by the OR mask.
#define KESTRUM_ROUND(mask) "d93a d97a02 9b 66814a02" mask " d96a02 d9fc 9b d92a"

constexpr std::array kRows = {
    EmitterRow{kSqr, kOne, "d8c8", nullptr},
    EmitterRow{kSqr3, kOne, "D9C0 D8C8 DEC9", nullptr},
    EmitterRow{kSqr4, kOne, "d8c8 d8c8", nullptr},
    EmitterRow{kSqrt, kOne, "d9fa", nullptr},
    EmitterRow{kRev, kOne, "d9e8 def1", nullptr},
    EmitterRow{kAbs, kOne, "d9e1", nullptr},
    EmitterRow{
        kSgn, kOne,
        "D9EE D8D9 9B DFE0 9E 73>1 D9E8 DDD9 EB>3 :1 D9EE D8D9 9B DFE0 9E 76>2 D9E8 D9E0 DDD9 "
        "EB>3 :2 D9EE DDD9 :3",
        nullptr},

    EmitterRow{kSin, kOne, "d9fe", nullptr},
    EmitterRow{kCos, kOne, "d9ff", nullptr},
    // fptan pushes 1.0 over the tangent; fxch and fstp st(1) drop it. From 2^63 on fptan pushes
    // nothing and leaves its argument, so the fxch meets an empty ST(1): an invalid operation
    // rather than a value that silently goes missing.
    EmitterRow{kTan, kOne, "d9f2 d9c9 ddd9", nullptr},
    EmitterRow{kCtg, kOne, "d9f2 def1", nullptr},
    EmitterRow{kSec, kOne, "[@Cos] d9e8 def1", nullptr},
    EmitterRow{kCsc, kOne, "[@Sin] d9e8 def1", nullptr},

    EmitterRow{kArcSin, kOne, "ddd1 d8c8 d9e8 dee1 d9fa d9f3", nullptr},
    EmitterRow{kArcCos, kOne, "ddd1 d8c8 d9e8 dee1 d9fa d9c9 d9f3", nullptr},
    EmitterRow{kArcTan, kOne, "d9e8 d9f3", nullptr},
    EmitterRow{kArcSec, kOne, "d9e8 def1 [@ArcCos]", nullptr},
    EmitterRow{kArcCsc, kOne, "d9e8 def1 [@ArcSin]", nullptr},
    EmitterRow{kArcCtg, kOne,
               "D9EE D8D9 9B DFE0 9E 75>1 " KESTRUM_QUARTER_TURN
               " DDD9 EB>2 :1 D9E8 DEF1 D9E8 D9F3 :2",
               nullptr},
    EmitterRow{kArcTan2, kTwo, "d9f3", "d9c9 d9f3"},

    EmitterRow{kLn, kOne, "d9ed d9c9 d9f1", nullptr},
    EmitterRow{kLog, kOne, "d9ec d9c9 d9f1", nullptr},
    EmitterRow{kLog2, kOne, "d9e8 d9c9 d9f1", nullptr},
    EmitterRow{kExp, kOne, "d9ea dec9 d9c0 d9fc dce9 d9c9 d9f0 d9e8 dec1 d9fd ddd9", nullptr},

    EmitterRow{kSinH, kOne, "[@Exp] d9e8 d8f1 dee9 " KESTRUM_HALF " dec9", nullptr},
    EmitterRow{kCosH, kOne, "[@Exp] d9e8 d8f1 dec1 " KESTRUM_HALF " dec9", nullptr},
    EmitterRow{
        kTanH, kOne,
        "52 BA " KESTRUM_TANH_LIMIT " ddd1 db2a ded9 9b dfe0 9e 73>1 d9e8 eb>3 :1 ddd1 db2a "
        "d9e0 ded9 9b dfe0 9e 76>2 d9e8 d9e0 eb>3 :2 [@Exp] d8c8 ddd1 d9e8 dee9 d9c9 d9e8 dec1 "
        "def9 :3 5a ddd9",
        nullptr},
    EmitterRow{kCscH, kOne, "[@SinH] d9e8 def1", nullptr},
    EmitterRow{kSecH, kOne, "[@CosH] d9e8 def1", nullptr},
    EmitterRow{kCtgH, kOne, "[@TanH] d9e8 def1", nullptr},

    EmitterRow{kArcSinH, kOne,
               "ddd1 d9ee ded9 9b dfe0 9e 75>1 d9ee eb>4 :1 ddd1 db3a d9e1 ddd1 52 "
               "BA " KESTRUM_LARGE_ARGUMENT
               " db2a 5a ded9 9b dfe0 9e 73>2 d8c0 d9ed d9c9 d9f1 eb>3 :2 ddd2 "
               "d8c8 ddd1 d9e8 dec1 d9fa d9e8 dec1 def9 dec1 d9e8 dec1 d9ed d9c9 d9f1 :3 db2a d9ee "
               "ded9 9b dfe0 9e 76>4 d9e0 :4 ddd9",
               nullptr},
    EmitterRow{kArcCosH, kOne,
               "ddd1 d9e8 ded9 9b dfe0 9e 72>1 d9ee eb>3 :1 ddd1 52 BA " KESTRUM_LARGE_ARGUMENT
               " db2a 5a ded9 9b dfe0 9e 73>2 d8c0 d9ed d9c9 d9f1 eb>3 :2 ddd1 d8c8 d9e8 dee9 d9fa "
               "dec1 d9ed d9c9 d9f1 :3 ddd9",
               nullptr},
    EmitterRow{
        kArcTanH, kOne,
        "ddd1 d9ee ded9 9b dfe0 9e 75>1 d9ee eb>4 :1 ddd1 db3a d9e1 ddd1 d9e8 ded9 9b dfe0 9e "
        "77>2 52 BA " KESTRUM_TANH_LIMIT " db2a 5a eb>3 :2 ddd1 d9e8 d8e1 d9c9 d8c0 d8f1 d9e8 "
        "dec1 d9ed d9c9 d9f1 d9e8 d8c0 def9 :3 db2a d9ee ded9 9b dfe0 9e 76>4 d9e0 :4 ddd9 ddd9",
        nullptr},
    // arsinh(1 / x) by the arcsinh sequence, which works on |1 / x| and restores the sign: the
    // direct ln(y + sqrt(y^2 + 1)) cancels for a negative y and takes ln(0) from about -1E10 on.
    EmitterRow{kArcCscH, kOne, "D9E8 DEF1 [@ArcSinH]", nullptr},
    EmitterRow{kArcSecH, kOne, "D9C0 D8C8 D9E8 DEE1 D9FA D9E8 DEC1 DEF1 [@Ln]", nullptr},
    EmitterRow{kArcCotH, kOne, "d9c0 d9e8 dcea dec1 def1 [@Ln] " KESTRUM_HALF " dec9", nullptr},

    EmitterRow{kFloor, kOne, KESTRUM_ROUND("0007"), nullptr},
    EmitterRow{kTrunc, kOne, KESTRUM_ROUND("000f"), nullptr},
    EmitterRow{kCeil, kOne, KESTRUM_ROUND("000B"), nullptr},
    EmitterRow{kRound, kOne, "d9fc", nullptr},
};

#undef KESTRUM_ROUND
#undef KESTRUM_LARGE_ARGUMENT
#undef KESTRUM_TANH_LIMIT
#undef KESTRUM_QUARTER_TURN
#undef KESTRUM_HALF

}  // namespace

std::span<const EmitterRow> ElementaryRows() { return kRows; }

}  // namespace kestrum
