// Rows of the operation table (operation_table.h, which includes this after the row type):
// arithmetic, comparison, logic, selection and the raw memory operations.
#pragma once

namespace kestrum::operation_rows {

// Round ST(0) toward zero under a temporarily changed control word.
#define KESTRUM_TRUNC "d93a d97a02 9b 66814a02000f d96a02 d9fc 9b d92a"
// Compare, then leave the comparison's outcome in the integer flags.
#define KESTRUM_COMPARE "DED9 9B DFE0 9E"

// operation, name, arity, group, effect, operands, sequence, pop sequence, fold
inline constexpr OperationRow kArithmeticRows[] = {
    {Op::kAdd, "@Add", 2, kAdditive, kTwoToOne, kTwo, "dec1", nullptr,
     FoldOfTwo([](Extended p, Extended c) { return p + c; })},
    {Op::kSub, "@Sub", 2, kAdditive, kTwoToOne, kTwo, "dee9", "dee1",
     FoldOfTwo([](Extended p, Extended c) { return p - c; })},
    {Op::kMul, "@Mul", 2, kMultiplicative, kTwoToOne, kTwo, "dec9", nullptr,
     FoldOfTwo([](Extended p, Extended c) { return p * c; })},
    {Op::kDiv, "@Div", 2, kMultiplicative, kTwoToOne, kTwo, "def9", "def1",
     FoldOfTwo(DivideOrInfinity)},
    {Op::kDivE, "@DivE", 2, kMultiplicative, kTwoToOne, kTwo, "def9 " KESTRUM_TRUNC,
     "def1 " KESTRUM_TRUNC, FoldOfTwo([](Extended p, Extended c) -> Extended {
       if (c == 0) return DivideOrInfinity(p, c);
       return static_cast<Extended>(TruncateToInt64(p / c));
     })},
    // fprem reduces the exponent difference by at most 63 per pass and sets C2 (PF after sahf)
    // while the reduction is incomplete. The fold has no test for c = 0: fprem raises the fault.
    {Op::kMod, "@Mod", 2, kMultiplicative, kTwoToOne, kTwoInOrder,
     ":reduce d9f8 9b dfe0 9e 7a>reduce ddd9", nullptr, FoldOfTwo(CalcRemainder)},
    {Op::kMax, "@Max", 2, kMultiplicative, kTwoToOne, kTwo, "d8d1 9b dfe0 9e 73>1 d9c9 :1 ddd9",
     nullptr, FoldOfTwo([](Extended p, Extended c) { return p > c ? p : c; })},
    {Op::kMin, "@Min", 2, kMultiplicative, kTwoToOne, kTwo, "d8d1 9b dfe0 9e 72>1 d9c9 :1 ddd9",
     nullptr, FoldOfTwo([](Extended p, Extended c) { return p < c ? p : c; })},
    {Op::kSqrAdd, "@SqrAdd", 2, kMultiplicative, kTwoToOne, kTwo, "D8C8 D9C9 D8C8 DEC1", nullptr,
     FoldOfTwo([](Extended p, Extended c) { return p * p + c * c; })},
    {Op::kHypot, "@Hypot", 2, kMultiplicative, kTwoToOne, kTwo, "d8c8 d9c9 d8c8 dec1 d9fa",
     nullptr, FoldOfTwo([](Extended p, Extended c) { return CalcSqrt(p * p + c * c); })},

    {Op::kEqual, "@TCmSYS_BooleanEQ", 2, kComparison, kTwoToOne, kTwo,
     KESTRUM_COMPARE " 75>1 D9E8 EB>2 :1 D9EE :2", nullptr,
     FoldOfTwo([](Extended p, Extended c) -> Extended { return p == c; })},
    {Op::kNotEqual, "@TCmSYS_BooleanNE", 2, kComparison, kTwoToOne, kTwo,
     KESTRUM_COMPARE " 74>1 D9E8 EB>2 :1 D9EE :2", nullptr,
     FoldOfTwo([](Extended p, Extended c) -> Extended { return p != c; })},
    {Op::kGreater, "@TCmSYS_BooleanGT", 2, kComparison, kTwoToOne, kTwoInOrder,
     KESTRUM_COMPARE " 76>1 D9E8 EB>2 :1 D9EE :2", nullptr,
     FoldOfTwo([](Extended p, Extended c) -> Extended { return p > c; })},
    {Op::kLess, "@TCmSYS_BooleanLT", 2, kComparison, kTwoToOne, kTwoInOrder,
     KESTRUM_COMPARE " 73>1 D9E8 EB>2 :1 D9EE :2", nullptr,
     FoldOfTwo([](Extended p, Extended c) -> Extended { return p < c; })},
    {Op::kGreaterEqual, "@TCmSYS_BooleanGE", 2, kComparison, kTwoToOne, kTwoInOrder,
     KESTRUM_COMPARE " 72>1 D9E8 EB>2 :1 D9EE :2", nullptr,
     FoldOfTwo([](Extended p, Extended c) -> Extended { return p >= c; })},
    {Op::kLessEqual, "@TCmSYS_BooleanLE", 2, kComparison, kTwoToOne, kTwoInOrder,
     KESTRUM_COMPARE " 77>1 D9E8 EB>2 :1 D9EE :2", nullptr,
     FoldOfTwo([](Extended p, Extended c) -> Extended { return p <= c; })},

    {Op::kAnd, "@AND", 2, kPower, kTwoToOne, kTwo,
     "D9EE " KESTRUM_COMPARE " 74>1 D9EE D8D9 9B DFE0 9E 74>1 D9E8 EB>2 :1 D9EE :2 DDD9",
     nullptr, FoldOfTwo([](Extended p, Extended c) -> Extended { return p != 0 && c != 0; })},
    {Op::kOr, "@OR", 2, kPower, kTwoToOne, kTwo,
     "D9EE " KESTRUM_COMPARE " 75>1 D9EE D8D9 9B DFE0 9E 75>1 D9Ee EB>2 :1 D9E8 :2 DDD9",
     nullptr, FoldOfTwo([](Extended p, Extended c) -> Extended { return p != 0 || c != 0; })},
    {Op::kXor, "@XOR", 2, kPower, kTwoToOne, kTwo,
     "D9EE " KESTRUM_COMPARE " 75>1 D9EE " KESTRUM_COMPARE
     " 74>2 D9E8 EB>3 :1 D9EE " KESTRUM_COMPARE " 75>2 D9E8 EB>3 :2 D9EE :3",
     nullptr,
     FoldOfTwo([](Extended p, Extended c) -> Extended { return (p != 0) != (c != 0); })},
    {Op::kNot, "@NOT", 1, kOpening, kOneToOne, kOne,
     "D9EE " KESTRUM_COMPARE " 74>1 D9EE EB>2 :1 D9E8 :2", nullptr,
     FoldOfOne([](Extended, Extended c) -> Extended { return c == 0; })},

    // The two halves of a selection: the first leaves both operands where they are.
    {Op::kIf0, "@TCmSYS_IF_0", 2, kMultiplicative, kTwoStay, kOne, "", nullptr, kNeverFolded},
    {Op::kIf1, "@TCmSYS_IF_1", 2, kMultiplicative, kThreeToOne, kThreeInOrder,
     "D9CA D9EE " KESTRUM_COMPARE " 75>1 DDD9 EB>2 :1 DDD8 :2", nullptr, kNeverFolded},
    {Op::kBracket, "@Bracket", 1, kOpening, kOneToOne, kOne, "", nullptr,
     FoldOfOne([](Extended, Extended c) { return c; })},

    // Raw memory access: registered names without a sequence, which no expression may use.
    {Op::kFldValue, "@TCmSYS_Fld_Value", 1, kOpening, kOneToOne, kOne, nullptr, nullptr,
     kNeverFolded},
    {Op::kFstpValue, "@TCmSYS_Fstp_Value", 2, kMultiplicative, kTwoToOne, kOne, nullptr, nullptr,
     kNeverFolded},
};

#undef KESTRUM_COMPARE
#undef KESTRUM_TRUNC

}  // namespace kestrum::operation_rows
