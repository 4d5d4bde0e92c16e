// A sequence of the emitter tables decoded into a program: the text is read once, and emitting it
// walks a short list of items. Byte runs are copied as they stand; the other items produce bytes
// that depend on the compiler's state (a constant's slot, the integral level, the code position).
//
// Decoding reads the sequence item by item (emitter_table.h gives the spelling). Hex pairs
// become bytes, and neighbouring byte runs join into one item. A reference "[@Name]" decodes the
// named operation's sequence in place, with labels of its own. Every item emits a fixed number of
// bytes, so a label's position is known while decoding: a jump's 8-bit displacement is written
// into its byte run when the sequence that binds the label has been read.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "compiler/front/compiler.h"

namespace kestrum {

enum class TCompile::SequenceItemKind : std::uint8_t {
  kBytes,            // `size` bytes from `operand` in the program's byte pool
  kLoadConstant,     // load of a new constant: its 80-bit pattern is 10 bytes from `operand`
  kConstantAddress,  // slot address of a new constant, pattern as for kLoadConstant
  kFrameStore,       // fstp tbyte into the integral frame slot `operand` of level 0, moved by level
  kFrameLoad,        // fld tbyte from that slot
  // The directives: bytes that depend on the compiler's state.
  kPopOperand,
  kRandomSeed,
  kIntegralVariable,
  kLoopHead,
  kCountdown,
  kPastDeadline,
  kRestartCount,
};

struct TCompile::SequenceItem {
  SequenceItemKind kind;
  std::uint16_t size;     // kBytes: bytes in the run
  std::uint32_t operand;  // see SequenceItemKind
};

struct TCompile::SequenceProgram {
  std::vector<SequenceItem> items;
  std::vector<std::uint8_t> pool;  // byte runs and constant patterns
  int length = 0;                  // bytes of code the program emits
};

inline constexpr int kPatternLength = 10;

// The sequence text of the operation that a reference names ("@Exp"); throws
// std::invalid_argument for a name without a sequence.
using SequenceLookup = std::string_view (*)(std::string_view name);

// Decodes `sequence`; a malformed one (bad hex, bad constant pattern or frame slot, unknown
// reference or directive, jump to a label it does not bind or beyond 8 bits) throws
// std::invalid_argument.
TCompile::SequenceProgram DecodeSequence(std::string_view sequence, SequenceLookup lookup);

// The value of a constant item's pattern.
Extended PatternValue(const TCompile::SequenceProgram& program, const TCompile::SequenceItem& item);

}  // namespace kestrum
