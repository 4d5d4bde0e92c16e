/*
 * Checks the generator of exercises with three or four terms and the bracket helpers it relies on.
 * The bracket tests compare BracketsMatter and SpansThatMatter with an exact reading, through
 * ShownTextReader, of the same text with distinct primes, once with its brackets and once without.
 * The generator tests run one seeded generation into a Sheet and split its block into bodies and
 * answers with ExerciseAndAnswers. They then read each body back with the oracle to check term
 * ranges, signs, brackets, every step and the rounding of the key. Further tests cover step
 * constraints, the text given to the evaluator, short blocks, refused settings and repeatability
 * of a seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/bracket_placement.h"
#include "workbench/generated_sheet.h"
#include "workbench/generators.h"
#include "workbench/recording_sink.h"
#include "workbench/shown_text_oracle.h"

namespace kestrum {
namespace {

using oracle::ShownText;
using oracle::ShownTextReader;

constexpr std::string_view kOpenBytes = "\xEF\xBC\x88";   // U+FF08
constexpr std::string_view kCloseBytes = "\xEF\xBC\x89";  // U+FF09
// Indexed by operation value, so a single-operation case compares each sign the oracle reports
// against the entry for its operation.
constexpr char kSignChars[] = {'+', '-', '*', '/'};

// The exercise lines of a sheet holding one block, after checking the block's frame and that
// each answer line is its exercise line with something after it.
std::vector<std::pair<std::string, std::string>> ExerciseAndAnswers(const Sheet& sheet) {
  std::vector<std::pair<std::string, std::string>> lines;
  EXPECT_EQ(sheet.Exercises.size(), sheet.Answers.size());
  // With fewer than the two frame lines, or unequal lengths, no pairs are returned, so the
  // callers' size assertions fail instead of indexing past the end.
  if (sheet.Exercises.size() < 2 || sheet.Exercises.size() != sheet.Answers.size()) return lines;
  EXPECT_EQ(sheet.Exercises.front(), "1.");
  EXPECT_EQ(sheet.Exercises.back(), "***");
  // Starts at 1 and stops before the last line, skipping the "1." heading and the "***" end line.
  for (std::size_t i = 1; i + 1 < sheet.Exercises.size(); ++i) {
    const std::string& exercise = sheet.Exercises[i];
    const std::string& answer = sheet.Answers[i];
    EXPECT_TRUE(std::string_view(exercise).ends_with(kEqualsBytes)) << exercise;
    EXPECT_TRUE(answer.starts_with(exercise)) << answer;
    const std::size_t equals = std::string_view(kEqualsBytes).size();
    // The body drops the trailing equals sign, and the answer is whatever follows the exercise
    // text. The min keeps substr in range when an answer line is shorter than its exercise.
    lines.emplace_back(exercise.substr(0, exercise.size() - equals),
                       answer.substr(std::min(answer.size(), exercise.size())));
  }
  return lines;
}

// `body` with its numbers replaced by distinct primes, with or without its brackets: a pair of
// brackets that matters gives the two texts different values.
std::string WithPrimes(std::string_view body, bool keepBrackets) {
  // Numbers take these four primes in turn, so up to four terms each get a different value.
  static const char* const kPrimes[] = {"101", "103", "107", "109"};
  std::string text;
  std::size_t next = 0;
  while (!body.empty()) {
    if (std::isdigit(static_cast<unsigned char>(body.front()))) {
      text.append(kPrimes[next++ % 4]);
      // A run of digits and points counts as one number, so "2.5" becomes a single prime, not two.
      while (!body.empty() && (std::isdigit(static_cast<unsigned char>(body.front())) ||
                               body.front() == '.')) {
        body.remove_prefix(1);
      }
      continue;
    }
    // Each full-width bracket is three bytes; other multibyte signs fall through and are copied
    // one byte at a time below.
    if (body.starts_with(kOpenBytes) || body.starts_with(kCloseBytes)) {
      if (keepBrackets) text.append(body.substr(0, 3));
      body.remove_prefix(3);
      continue;
    }
    text += body.front();
    body.remove_prefix(1);
  }
  return text;
}

// The block one run with `seed` writes; the run reports nothing.
Sheet GenerateSeeded(const ExerciseSettings& settings, std::uint64_t seed) {
  Sheet sheet;
  // Each call builds its own RandomSource from the seed, so two calls with the same arguments
  // start from the same random state.
  RandomSource random(seed);
  RecordingSink sink;
  GenerateExercises(settings, sheet, random, sink);
  EXPECT_TRUE(sink.Messages.empty()) << sink.Messages.front();
  return sheet;
}

// True only when both prime texts can be read and their values differ. For example, 7－(7＋7)
// becomes 101－(103＋107), which is −109, while 101－103＋107 is 105.
bool BracketsChangeTheValue(std::string_view body) {
  const std::optional<ShownText> with = ShownTextReader::Read(WithPrimes(body, true));
  const std::optional<ShownText> without = ShownTextReader::Read(WithPrimes(body, false));
  return with && without && with->Value != without->Value;
}

// The text "101＋（103×107）" of operations with brackets around `span`.
std::string PrimeText(const std::vector<int>& operations, const BracketSpan& span) {
  // Every term is written as 7 and only later replaced by WithPrimes. For operations {a, b} and
  // span {1, 2}, the loop opens before term First and closes after term Last, giving 7 a (7 b 7).
  std::string text;
  for (int i = 0; i <= static_cast<int>(operations.size()); ++i) {
    if (i == span.First) text.append(kOpenBytes);
    text.append("7");
    if (i == span.Last) text.append(kCloseBytes);
    if (i < static_cast<int>(operations.size())) text.append(kSignBytes[operations[i]]);
  }
  return text;
}

// Spans hold term indices with both ends included. The last two rows put brackets around every
// term and around a single term, and neither is expected to matter.
TEST(BracketPlacementTest, HandWrittenCases) {
  struct Row {
    std::vector<int> Operations;
    BracketSpan Span;
    bool Matters;
  };
  const Row rows[] = {
      {{kSubtraction, kAddition}, {1, 2}, true},          // a－(b＋c)
      {{kAddition, kAddition}, {1, 2}, false},            // a＋(b＋c)
      {{kAddition, kMultiplication}, {0, 1}, true},       // (a＋b)×c
      {{kMultiplication, kAddition}, {0, 1}, false},      // (a×b)＋c
      {{kDivision, kMultiplication}, {1, 2}, true},       // a÷(b×c)
      {{kMultiplication, kDivision}, {1, 2}, false},      // a×(b÷c)
      {{kSubtraction, kMultiplication}, {1, 2}, false},   // a－(b×c)
      {{kSubtraction, kSubtraction}, {0, 1}, false},      // (a－b)－c
      {{kDivision, kAddition, kAddition}, {1, 3}, true},  // a÷(b＋c＋d)
      {{kAddition, kSubtraction, kAddition}, {0, 3}, false},  // all terms
      {{kAddition, kSubtraction}, {1, 1}, false},             // one term
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(PrimeText(row.Operations, row.Span));
    EXPECT_EQ(BracketsMatter(row.Operations, row.Span), row.Matters);
  }
}

// Every sequence of three and four terms: brackets matter exactly where they change the value of
// distinct primes, and the spans listed are those.
TEST(BracketPlacementTest, AgreesWithTheValueOfPrimesForEverySequence) {
  // Three terms need two operations, 4² = 16 sequences, and four terms need three, 4³ = 64.
  for (int terms = 3; terms <= 4; ++terms) {
    const int sequences = terms == 3 ? 16 : 64;
    for (int code = 0; code < sequences; ++code) {
      std::vector<int> operations;
      // Reads code as base-4 digits, least significant first: code 6 with three terms gives
      // operations {2, 1}.
      for (int i = 0, rest = code; i < terms - 1; ++i, rest /= 4) operations.push_back(rest % 4);
      std::vector<BracketSpan> expected;
      for (int first = 0; first < terms; ++first) {
        // Starting at first + 1 leaves out spans of a single term.
        for (int last = first + 1; last < terms; ++last) {
          // Brackets around all terms are skipped; the hand cases expect them never to matter.
          if (first == 0 && last == terms - 1) continue;
          const std::string text = PrimeText(operations, {first, last});
          SCOPED_TRACE(text);
          const bool changes = BracketsChangeTheValue(text);
          EXPECT_EQ(BracketsMatter(operations, {first, last}), changes);
          if (changes) expected.push_back({first, last});
        }
      }
      // Spans are pushed in order of first, then last, so SpansThatMatter is expected to list them
      // in that same order.
      EXPECT_EQ(SpansThatMatter(operations), expected);
    }
  }
}

// One generator setup. Ranges gives the first term's and the later terms' minimum, maximum and
// places. Mixing selects which signs a mixed case may use and indexes kMixedSigns.
struct TermsCase {
  const char* Name;
  ExerciseType Type;
  int Operation;
  int Terms;
  bool Brackets;
  RangeCase Ranges;
  int Mixing = kMixAllFour;
};

const TermsCase kTermsCases[] = {
    {"int add 3", ExerciseType::kInteger, kAddition, 3, false, {0, 999, 0, 99, 0, 0}},
    {"int sub 3", ExerciseType::kInteger, kSubtraction, 3, false, {0, 999, 0, 99, 0, 0}},
    {"int mul 3", ExerciseType::kInteger, kMultiplication, 3, false, {0, 20, 0, 12, 0, 0}},
    {"int div 3", ExerciseType::kInteger, kDivision, 3, false, {0, 999, 0, 99, 0, 0}},
    {"int mix 4", ExerciseType::kInteger, kMixedOperations, 4, false, {0, 999, 0, 99, 0, 0}},
    {"int mix 3 brackets", ExerciseType::kInteger, kMixedOperations, 3, true, {0, 100, 0, 20, 0, 0}},
    {"int sub 4 brackets", ExerciseType::kInteger, kSubtraction, 4, true, {0, 999, 0, 99, 0, 0}},
    {"int div 3 brackets", ExerciseType::kInteger, kDivision, 3, true, {0, 999, 0, 12, 0, 0}},
    {"int mix 4 brackets", ExerciseType::kInteger, kMixedOperations, 4, true, {5, 60, 1, 9, 0, 0}},
    {"dec add 3", ExerciseType::kDecimal, kAddition, 3, false, {0, 10, 0, 1, 2, 1}},
    {"dec mul 3", ExerciseType::kDecimal, kMultiplication, 3, false, {0, 10, 0, 1, 2, 1}},
    {"dec div 3", ExerciseType::kDecimal, kDivision, 3, false, {0, 100, 0, 10, 1, 1}},
    {"dec mix 4 brackets", ExerciseType::kDecimal, kMixedOperations, 4, true, {0, 10, 0, 5, 1, 1}},
    {"dec sub 4 no places", ExerciseType::kDecimal, kSubtraction, 4, false, {0, 900, 0, 90, 0, 0}},
    {"int add-sub 3 brackets", ExerciseType::kInteger, kMixedOperations, 3, true,
     {0, 100, 0, 20, 0, 0}, kMixAddSubtract},
    {"int mul-div 4", ExerciseType::kInteger, kMixedOperations, 4, false, {5, 60, 1, 9, 0, 0},
     kMixMultiplyDivide},
    {"dec mul-div 3 brackets", ExerciseType::kDecimal, kMixedOperations, 3, true,
     {0, 10, 0, 5, 1, 1}, kMixMultiplyDivide},
};

// The signs each way of mixing writes, by Mixing.
const std::string kMixedSigns[] = {"*+-/", "+-", "*/"};

