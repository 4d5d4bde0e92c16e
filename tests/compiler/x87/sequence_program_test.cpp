#include "compiler/x87/sequence_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <string>

#include "compiler/front/compiler.h"

namespace kestrum {
namespace {

// The sequences that references in these tests may name.
struct NamedSequence {
  std::string_view name;
  std::string_view sequence;
};
constexpr NamedSequence kNamedSequences[] = {
    {"@One", "d9e8"},
    {"@Spin", ":top d9f8 7a>top"},
    {"@Nested", "[@One] d9ee"},
};

std::string_view NamedSequenceText(std::string_view name) {
  for (const NamedSequence& named : kNamedSequences) {
    if (named.name == name) return named.sequence;
  }
  throw std::invalid_argument("unknown sequence");
}

std::string CodeText(const TCompile& compiler) {
  std::string bytes;
  for (int i = 0; i < compiler.Code.Length(); ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", compiler.Code[i]);
    bytes += pair;
  }
  return bytes;
}

// Decodes the sequence and plays it into the empty code buffer of `compiler`.
void Play(TCompile& compiler, std::string_view sequence, int level = 0) {
  compiler.SetText("", "", false);
  compiler.PlaySequence(DecodeSequence(sequence, NamedSequenceText), level);
}

// The bytes a sequence plays into an empty code buffer, as upper-case hex pairs.
std::string Played(std::string_view sequence, int level = 0) {
  TCompile compiler;
  Play(compiler, sequence, level);
  return CodeText(compiler);
}

struct PlayCase {
  const char* sequence;
  const char* bytes;
};

// A jump's displacement counts from the byte after it to the label, backward or forward.
TEST(Sequences, JumpsReachTheirLabels) {
  const PlayCase cases[] = {
      {":again d9f8 9b dfe0 9e 7a>again ddd9", "D9 F8 9B DF E0 9E 7A F8 DD D9"},
      {"eb>skip d9e8 :skip c3", "EB 02 D9 E8 C3"},
      {"74>end 75>end d9e8 :end", "74 04 75 02 D9 E8"},
      {":here eb>here", "EB FE"},
      // Frame accesses (6 bytes) and a constant's address (4) lie between jump and label.
      {"eb>end S32 <3FFF8000000000000000> :end d9e8", "EB 0A DB BA 20 00 00 00 00 00 00 00 D9 E8"},
      // 32-bit displacements, little-endian, forward and backward.
      {"0f82>>end d9e8 :end", "0F 82 02 00 00 00 D9 E8"},
      {":top d9e8 e9>>top", "D9 E8 E9 F9 FF FF FF"},
  };
  for (const PlayCase& c : cases) EXPECT_EQ(Played(c.sequence), c.bytes) << c.sequence;
}

// A reference plays the named sequence in place; its labels are its own.
TEST(Sequences, ReferencesPlayTheNamedSequence) {
  const PlayCase cases[] = {
      {"d9ee [@One] dec1", "D9 EE D9 E8 DE C1"},
      {"[@Nested] [@One]", "D9 E8 D9 EE D9 E8"},
      {"[@Spin] :top eb>top [@Spin]", "D9 F8 7A FC EB FE D9 F8 7A FC"},
  };
  for (const PlayCase& c : cases) EXPECT_EQ(Played(c.sequence), c.bytes) << c.sequence;
}

// A frame slot moves by 128 bytes per integral level.
TEST(Sequences, FrameAccessesFollowTheLevel) {
  EXPECT_EQ(Played("S32 L48", 0), "DB BA 20 00 00 00 DB AA 30 00 00 00");
  EXPECT_EQ(Played("S32 L48", 3), "DB BA A0 01 00 00 DB AA B0 01 00 00");
}

// A constant item registers the pattern's value and a fixup at its address bytes.
TEST(Sequences, ConstantsBecomeSlotsWithFixups) {
  const struct {
    const char* sequence;
    const char* bytes;
    int fixupAt;
    Extended value;
  } cases[] = {
      {"d9e8 {3FFE8000000000000000}", "D9 E8 B8 00 00 00 00 DB 28", 3, 0.5L},
      {"BA <C000C000000000000000> db2a", "BA 00 00 00 00 DB 2A", 1, -3.0L},
      {"{3FFFC90FDAA22168C235}", "B8 00 00 00 00 DB 28", 1, std::numbers::pi_v<Extended> / 2},
  };
  for (const auto& c : cases) {
    TCompile compiler;
    Play(compiler, c.sequence);
    EXPECT_EQ(CodeText(compiler), c.bytes) << c.sequence;
    ASSERT_EQ(compiler.Code.ParamFixupCount(), 1) << c.sequence;
    EXPECT_EQ(compiler.Code.ParamFixupPosition(0), c.fixupAt) << c.sequence;
    EXPECT_EQ(compiler.Params.Value(compiler.Code.ParamFixupSlot(0)), c.value)
        << c.sequence;
  }
}

// Each directive emits the bytes that jumps over it are counted with.
TEST(Sequences, DirectivesEmitTheirLength) {
  const struct {
    const char* sequence;
    int length;
  } cases[] = {
      {"!POP", 5},        {"!SEED", 4},          {"!VARIABLE", 4},      {"!LOOP", 5},
      {"!COUNTDOWN", 10}, {"!PASTDEADLINE", 12}, {"!RESTARTCOUNT", 10},
  };
  for (const auto& c : cases) {
    TCompile compiler;
    Play(compiler, std::string("eb>end ") + c.sequence + " :end");
    ASSERT_EQ(compiler.Code.Length(), 2 + c.length) << c.sequence;
    EXPECT_EQ(compiler.Code[1], c.length) << c.sequence;
  }
}

TEST(Sequences, RefuseMalformedSequences) {
  // 130 bytes between a jump and its label are beyond an 8-bit displacement.
  const std::string far = "eb>far " + std::string(260, '9') + " :far";
  const std::string cases[] = {
      "75>nowhere",
      far,
      "d9e",   // odd count of hex digits
      "d9xx",  // not hex
      "[@Missing]",
      "[@One",
      "!NOPE",
      "S3x",
      "{3FFE80}",                // a pattern has 20 digits
      "<3FFE800000000000000G>",  // not hex
      "eb>top [@Spin]",          // the label belongs to the referenced sequence
  };
  for (const std::string& sequence : cases) {
    EXPECT_THROW(DecodeSequence(sequence, NamedSequenceText), std::invalid_argument) << sequence;
  }
}

}  // namespace
}  // namespace kestrum
