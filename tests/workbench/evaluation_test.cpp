/*
 * Checks expression evaluation against letter values: EvaluateExpression compiles a text, fills
 * the 26 letter parameters and returns an Extended value, sending any compile-time message to a
 * RecordingSink. A rejected text yields NaN and exactly one message, while a division by zero in
 * the running code escapes as FloatingPointFault with no message. RunCompiledExpression is also
 * driven directly on a TCompile whose SetText result and ErrorCode are set by hand. A last test
 * repeats every path many times and watches low mapped memory and the malloc heap for growth.
 */
#include "workbench/evaluation.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "compiler/x87/fault.h"
#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

// A long double literal, so 2*kPi matches an Extended result exactly under EXPECT_EQ.
constexpr Extended kPi = 3.141592653589793238462643383279502884L;

// Letters not named stay zero. The index is letter - 'a', so only lowercase letters may be passed.
LetterValues ValuesAt(std::initializer_list<std::pair<char, Extended>> letters) {
  LetterValues values{};
  for (const auto& [letter, value] : letters) values[letter - 'a'] = value;
  return values;
}

struct EvaluationCase {
  const char* text;
  LetterValues values;
  Extended expected;
};

TEST(Evaluation, GivesTheValueOfTheTextForTheLetterValues) {
  // a=1 through z=26, so x is 24 and "x*2" is 48.
  LetterValues counting{};
  for (std::size_t k = 0; k < counting.size(); ++k) counting[k] = static_cast<Extended>(k + 1);
  const EvaluationCase cases[] = {
      {"A+B", ValuesAt({{'a', 2}, {'b', 3}}), 5},
      {"a+b", ValuesAt({{'a', 2}, {'b', 3}}), 5},
      {"x*2", counting, 48},
      {"X+Y+Z", ValuesAt({{'x', 1}, {'y', 2}, {'z', 4}}), 7},
      {"7/2", LetterValues{}, 3.5L},
      {"7/2", counting, 3.5L},
      {"k+1", LetterValues{}, 1},
      // E starts at e but is a parameter like any letter, so position 4 overwrites it.
      {"e+1", LetterValues{}, 1},
      {"pi*2", LetterValues{}, 2 * kPi},
      {"a*b-c/d", ValuesAt({{'a', 6}, {'b', 7}, {'c', 8}, {'d', 2}}), 38},
      {"a+b {the sum}", ValuesAt({{'a', 2}, {'b', 3}}), 5},
  };
  for (const EvaluationCase& c : cases) {
    RecordingSink sink;
    EXPECT_EQ(EvaluateExpression(c.text, c.values, sink), c.expected) << c.text;
    EXPECT_TRUE(sink.Messages.empty()) << c.text;
  }
}

// Each rejected text must give NaN and exactly one message, whatever the letter values are.
TEST(Evaluation, ARejectedTextShowsItsMessageOnceAndGivesNaN) {
  const std::pair<const char*, const char*> cases[] = {
      {"(a+b", "语法错误,在 ( ) 处!"},
      {"1#2", "语法错误,有不识别的字符!"},
      {"a+b {the sum", "注释符号不匹配!  { } 或 /*  */"},
  };
  for (const auto& [text, message] : cases) {
    RecordingSink sink;
    EXPECT_TRUE(std::isnan(EvaluateExpression(text, LetterValues{}, sink))) << text;
    ASSERT_EQ(sink.Messages.size(), 1u) << text;
    EXPECT_EQ(sink.Messages[0], message) << text;
  }
}

// SetText fails yet reports code 0. RunCompiledExpression must still show a generic message and
// return NaN without throwing or running code.
TEST(Evaluation, AFailedSetTextWithoutACodeShowsCodeOneAndRunsNothing) {
  TCompile compiler;
  // A rejected parameter list is the one failure that leaves the code at 0.
  const bool setTextResult = compiler.SetText("a+b", "a;b", true);
  ASSERT_FALSE(setTextResult);
  ASSERT_EQ(compiler.GetError(), 0);
  RecordingSink sink;
  Extended result = 0;
  EXPECT_NO_THROW(result = RunCompiledExpression(compiler, setTextResult, LetterValues{}, sink));
  EXPECT_TRUE(std::isnan(result));
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0], "不知道的错误!");
}

