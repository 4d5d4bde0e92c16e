#include <gtest/gtest.h>

#include <cstring>

#include "compiler/front/compiler.h"
#include "compiler/x87/hand_assembly.h"

namespace kestrum {
namespace {

// The expression a+b as the translator emits it: load a, push it, load b, add.
TEST(CodeBuffer, AddsTwoParametersInTheBytesOfTheWorkedExample) {
  TCompile compiler;
  compiler.SetText("", "a,b", false);
  EmitPieces(compiler, kPrologue);
  EmitPieces(compiler, "@a db3983c110 @b");
  ASSERT_EQ(compiler.Code.Length(), 29);
  ASSERT_TRUE(compiler.Code.TryPeephole(false));
  EXPECT_EQ(compiler.Code.Length(), 24);
  EmitHex(compiler, "dec1");
  Finish(compiler);
  ASSERT_EQ(compiler.ErrorCode, 0);

  const std::uint32_t area = AddressOf(compiler.Area().OperandArea);
  const std::string expected =
      Join({"b9", AddressHex(area + 16384), "ba", AddressHex(area), "b8",
            AddressHex(AddressOf(compiler.GetParamAddress("a"))), "db28", "b8",
            AddressHex(AddressOf(compiler.GetParamAddress("b"))), "db28", "dec1", "c3"});
  EXPECT_EQ(CodeHex(compiler), expected);
  EXPECT_EQ(HexOf(compiler.Entry == nullptr ? nullptr : reinterpret_cast<const std::uint8_t*>(compiler.Entry), compiler.Code.Length()), expected);

  SetParam(compiler, "a", 0.1L);
  SetParam(compiler, "b", 0.2L);
  EXPECT_EQ(compiler.Run(), 0.1L + 0.2L);
}

TEST(CodeBuffer, AddsTwoParametersThroughTheOperandStackWithoutThePeephole) {
  TCompile compiler;
  compiler.SetText("", "a,b", false);
  compiler.Peephole = false;
  EmitPieces(compiler, kPrologue);
  EmitPieces(compiler, "@a db3983c110 @b");
  ASSERT_FALSE(compiler.FetchLeftOperand(false));
  EmitHex(compiler, "dec1");
  Finish(compiler);
  ASSERT_EQ(compiler.ErrorCode, 0);

  ASSERT_EQ(compiler.Code.Length(), 37);
  const std::string tail =
      Join({"db3983c110", "b8", AddressHex(AddressOf(compiler.GetParamAddress("b"))), "db28",
            "83e910", "db29", "dec1", "c3"});
  EXPECT_EQ(CodeHex(compiler).substr(34), tail);
  SetParam(compiler, "a", 1.5L);
  SetParam(compiler, "b", -4.25L);
  EXPECT_EQ(compiler.Run(), -2.75L);
}

struct PeepholeCase {
  bool keepOrder;
  const char* exchange;   // what follows the moved load
  const char* operation;  // a-b for the operand order the rewrite leaves
  int length;             // CodeLength after the rewrite
};

TEST(Peephole, MovesTheLoadOverThePushInBothOperandOrders) {
  const PeepholeCase cases[] = {
      {false, "", "dee9", 24},     // ST(0) = b, ST(1) = a: fsubp st(1),st
      {true, "d9c9", "dee1", 26},  // fxch: ST(0) = a, ST(1) = b: fsubrp st(1),st
  };
  for (const PeepholeCase& c : cases) {
    TCompile compiler;
    compiler.SetText("", "a,b", false);
    EmitPieces(compiler, kPrologue);
    EmitPieces(compiler, "@a db3983c110 @b");
    ASSERT_TRUE(compiler.Code.TryPeephole(c.keepOrder)) << c.keepOrder;
    EXPECT_EQ(compiler.Code.Length(), c.length) << c.keepOrder;
    EmitHex(compiler, c.operation);
    Finish(compiler);

    const std::string load = Join({"b8", AddressHex(AddressOf(compiler.GetParamAddress("b"))),
                                   "db28", c.exchange, c.operation, "c3"});
    EXPECT_EQ(CodeHex(compiler).substr(34), load) << c.keepOrder;
    SetParam(compiler, "a", 10);
    SetParam(compiler, "b", 3);
    EXPECT_EQ(compiler.Run(), 7) << c.keepOrder;
  }
}

struct NoRewriteCase {
  const char* description;
  bool peephole;
  const char* program;  // complete code so far
};

TEST(Peephole, LeavesTheCodeAloneWhenNoPendingLoadFollowsAPush) {
  const NoRewriteCase cases[] = {
      {"the switch is off", false, "b900000000ba00000000 @a db3983c110 @b"},
      {"the right operand is a result", true, "b900000000ba00000000 @a db3983c110 @b d9fa"},
      {"the first load has no push", true, "b900000000ba00000000 @a"},
      {"fewer than 12 bytes", true, "3983c110b800000000db28"},
      {"the address is not a pending one", true, "@a db3983c110 b812345678db28"},
      // Bytes that look like a pending load but carry no fixup of their own: moving the last
      // fixup would corrupt the address of another load.
      {"the last fixup is not this load's", true,
       "b900000000ba00000000 @a db3983c110b800000000db28"},
  };
  for (const NoRewriteCase& c : cases) {
    TCompile compiler;
    compiler.SetText("", "a,b", false);
    compiler.Peephole = c.peephole;
    EmitPieces(compiler, c.program);
    const std::string before = CodeHex(compiler);
    const std::string dumpBefore = compiler.Code.Dump();
    for (bool keepOrder : {false, true}) {
      EXPECT_FALSE(compiler.Peephole && compiler.Code.TryPeephole(keepOrder)) << c.description;
      EXPECT_EQ(CodeHex(compiler), before) << c.description;
      // The dump shows where the fixups are: none moved.
      EXPECT_EQ(compiler.Code.Dump(), dumpBefore) << c.description;
    }
  }
}

TEST(CodeBuffer, LoadsAFreshConstantForEveryCall) {
  TCompile compiler;
  compiler.SetText("", "", false);
  EmitPieces(compiler, kPrologue);
  compiler.EmitLoadConstant(0.1L);
  compiler.EmitLoadConstant(0.1L);
  EmitHex(compiler, "dec1");
  Finish(compiler);
  ASSERT_EQ(compiler.ErrorCode, 0);

  ASSERT_EQ(compiler.Params.Count(), 2);
  ASSERT_EQ(compiler.Code.ParamFixupCount(), 2);
  EXPECT_EQ(compiler.Params.NameOf(compiler.Code.ParamFixupSlot(0)), "&TCMSYS_CONST_0");
  EXPECT_EQ(compiler.Params.NameOf(compiler.Code.ParamFixupSlot(1)), "&TCMSYS_CONST_1");
  EXPECT_EQ(compiler.Params.Value(0), 0.1L);
  EXPECT_EQ(compiler.Params.IndexOfConstant("TCMSYS_CONST_1"), 1);
  const std::string expected =
      Join({"b8", AddressHex(AddressOf(compiler.GetParamAddress("TCMSYS_CONST_0"))), "db28", "b8",
            AddressHex(AddressOf(compiler.GetParamAddress("TCMSYS_CONST_1"))), "db28dec1c3"});
  EXPECT_EQ(CodeHex(compiler).substr(20), expected);
  EXPECT_EQ(compiler.Run(), 0.1L + 0.1L);
}

TEST(Link, PointsThePrologueAtTheOperandStackAndTheScratchArea) {
  TCompile compiler;
  Assemble(compiler, "a", "@a");
  ASSERT_EQ(compiler.ErrorCode, 0);
  const std::string code = CodeHex(compiler);
  const std::uint32_t area = AddressOf(compiler.Area().OperandArea);
  EXPECT_EQ(code.substr(0, 2), "b9");
  EXPECT_EQ(code.substr(2, 8), AddressHex(area + 16384));
  EXPECT_EQ(code.substr(10, 2), "ba");
  EXPECT_EQ(code.substr(12, 8), AddressHex(area));
}

// The ten bytes of an Extended, as they sit in memory.
std::string InlineExtended(Extended value) {
  std::uint8_t bytes[10];
  std::memcpy(bytes, &value, 10);
  return HexOf(bytes, 10);
}

// More than 1022 code bytes and parameter fixups: both arrays move while the code is emitted,
// and every address still lands in the final code. A code fixup at the end reads an Extended
// stored inside the code itself: mov eax,next; jmp over 10 bytes; fld tbyte [eax+2].
TEST(Link, ResolvesEveryAddressAfterTheBuffersHaveGrown) {
  TCompile compiler;
  compiler.SetText("", "a,b", false);
  EmitPieces(compiler, kPrologue);
  EmitPieces(compiler, "@a");
  for (int i = 0; i < 1100; ++i) EmitPieces(compiler, "@b dec1");
  const int codeFixupAt = compiler.Code.Length();
  compiler.Code.EmitCodeAddress();
  EmitPieces(compiler, "eb0a");
  EmitHex(compiler, InlineExtended(2.5L));
  EmitPieces(compiler, "db6802 dec1");
  Finish(compiler);
  ASSERT_EQ(compiler.ErrorCode, 0);

  const std::string code = CodeHex(compiler);
  EXPECT_EQ(HexOf(compiler.Entry == nullptr ? nullptr : reinterpret_cast<const std::uint8_t*>(compiler.Entry), compiler.Code.Length()), code);
  // Every load reads its own slot: "b8", the slot's address, "db28" at 7-byte steps after the
  // prologue and the first load, each load of b followed by dec1.
  const std::string loadB =
      Join({"b8", AddressHex(AddressOf(compiler.GetParamAddress("b"))), "db28", "dec1"});
  const std::string loadA = Join({"b8", AddressHex(AddressOf(compiler.GetParamAddress("a"))), "db28"});
  ASSERT_EQ(code.substr(20, loadA.size()), loadA);
  for (int i = 0; i < 1100; ++i) {
    ASSERT_EQ(code.substr(20 + loadA.size() + i * loadB.size(), loadB.size()), loadB) << i;
  }
  EXPECT_EQ(code.substr(2 * codeFixupAt, 10),
            Join({"b8", AddressHex(AddressOf(reinterpret_cast<const void*>(compiler.Entry)) +
                                   codeFixupAt + 5)}));

  SetParam(compiler, "a", 1);
  SetParam(compiler, "b", 0.5L);
  EXPECT_EQ(compiler.Run(), 553.5L);
}

struct RefusalCase {
  const char* description;
  void (*build)(TCompile& compiler);
  int error;
};

TEST(Link, RefusesToProduceCodeFromFixupsItCannotResolve) {
  const RefusalCase cases[] = {
      {"a fixup names no parameter",
       [](TCompile& compiler) {
         EmitPieces(compiler, kPrologue);
         EmitPieces(compiler, "@a @nope dec1 c3");
       },
       kErrParamName},
      {"the code is shorter than the prologue", [](TCompile&) {},
       kErrUnknown},
      // Retracting a load that is not the last thing emitted leaves addresses past the end.
      {"a retraction cut into a code address",
       [](TCompile& compiler) {
         compiler.Code.EmitPrologue();
         compiler.Code.EmitLoad(0);
         compiler.Code.EmitCodeAddress();
         compiler.Code.RetractLoad(false);
       },
       kErrUnknown},
      {"a retraction cut into a slot address",
       [](TCompile& compiler) {
         compiler.Code.EmitPrologue();
         EmitHex(compiler, "0000000000");
         compiler.Code.EmitSlotAddress(0);
         compiler.Code.EmitLoad(0);
         compiler.Code.RetractLoad(true);
       },
       kErrUnknown},
  };
  for (const RefusalCase& c : cases) {
    TCompile compiler;
    Assemble(compiler, "a", "@a");  // code from an earlier compile must not stay callable
    ASSERT_NE(compiler.Entry, nullptr) << c.description;
    compiler.SetText("", "a", false);
    c.build(compiler);
    EXPECT_FALSE(compiler.Link()) << c.description;
    EXPECT_EQ(compiler.ErrorCode, c.error) << c.description;
    EXPECT_EQ(compiler.Entry, nullptr) << c.description;
  }
}

}  // namespace
}  // namespace kestrum
