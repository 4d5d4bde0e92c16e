/*
 * Checks the text builders for written exercises. FormatFixed is checked against the printf fixed
 * format and under a comma-decimal locale. IntegerExerciseLine, DecimalExerciseLine and
 * FractionExerciseLine are each joined with their answer function and compared with the full
 * expected line. The cases pin how ties round away from zero, how many decimals each operation
 * shows, and the remainder and mixed-number forms.
 */
#include "workbench/generators_lines.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "workbench/generated_sheet.h"

namespace kestrum {
namespace {

// Same operation codes as the generators use: addition, subtraction, multiplication, division.
enum { kAdd, kSub, kMul, kDiv };

TEST(GeneratorsLines, FormatFixedIsThePrintfFixedFormat) {
  const long double values[] = {0,        3.4L,  69.104L,   1.0L,       2.25L,     0.125L,
                                2.5L,     3.5L,  0.375L,    1e6L / 3,   999999.5L, 1.0L / 3,
                                123.456L, 1e-7L, 0.999999L, 0.9999995L, -0.04L,    1e18L};
  // Each value at every precision from 0 to 12 must match PrintFixed, including ties such as 2.5
  // and 0.125, a negative value and 1e18.
  for (const long double value : values) {
    for (int places = 0; places <= 12; ++places) {
      EXPECT_EQ(FormatFixed(value, places), PrintFixed(value, places)) << value << " " << places;
    }
  }
  EXPECT_EQ(FormatFixed(3.4L, 2), "3.40");
  EXPECT_EQ(FormatFixed(1, 3), "1.000");
  EXPECT_EQ(FormatFixed(1234567, 0), "1234567");
}

TEST(GeneratorsLines, FormatFixedWritesAPointWhateverTheLocale) {
  const char* const commaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"};
  // Copied into a string because the text setlocale returns can be overwritten by the next
  // setlocale call.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* chosen = nullptr;
  for (const char* name : commaLocales) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const std::string text = FormatFixed(3.4L, 2);
  // The locale is put back before the check, so a failing expectation does not leave later tests
  // in the comma locale.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(text, "3.40") << chosen;
}

struct IntegerCase {
  int a;
  int b;
  int operation;
  // Decimals in the rounded quotient of a division; in these cases the other operations ignore it.
  int answerPlaces;
  const char* line;
};

TEST(GeneratorsLines, IntegerAnswerLines) {
  // 2 over 3 at 5 places gives 0.66667. 999999 squared is 999998000001, beyond the range of a
  // 32-bit int, so the product must be formed in a wider type.
  const IntegerCase cases[] = {
      {37, 5, kMul, 2, "37×5＝185"},
      {37, 5, kAdd, 2, "37＋5＝42"},
      {8, 8, kSub, 2, "8－8＝0"},
      {17, 5, kDiv, 2, "17÷5＝3……余数2 = 3.40"},
      {17, 5, kDiv, 0, "17÷5＝3……余数2 = 3"},
      {15, 5, kDiv, 2, "15÷5＝3.00"},
      {15, 5, kDiv, 0, "15÷5＝3"},
      {2, 3, kDiv, 5, "2÷3＝0……余数2 = 0.66667"},
      {999999, 99, kMul, 2, "999999×99＝98999901"},
      {999999, 999999, kMul, 2, "999999×999999＝999998000001"},
      // Ties round away from zero: "%.Nf" on the binary value rounds them to even.
      {1, 8, kDiv, 2, "1÷8＝0……余数1 = 0.13"},
      {5, 2, kDiv, 0, "5÷2＝2……余数1 = 3"},
      {7, 2, kDiv, 0, "7÷2＝3……余数1 = 4"},
      {10, 4, kDiv, 0, "10÷4＝2……余数2 = 3"},
  };
  for (const IntegerCase& c : cases) {
    std::string line = IntegerExerciseLine(c.a, c.b, c.operation);
    line.append(IntegerAnswer(c.a, c.b, c.operation, c.answerPlaces));
    EXPECT_EQ(line, c.line);
  }
}

struct DecimalCase {
  const char* first;
  const char* second;
  int operation;
  // places1 and places2 are each operand's decimal digits. In these cases a product shows places1
  // + places2 decimals and the other operations the larger of the two, so 12.34×5.6 gives 69.104
  // and 7÷0.125 gives 56.000.
  int places1;
  int places2;
  const char* line;
};

TEST(GeneratorsLines, DecimalAnswerLines) {
  // 2.5÷2.0 is 1.25 and 6.5÷2.0 is 3.25; they round to 1.3 and 3.3, where rounding to even would
  // give 1.2 and 3.2.
  const DecimalCase cases[] = {
      {"12.34", "5.6", kMul, 2, 1, "12.34×5.6＝69.104"},
      {"2.50", "0.4", kMul, 2, 1, "2.50×0.4＝1.000"},
      {"8.25", "1.5", kMul, 2, 1, "8.25×1.5＝12.375"},
      {"12.34", "5.6", kAdd, 2, 1, "12.34＋5.6＝17.94"},
      {"12.3", "5.67", kSub, 1, 2, "12.3－5.67＝6.63"},
      {"7", "0.125", kDiv, 0, 3, "7÷0.125＝56.000"},
      {"1.00", "3.00", kDiv, 2, 2, "1.00÷3.00＝0.33"},
      {"5", "2", kMul, 0, 0, "5×2＝10"},
      // 12.625 exactly as a decimal exercise, a little below it in binary.
      {"5.05", "0.4", kDiv, 2, 1, "5.05÷0.4＝12.63"},
      {"0.5", "0.25", kMul, 1, 2, "0.5×0.25＝0.125"},
      {"2.5", "2.0", kDiv, 1, 1, "2.5÷2.0＝1.3"},
      {"6.5", "2.0", kDiv, 1, 1, "6.5÷2.0＝3.3"},
  };
  for (const DecimalCase& c : cases) {
    std::string line = DecimalExerciseLine(c.first, c.second, c.operation);
    line.append(DecimalAnswer(c.first, c.second, c.operation, c.places1, c.places2));
    EXPECT_EQ(line, c.line);
  }
}

struct FractionCase {
  // {1, 1, 2} prints as (1+1/2) and {0, 3, 4} as (3/4): a whole part of 0 is left out.
  MixedNumber first;
  MixedNumber second;
  int operation;
  // The exact result text handed to FractionAnswer, which adds the mixed form and a decimal: "9/4"
  // becomes "= 2+1/4 = 2.25".
  const char* exact;
  int places1;
  int places2;
  const char* line;
};

TEST(GeneratorsLines, FractionAnswerLines) {
  // Here every operation, not only a product, shows places1 + places2 decimals: 269/201 with 2 and
  // 1 gives three, 1.338.
  const FractionCase cases[] = {
      {{1, 1, 2}, {0, 3, 4}, kAdd, "9/4", 1, 1, "(1+1/2)＋(3/4)＝9/4 = 2+1/4 = 2.25"},
      // A whole-number result above 1 keeps its mixed form.
      {{1, 1, 2}, {0, 1, 2}, kAdd, "2/1", 1, 1, "(1+1/2)＋(1/2)＝2/1 = 2+0/1 = 2.00"},
      // Exactly 1 has no mixed form.
      {{0, 1, 2}, {0, 1, 2}, kAdd, "1/1", 1, 1, "(1/2)＋(1/2)＝1/1 = 1.00"},
      {{0, 3, 4}, {0, 3, 4}, kSub, "0/1", 1, 1, "(3/4)－(3/4)＝0/1 = 0.00"},
      // A product has as many decimals as both digit counts together.
      {{0, 2, 5}, {0, 1, 2}, kMul, "1/5", 1, 1, "(2/5)×(1/2)＝1/5 = 0.20"},
      {{10, 3, 4}, {0, 1, 2}, kDiv, "43/2", 1, 1, "(10+3/4)÷(1/2)＝43/2 = 21+1/2 = 21.50"},
      {{3, 45, 67},
       {2, 1, 3},
       kSub,
       "269/201",
       2,
       1,
       "(3+45/67)－(2+1/3)＝269/201 = 1+68/201 = 1.338"},
  };
  for (const FractionCase& c : cases) {
    std::string line = FractionExerciseLine(c.first, c.second, c.operation);
    line.append(FractionAnswer(c.exact, c.operation, c.places1, c.places2));
    EXPECT_EQ(line, c.line);
  }
}

}  // namespace
}  // namespace kestrum