// Starts from RangeSettings and then overrides only the fields for several terms.
ExerciseSettings TermsSettings(const TermsCase& c, int count) {
  ExerciseSettings settings = RangeSettings(c.Type, c.Ranges, c.Operation, count);
  settings.Terms = c.Terms;
  settings.Brackets = c.Brackets;
  settings.Mixing = c.Mixing;
  return settings;
}

// A term as shown lies in its operand's range with its places: whole numbers from max(min, 1),
// decimals above the minimum.
void ExpectTermInRange(const std::string& text, ExerciseType type, int minimum, int maximum,
                       int places) {
  // Reads the shown text exactly, as a rational, so the comparisons with the range carry no
  // rounding.
  const mpq_class value = oracle::ReadDecimalText(text);
  EXPECT_TRUE(value <= maximum) << text;
  if (type == ExerciseType::kInteger) {
    // A whole-number term must be at least 1 even when its minimum is 0.
    EXPECT_TRUE(value >= std::max(minimum, 1)) << text;
    EXPECT_EQ(text.find('.'), std::string::npos) << text;
    return;
  }
  EXPECT_TRUE(value > minimum) << text;
  const std::size_t point = text.find('.');
  // Counts the digits after the point: "3.25" has its point at index 1 and size 4, giving 2
  // places. A term without a point has 0 places.
  EXPECT_EQ(point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1), places)
      << text;
}

