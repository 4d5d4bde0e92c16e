// Decoding of a sequence text into a program (the algorithm is in sequence_program.h).
#include "compiler/x87/sequence_program.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "compiler/x87/code_bytes.h"
#include "compiler/x87/emitter_table.h"

namespace kestrum {
namespace {

using Kind = TCompile::SequenceItemKind;

// An odd digit count is rejected, so each pair becomes exactly one byte.
bool IsHex(std::string_view hex) {
  return hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), IsHexDigit);
}

// One decoder collects every item into program_ across nested Decode calls, so a referenced
// sequence's bytes land in place and program_.length is always the running code position that
// labels and jumps record.
class SequenceDecoder {
 public:
  explicit SequenceDecoder(SequenceLookup lookup) : lookup_(lookup) {}

  // Moves the program out, so it is called once, after Decode.
  TCompile::SequenceProgram Take() { return std::move(program_); }

  // Decodes one sequence text; its labels are its own.
  void Decode(std::string_view sequence) {
    // Both lists belong to this call, so a referenced sequence neither sees nor binds the caller's
    // labels, and short names such as "1" can recur in different sequences.
    std::vector<Label> labels;
    std::vector<Jump> jumps;
    while (!sequence.empty()) {
      const std::size_t blank = sequence.find(' ');
      const std::string_view item = sequence.substr(0, blank);
      // Without a blank, substr takes the rest and the text becomes empty, ending the loop;
      // doubled blanks yield empty items, skipped below.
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
          // The label takes the length before the next item, i.e. the offset of its first byte;
          // with duplicate names the jump resolves to the first one bound.
          labels.push_back({item.substr(1), program_.length});
          break;
        default:
          if (const std::size_t arrow = item.find('>'); arrow != std::string_view::npos) {
            // "75>name": an 8-bit displacement; "E9>>name": a 32-bit one.
            const bool wide = item.substr(arrow).starts_with(">>");
            // "75>1" at code position 4: AddHex writes 75, the jump records the pool index of the
            // placeholder that follows, position 5 and size 1, and a 00 placeholder is appended to
            // the same run for ResolveJump to patch.
            AddHex(item.substr(0, arrow));
            jumps.push_back({item.substr(arrow + (wide ? 2 : 1)), program_.pool.size(),
                             program_.length, wide ? 4 : 1});
            AddHex(wide ? "00000000" : "00");
          } else {
            AddHex(item);
          }
      }
    }
    // Resolving after the whole text lets forward jumps find labels bound later.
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

  // `length` counts code bytes the item emits, which for constants and directives differs from any
  // pool bytes it uses.
  void AddItem(Kind kind, std::uint16_t size, std::uint32_t operand, int length) {
    program_.items.push_back({kind, size, operand});
    program_.length += length;
  }

  // Appends the bytes to the byte run the program ends with, or starts one.
  void AddHex(std::string_view hex) {
    if (!IsHex(hex)) throw std::invalid_argument("bad hex in a sequence");
    const auto count = static_cast<std::uint16_t>(hex.size() / 2);
    // A run starts with size 0 and its first pool offset; later hex items extend it. That works
    // because pattern items are the only other pool writers, and each is an item that ends the
    // run.
    if (program_.items.empty() || program_.items.back().kind != Kind::kBytes) {
      AddItem(Kind::kBytes, 0, static_cast<std::uint32_t>(program_.pool.size()), 0);
    }
    for (std::size_t i = 0; i < count; ++i) program_.pool.push_back(HexByte(hex, i));
    program_.items.back().size = static_cast<std::uint16_t>(program_.items.back().size + count);
    program_.length += count;
  }

  // "{3FFE8000000000000000}": the sign-and-exponent word, then the significand.
  void AddPattern(Kind kind, std::string_view item, char close, int length) {
    const std::string_view hex = item.substr(1, item.size() - 2);
    // Exactly 20 hex digits between the delimiters are accepted.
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
  void AddFrameAccess(Kind kind, std::string_view item) {
    std::uint32_t offset = 0;
    const char* end = item.data() + item.size();
    // Every character after the letter must be a digit: "S", "S3x" and values too large for 32
    // bits make from_chars fail or stop early, and all of these throw.
    const auto [stop, error] = std::from_chars(item.data() + 1, end, offset);
    if (error != std::errc() || stop != end) throw std::invalid_argument("bad frame slot");
    AddItem(kind, 0, offset, kFrameAccessLength);
  }

  void AddDirective(std::string_view item) {
    for (const DirectiveRow& row : DirectiveRows()) {
      // The match is on the whole item, "!" included.
      if (row.name == item) return AddItem(row.kind, 0, 0, row.length);
    }
    throw std::invalid_argument("unknown directive");
  }

  // The displacement counts from the byte after it, little-endian.
  void ResolveJump(const Jump& jump, const std::vector<Label>& labels) {
    const auto label = std::find_if(labels.begin(), labels.end(),
                                    [&](const Label& l) { return l.name == jump.label; });
    if (label == labels.end()) {
      throw std::invalid_argument("jump to a label the sequence does not bind");
    }
    // A jump at position 5 of size 1 counts from 6; a label at 2 gives -4, stored as FC.
    const int displacement = label->position - (jump.position + jump.size);
    if (jump.size == 1 && (displacement < -128 || displacement > 127)) {
      throw std::invalid_argument("jump beyond 8 bits in a sequence");
    }
    // The unsigned cast keeps the two's-complement bits, so shifting out bytes writes negative
    // displacements little-endian.
    const auto bits = static_cast<std::uint32_t>(displacement);
    for (int i = 0; i < jump.size; ++i) {
      program_.pool[jump.poolIndex + static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(bits >> (8 * i));
    }
  }

  SequenceLookup lookup_;
  TCompile::SequenceProgram program_;
};

}  // namespace

TCompile::SequenceProgram DecodeSequence(std::string_view sequence, SequenceLookup lookup) {
  SequenceDecoder decoder(lookup);
  decoder.Decode(sequence);
  return decoder.Take();
}

Extended PatternValue(const TCompile::SequenceProgram& program,
                      const TCompile::SequenceItem& item) {
  Extended value = 0;
  // Copies the ten pattern bytes into the start of the value.
  std::memcpy(&value, program.pool.data() + item.operand, kPatternLength);
  return value;
}

}  // namespace kestrum
