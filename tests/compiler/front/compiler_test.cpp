/*
 * Checks the life of a TCompile object from construction to reuse. It covers the defaults it
 * starts with, what SetText stores when it is asked not to compile, what Reset clears and what it
 * keeps, and that a new object on a thread starts clean after another was destroyed there. It also
 * checks the error message table and random seeding. Each test builds its own compiler and reads
 * its public fields or its Area() directly.
 */
#include <gtest/gtest.h>

#include "compiler/front/compiler.h"

namespace kestrum {
namespace {

TEST(CompilerObject, StartsWithAllSwitchesOnAndNoStorage) {
  TCompile compiler;
  EXPECT_TRUE(compiler.AllowComments);
  EXPECT_TRUE(compiler.ReciprocalDivision);
  EXPECT_TRUE(compiler.Peephole);
  EXPECT_TRUE(compiler.FoldConstants);
  // The seed stays zero until SeedRandom or a direct write through Area() sets it.
  EXPECT_EQ(compiler.Area().RandomSeed, 0u);
  EXPECT_EQ(compiler.Area().RandomSeedHigh, 0u);
  EXPECT_EQ(compiler.Params.Count(), 0);
  EXPECT_EQ(compiler.Entry, nullptr);
}

TEST(CompilerObject, SetTextWithoutCompilingStoresTheTextAndReadsTheList) {
  TCompile compiler;
  // An empty text is stored as "0.0". The list "x" still yields one parameter, although nothing is
  // compiled.
  EXPECT_TRUE(compiler.SetText("", "x", false));
  EXPECT_EQ(compiler.ExprText, "0.0");
  EXPECT_EQ(compiler.GetError(), 0);
  EXPECT_EQ(compiler.Params.Count(), 1);
  // A second call replaces the parameter list rather than adding to it, so the empty list leaves
  // zero parameters.
  EXPECT_TRUE(compiler.SetText("a+b", "", false));
  EXPECT_EQ(compiler.ExprText, "a+b");
  EXPECT_EQ(compiler.Params.Count(), 0);
}

TEST(CompilerObject, ResetEmptiesWorkingStorageButKeepsSwitchesAndSeed) {
  TCompile compiler;
  compiler.SetAllowComments(false);
  compiler.SetFoldConstants(false);
  compiler.Area().RandomSeed = 77;
  ASSERT_TRUE(compiler.SetText("", "a,b", false));
  compiler.ErrorCode = 5;
  compiler.IntegralLevel = 3;
  // The switches were changed through their setters and the seed through Area(), so these three
  // survive Reset. Everything else checked below returns to its starting value.
  compiler.Reset();
  EXPECT_EQ(compiler.GetError(), 0);
  EXPECT_EQ(compiler.Params.Count(), 0);
  EXPECT_EQ(compiler.IntegralLevel, 0);
  EXPECT_EQ(compiler.State.LoadedOperands(), 0);
  EXPECT_EQ(compiler.State.ValueCount(), 0);
  EXPECT_FALSE(compiler.AllowComments);
  EXPECT_FALSE(compiler.FoldConstants);
  EXPECT_EQ(compiler.Area().RandomSeed, 77u);
}

// A thread hands the storage of a destroyed object to the next one: that object must still
// start as a new one, with no parameter, no code and every slot zero.
TEST(CompilerObject, StartsEmptyAfterAnotherOnTheSameThread) {
  {
    TCompile previous;
    ASSERT_TRUE(previous.SetText("a*b+1.5+sin(c)", "q", true));
    *reinterpret_cast<Extended*>(previous.GetParamAddress("a")) = 5;
    *reinterpret_cast<Extended*>(previous.GetParamAddress("q")) = 7;
    // The entry is registered in previous only; the 86 built-in entries and the failed lookup of
    // "twice" below show it did not carry over.
    previous.AddFunction("@Twice", Operation::kSqr, 1);
  }
  TCompile compiler;
  EXPECT_EQ(compiler.Params.Count(), 0);
  EXPECT_EQ(compiler.Code.Length(), 0);
  EXPECT_EQ(compiler.Code.ParamFixupCount(), 0);
  EXPECT_TRUE(compiler.ExprText.empty());
  EXPECT_TRUE(compiler.Tokens.empty());
  EXPECT_EQ(compiler.State.ValueCount(), 0);
  EXPECT_EQ(compiler.FunctionCount, 86);
  EXPECT_EQ(compiler.IndexOfFunction("twice"), -1);
  // Both names become parameters although the list is empty. Run gives 0, so the 5 and 7 written
  // through the destroyed object's parameter addresses are not seen here.
  ASSERT_TRUE(compiler.SetText("q+a", "", true));
  EXPECT_EQ(compiler.Params.Count(), 2);
  EXPECT_EQ(compiler.Run(), 0);
}

TEST(ErrorText, GivesEveryMessageAndTheFallback) {
  const std::pair<int, const char*> cases[] = {
      {0, ""},
      {1, "不知道的错误!"},
      {2, "找不到错误号所对应的错误描述!"},
      {3, "编译时指令的十六进制代码错误!"},
      {4, "编译时传入指令长度错误!"},
      {5, "编译得到参数名称时发生错误!"},
      {6, "编译得到函数名称时发生错误!"},
      {7, "表达式错误!"},
      {8, "语法错误,在 ( ) 处!"},
      {9, "编译优化时发生错误!"},
      {10, "函数编译错误(或超出定义域)!"},
      {11, "函数书写格式错误!"},
      {12, "积分函数书写格式错误!"},
      {13, "编译读取常数数字时发生错误!"},
      {14, "编译读取标识符时发生错误!"},
      {15, "语法错误,有不识别的字符!"},
      {16, "注释符号不匹配!  { } 或 /*  */"},
      {17, "参数列表错误!"},
      {18, "If函数书写格式错误!"},
      {19, "找不到错误号所对应的错误描述!"},
      {-1, "找不到错误号所对应的错误描述!"},
  };
  // Code 0 maps to an empty string. The codes outside the table, 19 and -1, get the same fallback
  // text as code 2.
  for (const auto& [code, message] : cases) EXPECT_EQ(TCompile::GetErrorText(code), message) << code;
}

TEST(SeedRandom, StoresMillisecondsSinceMidnight) {
  TCompile compiler;
  compiler.SeedRandom();
  // 86400000 is 24 * 60 * 60 * 1000, the number of milliseconds in a day, so any time of day fits
  // below it.
  EXPECT_LT(compiler.Area().RandomSeed, 86400000u);
  EXPECT_EQ(compiler.Area().RandomSeedHigh, 0u);
}

}  // namespace
}  // namespace kestrum