// Over many seeds every exercise has its terms in their ranges, its operations as chosen, one
// pair of brackets that matters when asked and none otherwise, no step below 0, every quotient
// whole, and the exact answer of the shown text rounded as the key writes it.
TEST(MultiTermExercisesTest, EveryExerciseMatchesAnExactReadingOfItsText) {
  // Every case is read back over 10 seeds of 40 exercises each.
  constexpr int kCount = 40;
  for (const TermsCase& c : kTermsCases) {
    SCOPED_TRACE(c.Name);
    // Gathers signs over all seeds of one case; the mixed check after the seed loop needs every
    // allowed sign seen somewhere.
    std::set<char> signs;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      const Sheet sheet = GenerateSeeded(TermsSettings(c, kCount), seed);
      const auto lines = ExerciseAndAnswers(sheet);
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(kCount)) << "seed " << seed;
      for (const auto& [body, answer] : lines) {
        SCOPED_TRACE(body);
        const std::optional<ShownText> shown = ShownTextReader::Read(body);
        ASSERT_TRUE(shown.has_value());
        ASSERT_EQ(shown->Terms.size(), static_cast<std::size_t>(c.Terms));
        for (std::size_t i = 0; i < shown->Terms.size(); ++i) {
          const bool first = i == 0;
          // The first term follows the first operand's range and places; every later term follows
          // the second's.
          ExpectTermInRange(shown->Terms[i], c.Type, first ? c.Ranges.min1 : c.Ranges.min2,
                            first ? c.Ranges.max1 : c.Ranges.max2,
                            first ? c.Ranges.places1 : c.Ranges.places2);
        }
        for (const char sign : shown->Operations) {
          signs.insert(sign);
          if (c.Operation != kMixedOperations) {
            EXPECT_EQ(sign, kSignChars[c.Operation]);
          }
        }
        // Brackets counts the pairs in the text: exactly one when asked for, zero otherwise.
        EXPECT_EQ(shown->Brackets, c.Brackets ? 1 : 0);
        if (c.Brackets) {
          // The pair must change the value of the prime reading, not merely appear.
          EXPECT_TRUE(BracketsChangeTheValue(body));
        }
        // Every step the oracle evaluates must stay at 0 or above, and a division step must leave
        // denominator 1.
        for (const oracle::Step& step : shown->Steps) {
          EXPECT_TRUE(step.Result >= 0) << step.Left.get_str() << step.Operation << step.Right.get_str();
          if (step.Operation == '/') {
            EXPECT_TRUE(step.Result.get_den() == 1) << step.Left.get_str() << "/" << step.Right.get_str();
          }
        }
        // A whole-number key shows the numerator, which is the value itself since every step stays
        // whole. A decimal key is the exact value rounded to the places the reader found.
        const std::string expected = c.Type == ExerciseType::kInteger
                                         ? shown->Value.get_num().get_str()
                                         : oracle::RoundedText(shown->Value, shown->Places);
        EXPECT_EQ(answer, expected);
      }
    }
    if (c.Operation == kMixedOperations) {
      // std::set orders chars by code, '*' < '+' < '-' < '/', which is why kMixedSigns lists
      // "*+-/". Every sign allowed by the mixing must appear at least once across the ten seeds.
      EXPECT_EQ(std::string(signs.begin(), signs.end()), kMixedSigns[c.Mixing]);
    }
  }
}

