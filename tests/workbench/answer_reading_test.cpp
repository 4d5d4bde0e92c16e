/*
 * Tests ReadChildAnswer, which sorts a child's typed answer into empty, a number, a quotient with
 * remainder, or not a number. It gives the value as a fraction, the remainder, and whether a
 * written fraction was unreduced. The cases cover full-width digits and signs, spaces and a
 * trailing 。, mixed numbers written with +, 又 or a space, and the remainder markers ……, 余, ... and
 * ……余数. Values are compared as FractionText gives them, numerator over denominator in lowest
 * terms.
 */
#include "workbench/answer_reading.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

constexpr AnswerForm kEmpty = AnswerForm::kEmpty;
constexpr AnswerForm kNumber = AnswerForm::kNumber;
constexpr AnswerForm kRemainder = AnswerForm::kRemainder;
// A short name for kNotANumber in the table.
constexpr AnswerForm kGarbage = AnswerForm::kNotANumber;

struct ReadingCase {
  const char* text;
  AnswerForm form;
  const char* value;      // reduced fraction, by hand; the quotient of a remainder answer
  const char* remainder;  // for a remainder answer
  // Expected true only where a fraction is written out of lowest terms, as 18/8 or 2又2/8; 12.50 is
  // a decimal and does not count.
  bool unreduced;
};

TEST(AnswerReading, EveryAcceptedForm) {
  // The refused rows mark limits: a decimal without a leading digit (.5), two whole numbers with a
  // space or a plus (12 3, 2+3), a decimal quotient before 余, a 余 with no remainder, and a zero
  // denominator.
  const ReadingCase cases[] = {
      {"", kEmpty, "0/1", "0/1", false},
      {"   ", kEmpty, "0/1", "0/1", false},
      {" 。", kEmpty, "0/1", "0/1", false},
      {"17", kNumber, "17/1", "0/1", false},
      {" 17 ", kNumber, "17/1", "0/1", false},
      {"17。", kNumber, "17/1", "0/1", false},
      {"１７", kNumber, "17/1", "0/1", false},
      {"3.33", kNumber, "333/100", "0/1", false},
      {"３．３３", kNumber, "333/100", "0/1", false},
      {"12.50", kNumber, "25/2", "0/1", false},
      {"-2", kNumber, "-2/1", "0/1", false},
      {"－2.5", kNumber, "-5/2", "0/1", false},
      {"+4", kNumber, "4/1", "0/1", false},
      {"9/4", kNumber, "9/4", "0/1", false},
      {"18/8", kNumber, "9/4", "0/1", true},
      {"９／４", kNumber, "9/4", "0/1", false},
      {"2+1/4", kNumber, "9/4", "0/1", false},
      {"2又1/4", kNumber, "9/4", "0/1", false},
      {"2 1/4", kNumber, "9/4", "0/1", false},
      {"2又2/8", kNumber, "9/4", "0/1", true},
      {"-1/2", kNumber, "-1/2", "0/1", false},
      {"3……2", kRemainder, "3/1", "2/1", false},
      {"3余2", kRemainder, "3/1", "2/1", false},
      {"3...2", kRemainder, "3/1", "2/1", false},
      {"3……余数2", kRemainder, "3/1", "2/1", false},
      {"３ 余 ２。", kRemainder, "3/1", "2/1", false},
      {"abc", kGarbage, "0/1", "0/1", false},
      {"十二", kGarbage, "0/1", "0/1", false},
      {"1/0", kGarbage, "0/1", "0/1", false},
      {"3余", kGarbage, "0/1", "0/1", false},
      {"3.5余1", kGarbage, "0/1", "0/1", false},
      {"1.2.3", kGarbage, "0/1", "0/1", false},
      {"2+3", kGarbage, "0/1", "0/1", false},
      {"12 3", kGarbage, "0/1", "0/1", false},
      {".5", kGarbage, "0/1", "0/1", false},
  };
  for (const ReadingCase& c : cases) {
    const ChildAnswer answer = ReadChildAnswer(c.text);
    EXPECT_EQ(answer.Form, c.form) << c.text;
    // For empty and unreadable answers only the form is checked. The other fields are compared
    // only when the form matched, so one misread answer gives one failure, not four.
    if (answer.Form != c.form || c.form == kEmpty || c.form == kGarbage) continue;
    EXPECT_EQ(FractionText(answer.Value), c.value) << c.text;
    EXPECT_EQ(FractionText(answer.Remainder), c.remainder) << c.text;
    EXPECT_EQ(answer.Unreduced, c.unreduced) << c.text;
  }
}

}  // namespace
}  // namespace kestrum
