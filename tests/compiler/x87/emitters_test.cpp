#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "compiler/front/compiler.h"

namespace kestrum {
namespace {

// The bytes a sequence plays into an empty code buffer, as upper-case hex pairs.
std::string Played(std::string_view sequence) {
  TCompile compiler;
  compiler.SetText("", "", false);
  compiler.PlaySequence(sequence, 0);
  std::string bytes;
  for (int i = 0; i < compiler.CodeLength; ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", compiler.CodeBuffer[i]);
    bytes += pair;
  }
  return bytes;
}

// A jump's displacement counts from the byte after it to the label, backward or forward.
TEST(Sequences, JumpsReachTheirLabels) {
  const struct {
    const char* sequence;
    const char* bytes;
  } cases[] = {
      {":again d9f8 9b dfe0 9e 7a>again ddd9", "D9 F8 9B DF E0 9E 7A F8 DD D9"},
      {"eb>skip d9e8 :skip c3", "EB 02 D9 E8 C3"},
      {"74>end 75>end d9e8 :end", "74 04 75 02 D9 E8"},
      {":here eb>here", "EB FE"},
  };
  for (const auto& c : cases) EXPECT_EQ(Played(c.sequence), c.bytes) << c.sequence;
}

TEST(Sequences, RefuseJumpsThatCannotBeResolved) {
  // 130 bytes between a jump and its label are beyond an 8-bit displacement.
  const std::string far = "eb>far " + std::string(260, '9') + " :far";
  for (const std::string& sequence : {std::string("75>nowhere"), far}) {
    EXPECT_THROW(Played(sequence), std::invalid_argument) << sequence;
  }
}

}  // namespace
}  // namespace kestrum