// Whether adding (or subtracting) the whole numbers carries (borrows) in some column.
bool Carries(mpz_class a, mpz_class b, char operation) {
  // Walks the columns from the units up until both numbers run out. 47 + 38 carries at 7 + 8 = 15,
  // and 53 − 27 borrows since 3 < 7, while 21 + 34 gives false.
  for (; a != 0 || b != 0; a /= 10, b /= 10) {
    const mpz_class x = a % 10;
    const mpz_class y = b % 10;
    if (operation == '+' ? x + y >= 10 : x < y) return true;
  }
  return false;
}

// The constraints hold at every step, the answer range on the final answer.
TEST(MultiTermExercisesTest, ConstraintsHoldAtEveryStep) {
  struct Row {
    const char* Name;
    int Operation;
    RangeCase Ranges;
    ExerciseConstraints Constraints;
  };
  // One row combines several rules at once: distinct exercises, no trivial steps, and a final
  // answer between 10 and 200.
  ExerciseConstraints distinctNotTrivialInRange;
  distinctNotTrivialInRange.Distinct = true;
  distinctNotTrivialInRange.NoTrivial = true;
  distinctNotTrivialInRange.AnswerMin = 10;
  distinctNotTrivialInRange.AnswerMax = 200;
  ExerciseConstraints noCarry;
  noCarry.Carry = ColumnRule::kNone;
  ExerciseConstraints borrows;
  borrows.Borrow = ColumnRule::kSome;
  const Row rows[] = {
      {"mix", kMixedOperations, {0, 99, 0, 20, 0, 0}, distinctNotTrivialInRange},
      {"add without carrying", kAddition, {0, 50, 0, 40, 0, 0}, noCarry},
      {"sub with borrowing", kSubtraction, {0, 999, 0, 99, 0, 0}, borrows},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      ExerciseSettings settings =
          RangeSettings(ExerciseType::kInteger, row.Ranges, row.Operation, 30);
      settings.Terms = 3;
      settings.Constraints = row.Constraints;
      const Sheet sheet = GenerateSeeded(settings, seed);
      const auto lines = ExerciseAndAnswers(sheet);
      ASSERT_EQ(lines.size(), 30u) << "seed " << seed;
      std::set<std::string> seen;
      for (const auto& [body, answer] : lines) {
        SCOPED_TRACE(body);
        const ShownText shown = *ShownTextReader::Read(body);
        const ExerciseConstraints& c = row.Constraints;
        if (c.Distinct) {
          EXPECT_TRUE(seen.insert(body).second);
        }
        // The answer bounds are optional: only a bound that is set is checked, and only against
        // the final value, not against the steps.
        if (c.AnswerMin) {
          EXPECT_TRUE(shown.Value >= *c.AnswerMin) << shown.Value.get_str();
        }
        if (c.AnswerMax) {
          EXPECT_TRUE(shown.Value <= *c.AnswerMax) << shown.Value.get_str();
        }
        for (const oracle::Step& step : shown.Steps) {
          const bool multiplies = step.Operation == '*' || step.Operation == '/';
          // Not trivial here means no operand of 0, no 1 in a multiplication or division, and no
          // equal operands in a subtraction or division.
          if (c.NoTrivial) {
            EXPECT_TRUE(step.Left != 0 && step.Right != 0);
            if (multiplies) {
              EXPECT_TRUE(step.Left != 1 && step.Right != 1);
            }
            if (step.Operation == '-' || step.Operation == '/') {
              EXPECT_TRUE(step.Left != step.Right);
            }
          }
          // Whole-number exercises give whole step values, so the numerators are the operands
          // themselves.
          const mpz_class a = step.Left.get_num();
          const mpz_class b = step.Right.get_num();
          // Carry rule kNone forbids a carry in every addition step, while borrow rule kSome
          // demands a borrow in each subtraction step.
          if (c.Carry == ColumnRule::kNone && step.Operation == '+') {
            EXPECT_FALSE(Carries(a, b, '+'));
          }
          if (c.Borrow == ColumnRule::kSome && step.Operation == '-') {
            EXPECT_TRUE(Carries(a, b, '-'));
          }
        }
      }
    }
  }
}

