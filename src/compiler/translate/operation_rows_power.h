// Rows of the operation table (operation_table.h, which includes this after the row type):
// powers, random numbers and the integral.
#pragma once

namespace kestrum::operation_rows {

#define KESTRUM_EXP "[@Exp]"

// An integral of level k keeps its frame at 128 * k in the scratch area: S<offset> stores ST(0)
// into the frame slot at that offset of level 0 and pops, L<offset> loads it. The start takes the
// bounds and the step count and opens the loop; each pass runs the integrand and then the end,
// which adds the value, steps the variable and jumps back while steps remain.
inline constexpr const char* kIntegralStart =
    "d9fc !POP !POP S32 S48 S64 53 50 BB !VARIABLE L32 L48 dee1 L64 def9 ddd1 S80 d9e8 d8c0 "
    "def9 L32 dec1 db3b d9ee S96 d9ee S112 !LOOP 50 d9ee";
// After the pass is counted, the loop's code bytes are counted down; when the count is spent the
// time-stamp counter is read (keeping EDX and ECX). With time left the count restarts. Past the
// call's deadline it stays spent, so every loop, the enclosing ones too, ends after its current
// pass: NaN (0/0) stored as the step count ends the comparison, and the invalid operation reaches
// the caller. The cost of a byte of code depends on its operands (an infinity or a denormal makes
// an instruction a hundred times slower), so only the clock bounds the time of a call.
inline constexpr const char* kIntegralEnd =
    "!POP d9c9 ddd9 L96 dec1 S96 db2b L80 dec1 db3b L112 d9e8 dec1 ddd1 S112 "
    "!COUNTDOWN 79>2 52 51 89D1 0F31 !PASTDEADLINE 59 5A 78>1 "
    "D9EE D9EE DEF9 S64 EB>2 :1 !RESTARTCOUNT "
    ":2 L64 ded9 9b dfe0 9e 76>3 58 ffe0 :3 58 58 5b L96 L80 dec9";

// operation, name, arity, group, effect, operands, sequence, pop sequence, fold
inline constexpr OperationRow kPowerRows[] = {
    {Op::kPower, "@Power", 2, TokenGroup::kPower, kTwoToOne, kTwoInOrder,
     "D9EE D8D9 9B DFE0 9E 0F82>>3 D9C9 D9EE D8D9 D9C9 9B DFE0 9E 75>1 D9E8 DDD9 "
     "DDD9 E9>>4 :1 D9EE D8D9 9B DFE0 9E 75>2 D9EE D8DA 9B DFE0 9E 73>2 D9EE DDD9 DDD9 "
     "EB>4 :2 D9C1 D9E8 D9C9 D9F8 DDD9 D9EE D8D9 D9C9 DDD9 9B DFE0 9E 75>3 D9E0 D9ED D9C9 "
     "D9F1 D8C9 " KESTRUM_EXP " D9C9 D9E8 D8C0 D9C9 D9F8 DDD9 D9EE D8D9 D9C9 DDD9 9B DFE0 "
     "9E 74>4 D9E0 EB>4 :3 D9ED D9C9 D9F1 DEC9 " KESTRUM_EXP " :4",
     nullptr, FoldOfTwo(CalcPower)},
    // On the pop path the exponent comes first into ST(0) by one exchange.
    {Op::kIntPower, "@IntPower", 2, TokenGroup::kPower, kTwoToOne, kTwo,
     "DB1A D9E8 8B02 D9C9 85C0 74>3 7F>2 D9E8 DEF1 F7D8 EB>2 :1 D8C8 :2 D1E8 73>1 DCC9 "
     "75>1 :3 DDD8",
     "D9C9 DB1A D9E8 8B02 D9C9 85C0 74>3 7F>2 D9E8 DEF1 F7D8 EB>2 :1 D8C8 :2 D1E8 73>1 "
     "DCC9 75>1 "
     ":3 DDD8",
     FoldOfTwo([](Extended p, Extended c) { return CalcIntegerPower(p, RoundToExponent(c)); })},
    // seed := seed * 134775813 + 1 (mod 2^32), loaded as an unsigned number and scaled to [0, 1]
    // by 1 / (2^32 - 1). The increment is FF C0: the one-byte 40h is a prefix in 64-bit mode.
    {Op::kRnd, "@RND", 1, kOpening, kOneToOne, kOne,
     "53 {3FDF8000000080000001} BB !SEED 690305840808 FFC0 8903 df2B dec9 5b dec9", nullptr,
     kNeverFolded},

    // An integral is "a FF_0 b FF_1 n FF_2 f": the first keeps both bounds where they are, the
    // second takes the step count and opens the loop, the third takes the integrand and closes it.
    {Op::kIntegralFrom, "@TCmSYS_FF_0", 2, kAdditive, kTwoStay, kOne, "", nullptr, kNeverFolded},
    {Op::kIntegralTo, "@TCmSYS_FF_1", 2, kAdditive, kThreeToOne, kOne, kIntegralStart, nullptr,
     kNeverFolded},
    {Op::kIntegralSteps, "@TCmSYS_FF_2", 2, kAdditive, kTwoToOne, kOne, kIntegralEnd, nullptr,
     kNeverFolded},
};

#undef KESTRUM_EXP

}  // namespace kestrum::operation_rows
