// Exercises of three or four whole numbers or decimals: "12＋36÷4－5＝", "（7.5－2.5）×1.2＝".
//
// One draw takes the terms (the first from the first operand's range and places, the others from
// the second's; never 0), an operation between each two (混合 draws each one), and with brackets
// one span where they matter (bracket_placement.h). The exercise is then worked out exactly, step
// by step in the order its text is read. A ÷ whose quotient is not whole moves its dividend to a
// multiple of the divisor when the dividend is one term, else its divisor to a divisor of the
// dividend when the divisor is one term, each inside its range; otherwise the draw is dropped.
// So is a draw where a step goes below 0 or breaks a chosen constraint (no trivial step, carries,
// borrows), whose answer leaves the chosen answer range, or, with 不重复, that the block holds.
//
// The written answer is that of the shown text: the compiler evaluates it (a failure writes
// kEvaluationFailedText) and its exact value is written in the answer key's form.
#pragma once

#include <string>

#include "workbench/generators.h"

namespace kestrum {

// Writes one block of settings.Terms-term exercises of `type` (whole numbers or decimals) as
// WriteBlock does, each pass drawing up to a few times; settings that FindSettingsProblem rejects
// are reported and nothing is written.
// A block that drawing could not fill to the count asked is written as it is, and this message
// tells the user.
void WriteMultiTermBlock(ExerciseType type, const ExerciseSettings& settings, Sheet& sheet,
                         RandomSource& random, MessageSink& sink, Evaluator evaluate);

// "按现在的设置只找到12道题（要求20道），…"
std::string MultiTermShortfallMessage(int found, int asked);

}  // namespace kestrum