// The compiler is asked the shown text, in ASCII signs; when it fails the answer says so.
TEST(MultiTermExercisesTest, TheCompilerEvaluatesTheShownText) {
  // The lambda captures nothing, so it records into a static vector, cleared first so the test
  // starts from an empty record.
  static std::vector<std::string> asked;
  asked.clear();
  // Records every text it is asked and returns NaN as a failed evaluation.
  const Evaluator failing = [](std::string_view text, const LetterValues&, MessageSink&) {
    asked.emplace_back(text);
    return static_cast<Extended>(NAN);
  };
  ExerciseSettings settings =
      TermsSettings(kTermsCases[5], 10);  // whole numbers, 混合, brackets
  Sheet sheet;
  RandomSource random(3);
  RecordingSink sink;
  GenerateIntegerExercises(settings, sheet, random, sink, failing);
  const auto lines = ExerciseAndAnswers(sheet);
  ASSERT_EQ(lines.size(), 10u);
  // Exactly one evaluation per exercise.
  ASSERT_EQ(asked.size(), 10u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string ascii;
    // Turns the full-width signs of the shown body back into ASCII to rebuild the text the
    // evaluator should have received; other bytes pass through unchanged.
    for (std::string_view rest = lines[i].first; !rest.empty();) {
      const std::pair<std::string_view, char> signs[] = {
          {kPlusBytes, '+'}, {kMinusBytes, '-'}, {kTimesBytes, '*'},
          {kDivideBytes, '/'}, {kOpenBytes, '('},  {kCloseBytes, ')'}};
      bool replaced = false;
      for (const auto& [bytes, sign] : signs) {
        if (!rest.starts_with(bytes)) continue;
        ascii += sign;
        rest.remove_prefix(bytes.size());
        replaced = true;
      }
      if (replaced) continue;
      ascii += rest.front();
      rest.remove_prefix(1);
    }
    EXPECT_EQ(asked[i], ascii);
    // A failed evaluation puts this fixed text in place of the answer.
    EXPECT_EQ(lines[i].second, "计算出错");
  }
}

