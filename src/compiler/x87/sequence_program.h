// An instruction sequence of the operation table decoded into a program: the text is read once,
// and emitting it walks a short list of items. Byte runs are copied as they stand; the other items
// produce bytes that depend on the compiler's state (a constant's slot, the integral level, the
// code position).
//
// A sequence is a string of items separated by blanks:
//   d9e8          bytes written as hex digit pairs
//   :again        binds the label "again" to the position of the next byte
//   7a>again      the bytes 7a and the 8-bit displacement from the byte after it to the label
//   0f82>>again   the bytes 0f 82 and the 32-bit displacement from the bytes after it
// Labels are the sequence's own; short numbered ones (":1", "75>1") mark plain forward and
// backward jumps, as local labels do in assembly.
//   [@Exp]        every item of the sequence of the operation with this canonical name
//   {3FFE8000000000000000}
//                 load of a new constant with this 80-bit pattern (sign-and-exponent word, then
//                 the significand): B8, its slot address, DB 28
//   <400BB171C7AB26A294B4>
//                 the slot address of a new constant with this pattern, as the four bytes of the
//                 instruction just emitted
//   S32, L32      store ST(0) into (and pop) / load from the integral frame slot at offset 32
//                 of level 0, moved by the level of the operation
//   !POP          pop the top of the operand stack into ST(0)
//   !SEED         the address of the random state, as four bytes
//   !VARIABLE     the slot address of the integral variable of the level, as four bytes
//   !LOOP         mov eax, the address of the next instruction (the head of an integral's loop)
//   !COUNTDOWN    sub dword [edx+countdown], the bytes of one pass of the loop
//   !PASTDEADLINE sub eax,[ecx+deadline]; sbb edx,[ecx+deadline+4]
//   !RESTARTCOUNT mov dword [edx+countdown], the bytes between two readings of the clock
//
// Decoding reads the sequence item by item. Hex pairs become bytes, and neighbouring byte runs
// join into one item. A reference decodes the named sequence in place, with labels of its own.
// Every item emits a fixed number of bytes, so a label's position is known while decoding: a
// jump's displacement is written into its byte run when the sequence that binds the label has been
// read. The decoder is constexpr, so that the build decodes every row once and a malformed
// sequence stops it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/front/compiler.h"
#include "compiler/x87/code_buffer.h"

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

// A frame access: two opcode bytes and the slot's 32-bit displacement.
inline constexpr int kFrameAccessLength = 2 + CodeBuffer::kAddressLength;

// sub dword [edx+countdown], imm32 and mov dword [edx+countdown], imm32.
inline constexpr HexBytes<2> kSubFromCountdown("81AA");
inline constexpr HexBytes<2> kStoreCountdown("C782");
// sub eax,[ecx+deadline] and sbb edx,[ecx+deadline+4].
inline constexpr HexBytes<2> kSubDeadlineLow("2B81");
inline constexpr HexBytes<2> kSbbDeadlineHigh("1B91");

// The directives by their spelling, with the bytes each emits.
struct DirectiveRow {
  std::string_view name;
  TCompile::SequenceItemKind kind;
  int length;
};
inline constexpr DirectiveRow kDirectiveRows[] = {
    {"!POP", TCompile::SequenceItemKind::kPopOperand, CodeBuffer::kPopLength},
    {"!SEED", TCompile::SequenceItemKind::kRandomSeed, CodeBuffer::kAddressLength},
    {"!VARIABLE", TCompile::SequenceItemKind::kIntegralVariable, CodeBuffer::kAddressLength},
    {"!LOOP", TCompile::SequenceItemKind::kLoopHead, CodeBuffer::kCodeAddressLength},
    {"!COUNTDOWN", TCompile::SequenceItemKind::kCountdown,
     LengthOf(kSubFromCountdown) + 2 * CodeBuffer::kAddressLength},
    {"!PASTDEADLINE", TCompile::SequenceItemKind::kPastDeadline,
     LengthOf(kSubDeadlineLow) + LengthOf(kSbbDeadlineHigh) + 2 * CodeBuffer::kAddressLength},
    {"!RESTARTCOUNT", TCompile::SequenceItemKind::kRestartCount,
     LengthOf(kStoreCountdown) + 2 * CodeBuffer::kAddressLength},
};

// The sequence text of the operation that a reference names ("@Exp"); throws
// std::invalid_argument for a name without a sequence.
using SequenceLookup = std::string_view (*)(std::string_view name);

class SequenceDecoder {
 public:
  using Kind = TCompile::SequenceItemKind;

  constexpr explicit SequenceDecoder(SequenceLookup lookup) : lookup_(lookup) {}

  constexpr TCompile::SequenceProgram Take() { return std::move(program_); }

