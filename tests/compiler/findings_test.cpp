// Faults that fuzzing and the differential test of folding found, one row each: the comment says
// what was wrong, the row what the compiler does now.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "compiler/support/compile_helpers.h"
#include "compiler/x87/fault.h"

namespace kestrum {
namespace {

struct Finding {
  const char* text;
  const char* params;
  Extended x;                     // the value of parameter x, when the text has one
  int error;                      // the error code of a text that must not compile, else 0
  bool compiled;                  // SetText's result
  std::optional<Extended> value;  // the result; none: the run faults
};

// The arc cosecant's value, from the library's inverse hyperbolic sine.
Extended ArcCscH(Extended x) { return std::asinh(1 / x); }

const Finding kFindings[] = {
    // A hand-written constant name became a parameter that the literal registered after it then
    // shared: "TCMSYS_CONST_1+5" gave 0.
    {"TCMSYS_CONST_1+5", "", 0, kErrIdentifier, false, std::nullopt},
    {"5+tcmsys_const_0", "", 0, kErrIdentifier, false, std::nullopt},
    // The same name in the parameter list took the literal's slot as well.
    {"5", "tcmsys_const_1", 0, kErrNone, false, std::nullopt},
    // From 2^63 on fptan pushes no 1.0, so "fstp st(0)" dropped the argument itself: a value
    // went missing, and an OR that never read it gave 1 instead of a fault.
    {"or(tan(x),2)", "x", 1e19L, kErrNone, true, std::nullopt},
    {"or(2,tg(x))", "x", -1e300L, kErrNone, true, std::nullopt},
    // arccsch computed ln(y + sqrt(y^2 + 1)) of y = 1/x directly: for a negative y the sum
    // cancelled, to a division by zero (ln 0) from about x = -1E-10 on and to hundreds of ulps
    // off the true value before.
    {"acsch(x)", "x", -1e-10L, kErrNone, true, ArcCscH(-1e-10L)},
    {"arccsch(x)", "x", -1e-20L, kErrNone, true, ArcCscH(-1e-20L)},
    {"arccsch(x)", "x", -0.0227602718149100603704L, kErrNone, true,
     ArcCscH(-0.0227602718149100603704L)},
};

TEST(Findings, StayFixed) {
  for (const Finding& finding : kFindings) {
    TCompile compiler;
    ASSERT_EQ(compiler.SetText(finding.text, finding.params, true), finding.compiled)
        << finding.text;
    EXPECT_EQ(compiler.GetError(), finding.error) << finding.text;
    if (!finding.compiled) continue;
    testing::SetParam(compiler, "x", finding.x);
    if (!finding.value) {
      EXPECT_THROW(compiler.Run(), FloatingPointFault) << finding.text;
      continue;
    }
    const Extended value = compiler.Run();
    EXPECT_NEAR(value, *finding.value, 8 * std::fabs(*finding.value) * 0x1p-64L) << finding.text;
  }
}

}  // namespace
}  // namespace kestrum