// Terms 1 to 3, then 1 or 2 twice, subtracted without going below 0, allow four exercises:
// 2－1－1, 3－1－1, 3－1－2 and 3－2－1. Asked for 30 different ones, the block holds those four
// and a message says so.
TEST(MultiTermExercisesTest, AShortBlockSaysHowShortItIs) {
  ExerciseSettings settings =
      RangeSettings(ExerciseType::kInteger, {0, 3, 0, 2, 0, 0}, kSubtraction, 30);
  settings.Terms = 3;
  settings.Constraints.Distinct = true;
  Sheet sheet;
  RandomSource random(3);
  RecordingSink sink;
  GenerateExercises(settings, sheet, random, sink);
  std::set<std::string> bodies;
  for (const auto& [body, answer] : ExerciseAndAnswers(sheet)) bodies.insert(body);
  // Distinct keeps each exercise only once, so the set holds exactly the four bodies that are
  // possible.
  EXPECT_EQ(bodies, (std::set<std::string>{"2－1－1", "3－1－1", "3－1－2", "3－2－1"}));
  EXPECT_EQ(sink.Messages,
            std::vector<std::string>{"按现在的设置只找到4道题（要求30道），请放宽数值范围或"
                                     "“更多设置”里的条件，或减少项数。"});
}

// Each row breaks one rule for settings with several terms. Both FindSettingsProblem and the
// generator must reject it, the generator writing no lines and exactly one message.
TEST(MultiTermExercisesTest, SettingsThatDoNotFitAreRefusedWithAMessage) {
  struct Row {
    const char* Name;
    ExerciseType Type;
    int Operation;
    int Terms;
    bool Brackets;
    bool Blank;
    ColumnRule Remainder;
  };
  const Row rows[] = {
      {"one term", ExerciseType::kInteger, kAddition, 1, false, false, ColumnRule::kAny},
      {"five terms", ExerciseType::kDecimal, kAddition, 5, false, false, ColumnRule::kAny},
      {"fractions of three terms", ExerciseType::kFraction, kAddition, 3, false, false,
       ColumnRule::kAny},
      {"brackets around two terms", ExerciseType::kInteger, kSubtraction, 2, true, false,
       ColumnRule::kAny},
      {"brackets with addition only", ExerciseType::kInteger, kAddition, 3, true, false,
       ColumnRule::kAny},
      {"brackets with multiplication only", ExerciseType::kDecimal, kMultiplication, 4, true,
       false, ColumnRule::kAny},
      {"a blank in three terms", ExerciseType::kInteger, kAddition, 3, false, true,
       ColumnRule::kAny},
      {"a blank in fractions", ExerciseType::kFraction, kAddition, 2, false, true,
       ColumnRule::kAny},
      {"remainders in three terms", ExerciseType::kInteger, kDivision, 3, false, false,
       ColumnRule::kSome},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Starts from the type's defaults, so only the listed fields differ.
    ExerciseSettings settings = ExerciseSettings::ForType(row.Type);
    settings.Operation = row.Operation;
    settings.Terms = row.Terms;
    settings.Brackets = row.Brackets;
    settings.Blank = row.Blank;
    settings.Constraints.Remainder = row.Remainder;
    EXPECT_FALSE(FindSettingsProblem(settings).empty());
    Sheet sheet;
    RandomSource random(1);
    RecordingSink sink;
    GenerateExercises(settings, sheet, random, sink);
    EXPECT_TRUE(sheet.Exercises.empty());
    EXPECT_EQ(sink.Messages.size(), 1u);
  }
}

// Two runs of kTermsCases[12], decimal mixed with brackets, under seed 42 must match line for line
// in both the sheet and the key.
TEST(MultiTermExercisesTest, ASeedGivesTheSameBlock) {
  const ExerciseSettings settings = TermsSettings(kTermsCases[12], 25);
  const Sheet first = GenerateSeeded(settings, 42);
  const Sheet second = GenerateSeeded(settings, 42);
  EXPECT_EQ(first.Exercises, second.Exercises);
  EXPECT_EQ(first.Answers, second.Answers);
}

}  // namespace
}  // namespace kestrum