// SetText succeeds here, but false is passed as its result with ErrorCode set by hand, so the
// message comes from the code alone. A code with no entry, -1, has its own fallback message.
TEST(Evaluation, AnErrorCodeShowsItsMessageAndRunsNothing) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {kErrExpression, "表达式错误!"},
      {kErrFunction, "函数编译错误(或超出定义域)!"},
      {-1, "找不到错误号所对应的错误描述!"},
  };
  for (const auto& [code, message] : cases) {
    TCompile compiler;
    compiler.SetText("a+b", "a;b", true);
    compiler.ErrorCode = code;
    RecordingSink sink;
    Extended result = 0;
    EXPECT_NO_THROW(result = RunCompiledExpression(compiler, false, LetterValues{}, sink)) << code;
    EXPECT_TRUE(std::isnan(result)) << code;
    ASSERT_EQ(sink.Messages.size(), 1u) << code;
    EXPECT_EQ(sink.Messages[0], message) << code;
  }
}

// The fault surfaces as an exception of kind kDivisionByZero instead of a message or NaN.
TEST(Evaluation, DivisionByZeroInTheCodeRaisesTheFault) {
  RecordingSink sink;
  try {
    EvaluateExpression("a/b", ValuesAt({{'a', 1}, {'b', 0}}), sink);
    ADD_FAILURE() << "a/b with b = 0 gave a value";
  } catch (const FloatingPointFault& fault) {
    EXPECT_EQ(fault.Kind(), FaultKind::kDivisionByZero);
  }
  EXPECT_TRUE(sink.Messages.empty());
}

// Bytes mapped below 2 GiB, where the compiler keeps its value slots, work area and code.
std::uint64_t LowMappedBytes() {
  std::ifstream maps("/proc/self/maps");
  std::uint64_t total = 0;
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t dash = line.find('-');
    const std::uint64_t start = std::stoull(line.substr(0, dash), nullptr, 16);
    const std::uint64_t end = std::stoull(line.substr(dash + 1), nullptr, 16);
    if (end <= 0x80000000u) total += end - start;
  }
  return total;
}

// uordblks is the number of bytes malloc currently has handed out and not freed.
std::uint64_t HeapBytesInUse() { return mallinfo2().uordblks; }

// The warm-up round runs before the baseline is measured, so one-time allocations are not counted
// as growth. Over 1000 rounds, even a few hundred bytes kept per round would pass the 256 KiB
// allowance.
TEST(Evaluation, ManyEvaluationsLeaveNoMemoryBehind) {
  const LetterValues values = ValuesAt({{'a', 3}, {'b', 4}});
  const LetterValues zeroDivisor = ValuesAt({{'a', 1}, {'b', 0}});
  RecordingSink sink;
  // One round of each path first, so that lasting allocations of the runtime are made.
  auto evaluateAllPaths = [&](int round) {
    EXPECT_EQ(EvaluateExpression("a*b+sqrt(b)", values, sink), 14) << round;
    EXPECT_TRUE(std::isnan(EvaluateExpression("(a", values, sink))) << round;
    EXPECT_THROW(EvaluateExpression("a/b", zeroDivisor, sink), FloatingPointFault) << round;
    // Only the "(a" text writes a message; the fault path writes none. Clearing the messages keeps
    // the count per round.
    EXPECT_EQ(sink.Messages.size(), 1u) << round;
    sink.Messages.clear();
  };
  evaluateAllPaths(0);
  const std::uint64_t lowBefore = LowMappedBytes();
  const std::uint64_t heapBefore = HeapBytesInUse();
  for (int round = 1; round <= 1000; ++round) evaluateAllPaths(round);
  // A compiler object left behind per round would hold tens of kilobytes of each.
  constexpr std::uint64_t kSlack = 256 * 1024;
  EXPECT_LE(LowMappedBytes(), lowBefore + kSlack);
  EXPECT_LE(HeapBytesInUse(), heapBefore + kSlack);
}

}  // namespace
}  // namespace kestrum
