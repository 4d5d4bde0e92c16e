// Rows of the operation table (operation_table.h, which includes this after the row type):
// elementary functions and rounding, one-operand sequences on ST(0), and the two-argument arc
// tangent.
#pragma once

namespace kestrum::operation_rows {

// Constants by their 80-bit patterns: 0.5, pi/2, the tanh limit 5678.22249441322 and 1E10.
#define KESTRUM_HALF "{3FFE8000000000000000}"
// Loaded only by the @ArcCtg sequence, on the branch taken when the argument compares equal to
// zero, so that branch gives the quarter turn directly and never divides 1 by 0.
#define KESTRUM_QUARTER_TURN "{3FFFC90FDAA22168C235}"
// Used by the @TanH and @ArcTanH sequences. Each pastes the macro after the same bytes that the
// @ArcSinH and @ArcCosH sequences put before KESTRUM_LARGE_ARGUMENT. The angle brackets differ
// from the braces of KESTRUM_HALF and KESTRUM_QUARTER_TURN, so the two spellings must not be
// swapped when a constant is changed or added.
#define KESTRUM_TANH_LIMIT "<400BB171C7AB26A294B4>"
// Used only by the @ArcSinH and @ArcCosH sequences, each time between the same push and pop bytes
// and followed by a compare and a conditional jump. Changing the pattern moves the point at which
// those sequences take their separate branch.
#define KESTRUM_LARGE_ARGUMENT "<40209502F90000000000>"
// Round ST(0) under a copy of the control word with the rounding bits set by the OR mask.
#define KESTRUM_ROUND(mask) "d93a d97a02 9b 66814a02" mask " d96a02 d9fc 9b d92a"

// operation, name, arity, group, effect, operands, sequence, pop sequence, fold
inline constexpr OperationRow kElementaryRows[] = {
    {Op::kSqr, "@Sqr", 1, kOpening, kOneToOne, kOne, "d8c8", nullptr,
     FoldOfOne([](Extended, Extended c) { return c * c; })},
    {Op::kSqr3, "@Sqr3", 1, kOpening, kOneToOne, kOne, "D9C0 D8C8 DEC9", nullptr,
     FoldOfOne([](Extended, Extended c) { return (c * c) * c; })},
    {Op::kSqr4, "@Sqr4", 1, kOpening, kOneToOne, kOne, "d8c8 d8c8", nullptr,
     FoldOfOne([](Extended, Extended c) { return (c * c) * (c * c); })},
    {Op::kSqrt, "@Sqrt", 1, kOpening, kOneToOne, kOne, "d9fa", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcSqrt(c); })},
    {Op::kRev, "@Rev", 1, kOpening, kOneToOne, kOne, "d9e8 def1", nullptr,
     FoldOfOne([](Extended, Extended c) { return DivideOrInfinity(1, c); })},
    {Op::kAbs, "@Abs", 1, kOpening, kOneToOne, kOne, "d9e1", nullptr,
     FoldOfOne([](Extended, Extended c) { return std::fabs(c); })},
    {Op::kSgn, "@Sgn", 1, kOpening, kOneToOne, kOne,
     "D9EE D8D9 9B DFE0 9E 73>1 D9E8 DDD9 EB>3 :1 D9EE D8D9 9B DFE0 9E 76>2 D9E8 D9E0 DDD9 "
     "EB>3 :2 D9EE DDD9 :3",
     nullptr,
     FoldOfOne([](Extended, Extended c) -> Extended { return c > 0 ? 1 : (c < 0 ? -1 : 0); })},

    {Op::kSin, "@Sin", 1, kOpening, kOneToOne, kOne, "d9fe", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcSin(c); })},
    {Op::kCos, "@Cos", 1, kOpening, kOneToOne, kOne, "d9ff", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcCos(c); })},
    // fptan pushes 1.0 over the tangent; fxch and fstp st(1) drop it. From 2^63 on fptan pushes
    // nothing and leaves its argument, so the fxch meets an empty ST(1): an invalid operation
    // rather than a value that silently goes missing.
    {Op::kTan, "@Tan", 1, kOpening, kOneToOne, kOne, "d9f2 d9c9 ddd9", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcTan(c); })},
    {Op::kCtg, "@Ctg", 1, kOpening, kOneToOne, kOne, "d9f2 def1", nullptr,
     FoldOfOne([](Extended, Extended c) { return 1 / CalcTan(c); })},
    {Op::kSec, "@Sec", 1, kOpening, kOneToOne, kOne, "[@Cos] d9e8 def1", nullptr,
     FoldOfOne([](Extended, Extended c) { return 1 / CalcCos(c); })},
    {Op::kCsc, "@Csc", 1, kOpening, kOneToOne, kOne, "[@Sin] d9e8 def1", nullptr,
     FoldOfOne([](Extended, Extended c) { return 1 / CalcSin(c); })},

    {Op::kArcSin, "@ArcSin", 1, kOpening, kOneToOne, kOne, "ddd1 d8c8 d9e8 dee1 d9fa d9f3",
     nullptr, FoldOfOne([](Extended, Extended c) { return CalcArcSin(c); })},
    {Op::kArcCos, "@ArcCos", 1, kOpening, kOneToOne, kOne, "ddd1 d8c8 d9e8 dee1 d9fa d9c9 d9f3",
     nullptr, FoldOfOne([](Extended, Extended c) { return CalcArcCos(c); })},
    {Op::kArcTan, "@ArcTan", 1, kOpening, kOneToOne, kOne, "d9e8 d9f3", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcArcTan2(c, 1); })},
    {Op::kArcSec, "@ArcSec", 1, kOpening, kOneToOne, kOne, "d9e8 def1 [@ArcCos]", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcArcCos(1 / c); })},
    {Op::kArcCsc, "@ArcCsc", 1, kOpening, kOneToOne, kOne, "d9e8 def1 [@ArcSin]", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcArcSin(1 / c); })},
    {Op::kArcCtg, "@ArcCtg", 1, kOpening, kOneToOne, kOne,
     "D9EE D8D9 9B DFE0 9E 75>1 " KESTRUM_QUARTER_TURN " DDD9 EB>2 :1 D9E8 DEF1 D9E8 D9F3 :2",
     nullptr, FoldOfOne([](Extended, Extended c) { return CalcArcTan2(1 / c, 1); })},
    {Op::kArcTan2, "@ArcTan2", 2, kMultiplicative, kTwoToOne, kTwo, "d9f3", "d9c9 d9f3",
     FoldOfTwo(CalcArcTan2)},

    {Op::kLn, "@Ln", 1, kOpening, kOneToOne, kOne, "d9ed d9c9 d9f1", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcLn(c); })},
    {Op::kLog, "@Log", 1, kOpening, kOneToOne, kOne, "d9ec d9c9 d9f1", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcLog10(c); })},
    {Op::kLog2, "@Log2", 1, kOpening, kOneToOne, kOne, "d9e8 d9c9 d9f1", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcLog2(c); })},
    {Op::kExp, "@Exp", 1, kOpening, kOneToOne, kOne,
     "d9ea dec9 d9c0 d9fc dce9 d9c9 d9f0 d9e8 dec1 d9fd ddd9", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcExp(c); })},

    {Op::kSinH, "@SinH", 1, kOpening, kOneToOne, kOne,
     "[@Exp] d9e8 d8f1 dee9 " KESTRUM_HALF " dec9", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcSinH(c); })},
    {Op::kCosH, "@CosH", 1, kOpening, kOneToOne, kOne,
     "[@Exp] d9e8 d8f1 dec1 " KESTRUM_HALF " dec9", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcCosH(c); })},
    {Op::kTanH, "@TanH", 1, kOpening, kOneToOne, kOne,
     "52 BA " KESTRUM_TANH_LIMIT " ddd1 db2a ded9 9b dfe0 9e 73>1 d9e8 eb>3 :1 ddd1 db2a "
     "d9e0 ded9 9b dfe0 9e 76>2 d9e8 d9e0 eb>3 :2 [@Exp] d8c8 ddd1 d9e8 dee9 d9c9 d9e8 dec1 "
     "def9 :3 5a ddd9",
     nullptr, FoldOfOne([](Extended, Extended c) { return CalcTanH(c); })},
    {Op::kCscH, "@CscH", 1, kOpening, kOneToOne, kOne, "[@SinH] d9e8 def1", nullptr,
     FoldOfOne([](Extended, Extended c) { return 1 / CalcSinH(c); })},
    {Op::kSecH, "@SecH", 1, kOpening, kOneToOne, kOne, "[@CosH] d9e8 def1", nullptr,
     FoldOfOne([](Extended, Extended c) { return 1 / CalcCosH(c); })},
    {Op::kCtgH, "@CtgH", 1, kOpening, kOneToOne, kOne, "[@TanH] d9e8 def1", nullptr,
     FoldOfOne([](Extended, Extended c) { return 1 / CalcTanH(c); })},

    {Op::kArcSinH, "@ArcSinH", 1, kOpening, kOneToOne, kOne,
     "ddd1 d9ee ded9 9b dfe0 9e 75>1 d9ee eb>4 :1 ddd1 db3a d9e1 ddd1 52 "
     "BA " KESTRUM_LARGE_ARGUMENT
     " db2a 5a ded9 9b dfe0 9e 73>2 d8c0 d9ed d9c9 d9f1 eb>3 :2 ddd2 "
     "d8c8 ddd1 d9e8 dec1 d9fa d9e8 dec1 def9 dec1 d9e8 dec1 d9ed d9c9 d9f1 :3 db2a d9ee "
     "ded9 9b dfe0 9e 76>4 d9e0 :4 ddd9",
     nullptr, FoldOfOne([](Extended, Extended c) { return CalcArcSinH(c); })},
    {Op::kArcCosH, "@ArcCosH", 1, kOpening, kOneToOne, kOne,
     "ddd1 d9e8 ded9 9b dfe0 9e 72>1 d9ee eb>3 :1 ddd1 52 BA " KESTRUM_LARGE_ARGUMENT
     " db2a 5a ded9 9b dfe0 9e 73>2 d8c0 d9ed d9c9 d9f1 eb>3 :2 ddd1 d8c8 d9e8 dee9 d9fa "
     "dec1 d9ed d9c9 d9f1 :3 ddd9",
     nullptr, FoldOfOne([](Extended, Extended c) { return CalcArcCosH(c); })},
    {Op::kArcTanH, "@ArcTanH", 1, kOpening, kOneToOne, kOne,
     "ddd1 d9ee ded9 9b dfe0 9e 75>1 d9ee eb>4 :1 ddd1 db3a d9e1 ddd1 d9e8 ded9 9b dfe0 9e "
     "77>2 52 BA " KESTRUM_TANH_LIMIT " db2a 5a eb>3 :2 ddd1 d9e8 d8e1 d9c9 d8c0 d8f1 d9e8 "
     "dec1 d9ed d9c9 d9f1 d9e8 d8c0 def9 :3 db2a d9ee ded9 9b dfe0 9e 76>4 d9e0 :4 ddd9 ddd9",
     nullptr, FoldOfOne([](Extended, Extended c) { return CalcArcTanH(c); })},
    // arsinh(1 / x) by the arcsinh sequence, which works on |1 / x| and restores the sign: the
    // direct ln(y + sqrt(y^2 + 1)) cancels for a negative y and takes ln(0) from about -1E10 on.
    {Op::kArcCscH, "@ArcCscH", 1, kOpening, kOneToOne, kOne, "D9E8 DEF1 [@ArcSinH]", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcArcSinH(1 / c); })},
    {Op::kArcSecH, "@ArcSecH", 1, kOpening, kOneToOne, kOne,
     "D9C0 D8C8 D9E8 DEE1 D9FA D9E8 DEC1 DEF1 [@Ln]", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcArcCosH(1 / c); })},
    {Op::kArcCotH, "@ArcCotH", 1, kOpening, kOneToOne, kOne,
     "d9c0 d9e8 dcea dec1 def1 [@Ln] " KESTRUM_HALF " dec9", nullptr,
     FoldOfOne([](Extended, Extended c) { return CalcArcTanH(1 / c); })},

    {Op::kFloor, "@Floor", 1, kOpening, kOneToOne, kOne, KESTRUM_ROUND("0007"), nullptr,
     FoldOfOne([](Extended, Extended c) {
       // The truncation raises invalid operation for a value outside 64 bits, so EvaluateChecked
       // throws and the floor of such a constant is not folded. Within range, t is c cut toward
       // zero.
       const Extended t = static_cast<Extended>(TruncateToInt64(c));
       // A negative difference occurs only for a negative c with a fraction, where truncation went
       // up. For example, c = -2.5 gives t = -2 and c - t = -0.5, so the result is -3. For c =
       // 2.5, t = 2 and the difference is 0.5, so the result stays 2. For an integral c = -3, the
       // difference is 0 and the result is -3.
       return c - t < 0 ? t - 1 : t;
     })},
    {Op::kTrunc, "@Trunc", 1, kOpening, kOneToOne, kOne, KESTRUM_ROUND("000f"), nullptr,
     FoldOfOne([](Extended, Extended c) { return static_cast<Extended>(TruncateToInt64(c)); })},
    // The true ceiling, in 64 bits like the other roundings.
    {Op::kCeil, "@Ceil", 1, kOpening, kOneToOne, kOne, KESTRUM_ROUND("000B"), nullptr,
     FoldOfOne([](Extended, Extended c) {
       // As for the floor, the truncation raises invalid operation for a value outside 64 bits,
       // which makes the fold fail. Within range, t is c cut toward zero.
       const Extended t = static_cast<Extended>(TruncateToInt64(c));
       // A positive difference occurs only for a positive c with a fraction, where truncation went
       // down. For example, c = 2.5 gives t = 2 and the result 3. For c = -2.5, t = -2 and c - t =
       // -0.5, so the result stays -2. For an integral c, the difference is 0 and c is returned
       // unchanged.
       return c - t > 0 ? t + 1 : t;
     })},
    {Op::kRound, "@Round", 1, kOpening, kOneToOne, kOne, "d9fc", nullptr,
     FoldOfOne([](Extended, Extended c) { return static_cast<Extended>(RoundToInt64(c)); })},
};

#undef KESTRUM_ROUND
#undef KESTRUM_LARGE_ARGUMENT
#undef KESTRUM_TANH_LIMIT
#undef KESTRUM_QUARTER_TURN
#undef KESTRUM_HALF

}  // namespace kestrum::operation_rows