  // Decodes one sequence text; its labels are its own.
  constexpr void Decode(std::string_view sequence) {
    std::vector<Label> labels;
    std::vector<Jump> jumps;
    while (!sequence.empty()) {
      const std::size_t blank = sequence.find(' ');
      const std::string_view item = sequence.substr(0, blank);
      sequence = blank == std::string_view::npos ? std::string_view() : sequence.substr(blank + 1);
      if (item.empty()) continue;
      switch (item.front()) {
        case '[':
          if (item.back() != ']') throw std::invalid_argument("unknown sequence");
          Decode(lookup_(item.substr(1, item.size() - 2)));
          break;
        case '{':
          AddPattern(Kind::kLoadConstant, item, '}', CodeBuffer::kLoadLength);
          break;
        case '<':
          AddPattern(Kind::kConstantAddress, item, '>', CodeBuffer::kAddressLength);
          break;
        case 'S':
          AddFrameAccess(Kind::kFrameStore, item);
          break;
        case 'L':
          AddFrameAccess(Kind::kFrameLoad, item);
          break;
        case '!':
          AddDirective(item);
          break;
        case ':':
          labels.push_back({item.substr(1), program_.length});
          break;
        default:
          if (const std::size_t arrow = item.find('>'); arrow != std::string_view::npos) {
            // "75>name": an 8-bit displacement; "E9>>name": a 32-bit one.
            const bool wide = item.substr(arrow).starts_with(">>");
            AddHex(item.substr(0, arrow));
            jumps.push_back({item.substr(arrow + (wide ? 2 : 1)), program_.pool.size(),
                             program_.length, wide ? 4 : 1});
            AddHex(wide ? "00000000" : "00");
          } else {
            AddHex(item);
          }
      }
    }
    for (const Jump& jump : jumps) ResolveJump(jump, labels);
  }

 private:
  struct Label {
    std::string_view name;
    int position;
  };
  // A displacement of `size` bytes at `poolIndex`, emitted at code position `position`.
  struct Jump {
    std::string_view label;
    std::size_t poolIndex;
    int position;
    int size;
  };

  static constexpr bool IsHex(std::string_view hex) {
    return hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), IsHexDigit);
  }

  constexpr void AddItem(Kind kind, std::uint16_t size, std::uint32_t operand, int length) {
    program_.items.push_back({kind, size, operand});
    program_.length += length;
  }

  // Appends the bytes to the byte run the program ends with, or starts one.
  constexpr void AddHex(std::string_view hex) {
    if (!IsHex(hex)) throw std::invalid_argument("bad hex in a sequence");
    const auto count = static_cast<std::uint16_t>(hex.size() / 2);
    if (program_.items.empty() || program_.items.back().kind != Kind::kBytes) {
      AddItem(Kind::kBytes, 0, static_cast<std::uint32_t>(program_.pool.size()), 0);
    }
    for (std::size_t i = 0; i < count; ++i) program_.pool.push_back(HexByte(hex, i));
    program_.items.back().size = static_cast<std::uint16_t>(program_.items.back().size + count);
    program_.length += count;
  }

  // "{3FFE8000000000000000}": the sign-and-exponent word, then the significand.
  constexpr void AddPattern(Kind kind, std::string_view item, char close, int length) {
    const std::string_view hex = item.substr(1, item.size() - 2);
    if (item.back() != close || hex.size() != 2 * kPatternLength || !IsHex(hex)) {
      throw std::invalid_argument("bad constant pattern");
    }
    const auto start = static_cast<std::uint32_t>(program_.pool.size());
    // Stored little-endian, as the value sits in memory.
    for (int i = kPatternLength - 1; i >= 0; --i) {
      program_.pool.push_back(HexByte(hex, static_cast<std::size_t>(i)));
    }
    AddItem(kind, 0, start, length);
  }

  // "S32": the slot at offset 32 of the frame of level 0.
  constexpr void AddFrameAccess(Kind kind, std::string_view item) {
    const std::string_view digits = item.substr(1);
    if (digits.empty()) throw std::invalid_argument("bad frame slot");
    std::uint32_t offset = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9' || offset > (UINT32_MAX - 9) / 10) {
        throw std::invalid_argument("bad frame slot");
      }
      offset = offset * 10 + static_cast<std::uint32_t>(c - '0');
    }
    AddItem(kind, 0, offset, kFrameAccessLength);
  }

  constexpr void AddDirective(std::string_view item) {
    for (const DirectiveRow& row : kDirectiveRows) {
      if (row.name == item) return AddItem(row.kind, 0, 0, row.length);
    }
    throw std::invalid_argument("unknown directive");
  }

  // The displacement counts from the byte after it, little-endian.
  constexpr void ResolveJump(const Jump& jump, const std::vector<Label>& labels) {
    const auto label = std::find_if(labels.begin(), labels.end(),
                                    [&](const Label& l) { return l.name == jump.label; });
    if (label == labels.end()) {
      throw std::invalid_argument("jump to a label the sequence does not bind");
    }
    const int displacement = label->position - (jump.position + jump.size);
    if (jump.size == 1 && (displacement < -128 || displacement > 127)) {
      throw std::invalid_argument("jump beyond 8 bits in a sequence");
    }
    const auto bits = static_cast<std::uint32_t>(displacement);
    for (int i = 0; i < jump.size; ++i) {
      program_.pool[jump.poolIndex + static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(bits >> (8 * i));
    }
  }

  SequenceLookup lookup_;
  TCompile::SequenceProgram program_;
};

// Decodes `sequence`; a malformed one (bad hex, bad constant pattern or frame slot, unknown
// reference or directive, jump to a label it does not bind or beyond 8 bits) throws
// std::invalid_argument.
constexpr TCompile::SequenceProgram DecodeSequence(std::string_view sequence,
                                                   SequenceLookup lookup) {
  SequenceDecoder decoder(lookup);
  decoder.Decode(sequence);
  return decoder.Take();
}

// The value of a constant item's pattern.
inline Extended PatternValue(const TCompile::SequenceProgram& program,
                             const TCompile::SequenceItem& item) {
  Extended value = 0;
  std::memcpy(&value, program.pool.data() + item.operand, kPatternLength);
  return value;
}

}  // namespace kestrum
