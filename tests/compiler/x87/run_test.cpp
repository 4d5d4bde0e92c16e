#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "compiler/front/compiler.h"
#include "compiler/x87/fault.h"
#include "compiler/x87/hand_assembly.h"

namespace kestrum {
namespace {

constexpr std::uint16_t kEmptyTags = 0xFFFF;
constexpr std::uint16_t kExceptionFlags = 0x00FF;  // the six flags, stack fault and summary
// Invalid operation, division by zero, overflow, stack fault and summary.
constexpr std::uint16_t kFaultFlags = 0x00CD;

// A healthy function to run after a fault: a-b through the operand stack.
Extended RunHealthySubtraction() {
  TCompile compiler;
  Assemble(compiler, "a,b", "@a db3983c110 @b 83e910db29 dee1");
  SetParam(compiler, "a", 10.5L);
  SetParam(compiler, "b", 0.25L);
  return compiler.Run();
}

std::optional<FaultKind> FaultOf(TCompile& compiler) {
  try {
    compiler.Run();
  } catch (const FloatingPointFault& fault) {
    return fault.Kind();
  }
  return std::nullopt;
}

std::uint16_t X87StatusWord() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status));
  return status;
}

struct FaultCase {
  const char* description;
  const char* body;
  Extended a, b, c, d;
  FaultKind kind;
  const char* name;
};

TEST(Run, TurnsFaultsIntoExceptionsAndLeavesTheUnitClean) {
  const Extended big = LDBL_MAX;
  const FaultCase cases[] = {
      {"division by a zero parameter", "@a @b def9", 1, 0, 0, 0, FaultKind::kDivisionByZero,
       "division by zero"},
      {"square root of a negative parameter", "@a d9fa", -4, 0, 0, 0, FaultKind::kInvalidOperation,
       "invalid operation"},
      {"overflowing product", "@a @b dec9", big, big, 0, 0, FaultKind::kOverflow, "overflow"},
      {"zero divided by zero", "@a @b def9", 0, 0, 0, 0, FaultKind::kInvalidOperation,
       "invalid operation"},
      {"division by zero before overflow", "@a @a dec9 @c @b def9 dec1", big, 0, 1, 0,
       FaultKind::kDivisionByZero, "division by zero"},
      {"invalid operation before the others", "@a @a dec9 @c @b def9 dec1 @d d9fa dec1", big, 0, 1,
       -1, FaultKind::kInvalidOperation, "invalid operation"},
      // Stack faults: code that returns no value, and code that pushes a ninth register.
      {"no result in ST(0)", "", 0, 0, 0, 0, FaultKind::kInvalidOperation, "invalid operation"},
      {"nine values on the register stack", "@a @a @a @a @a @a @a @a @a", 1, 0, 0, 0,
       FaultKind::kInvalidOperation, "invalid operation"},
  };
  const std::uint16_t callerControl = X87ControlWord();
  for (const FaultCase& c : cases) {
    TCompile compiler;
    Assemble(compiler, "a,b,c,d", c.body);
    ASSERT_EQ(compiler.ErrorCode, 0) << c.description;
    SetParam(compiler, "a", c.a);
    SetParam(compiler, "b", c.b);
    SetParam(compiler, "c", c.c);
    SetParam(compiler, "d", c.d);
    try {
      compiler.Run();
      ADD_FAILURE() << c.description << ": no fault";
    } catch (const FloatingPointFault& fault) {
      EXPECT_EQ(fault.Kind(), c.kind) << c.description;
      EXPECT_STREQ(fault.what(), c.name) << c.description;
    }
    EXPECT_EQ(X87TagWord(), kEmptyTags) << c.description;
    EXPECT_EQ(X87StatusWord() & kExceptionFlags, 0) << c.description;
    EXPECT_EQ(X87ControlWord(), callerControl) << c.description;
    EXPECT_EQ(RunHealthySubtraction(), 10.25L) << c.description;
    EXPECT_EQ(X87TagWord(), kEmptyTags) << c.description;
  }
}

// Code that leaves a value below its result returns the result; the extra register is freed.
TEST(Run, FreesRegistersThatFaultyCodeLeavesBehind) {
  TCompile compiler;
  Assemble(compiler, "a,b", "@a @b @a");
  SetParam(compiler, "a", 2);
  SetParam(compiler, "b", 3);
  EXPECT_EQ(compiler.Run(), 2);
  EXPECT_EQ(X87TagWord(), kEmptyTags);
  EXPECT_EQ(RunHealthySubtraction(), 10.25L);
}

// The caller may keep any control word, also one that unmasks the faults: the code runs with
// 64-bit precision and masked faults, and the caller gets its own control word back with no
// exception pending that could trap at its next x87 instruction.
TEST(Run, RunsUnderItsOwnControlWordAndRestoresTheCallers) {
  const Extended onePlusTiny = 1.0L + std::ldexp(1.0L, -63);
  const std::uint16_t callerControls[] = {0x027F, 0x1332};
  const std::uint16_t platformControl = X87ControlWord();
  for (std::uint16_t callerControl : callerControls) {
    TCompile sum;
    Assemble(sum, "a,b", "@a @b dec1");
    SetParam(sum, "a", 1);
    SetParam(sum, "b", std::ldexp(1.0L, -63));
    TCompile division;
    Assemble(division, "a,b", "@a @b def9");
    SetParam(division, "a", 1);

    LoadX87ControlWord(callerControl);
    const std::uint16_t loadedControl = X87ControlWord();  // the reserved bit 6 reads as 1
    const Extended result = sum.Run();
    const std::uint16_t controlAfterRun = X87ControlWord();
    const std::optional<FaultKind> fault = FaultOf(division);
    const std::uint16_t controlAfterFault = X87ControlWord();
    LoadX87ControlWord(platformControl);

    EXPECT_EQ(result, onePlusTiny) << std::hex << callerControl;
    EXPECT_EQ(controlAfterRun, loadedControl) << std::hex << callerControl;
    EXPECT_EQ(fault, FaultKind::kDivisionByZero) << std::hex << callerControl;
    EXPECT_EQ(controlAfterFault, loadedControl) << std::hex << callerControl;
  }
}

TEST(Run, ReadsTheParameterSlotsAtEveryCall) {
  TCompile compiler;
  Assemble(compiler, "a,b", "@a @b def9");
  SetParam(compiler, "a", 1);
  SetParam(compiler, "b", 3);
  EXPECT_EQ(compiler.Run(), 1.0L / 3.0L);
  SetParam(compiler, "b", -8);
  EXPECT_EQ(compiler.Run(), -0.125L);
}

// Fault flags that the caller left set are cleared before the code runs, so they never show as a
// fault of the code, and the fault flags the code raises do not outlive the call. The precision
// flag of an inexact result may stay.
TEST(Run, StartsWithNoFaultFlagAndLeavesNone) {
  TCompile compiler;
  Assemble(compiler, "a,b", "@a @b def9");
  SetParam(compiler, "a", 1);
  SetParam(compiler, "b", 3);
  asm volatile("fldz\n\tfldz\n\tfdivp\n\tfstp %%st(0)" ::: "st");  // 0/0 raises invalid
  ASSERT_NE(X87StatusWord() & kExceptionFlags, 0);
  EXPECT_EQ(compiler.Run(), 1.0L / 3);  // inexact
  EXPECT_EQ(X87StatusWord() & kFaultFlags, 0);
  Assemble(compiler, "a,b", "@a @b def9");
  SetParam(compiler, "b", 0);
  EXPECT_THROW(compiler.Run(), FloatingPointFault);
  EXPECT_EQ(X87StatusWord() & kFaultFlags, 0);
}

TEST(Run, RefusesWithoutCompiledCode) {
  TCompile compiler;
  EXPECT_THROW(compiler.Run(), std::logic_error);
  compiler.SetText("", "a", false);
  EXPECT_THROW(compiler.Run(), std::logic_error);
}

}  // namespace
}  // namespace kestrum
