#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "compiler/front/compiler.h"
#include "compiler/x87/code_bytes.h"
#include "compiler/x87/emitter_table.h"

namespace kestrum {
namespace {

using RowIndex = std::array<const EmitterRow*, static_cast<std::size_t>(Operation::kCount)>;

RowIndex BuildRowIndex() {
  RowIndex index{};
  for (auto rows : {ArithmeticRows(), ElementaryRows(), PowerRows(), IntegralRows()}) {
    for (const EmitterRow& row : rows) index[static_cast<std::size_t>(row.operation)] = &row;
  }
  return index;
}

const EmitterRow* FindRow(Operation operation) {
  static const RowIndex index = BuildRowIndex();
  return index[static_cast<std::size_t>(operation)];
}

// The Extended spelled by 20 hex digits: sign-and-exponent word, then the significand.
Extended PatternValue(std::string_view hex) {
  if (hex.size() != 20 || !std::all_of(hex.begin(), hex.end(), IsHexDigit)) {
    throw std::invalid_argument("bad constant pattern");
  }
  std::uint8_t bytes[16] = {};
  for (std::size_t i = 0; i < 10; ++i) bytes[9 - i] = HexByte(hex, i);
  Extended value = 0;
  std::memcpy(&value, bytes, 10);
  return value;
}

// The labels of one sequence: ":name" binds a label to the position it stands at, and an item
// "75>name" emits the opcode 75 with the 8-bit displacement to that label, backward or forward.
// The displacements are written once the whole sequence has been emitted.
class SequenceLabels {
 public:
  void Bind(std::string_view name, int position) {
    if (boundCount_ == kMaxLabels) throw std::invalid_argument("too many labels in a sequence");
    bound_[boundCount_++] = {name, position};
  }
  // `position` is the displacement byte's; the jump counts from the byte after it.
  void Use(std::string_view name, int position) {
    if (useCount_ == kMaxLabels) throw std::invalid_argument("too many jumps in a sequence");
    uses_[useCount_++] = {name, position};
  }
  void Resolve(GrowableArray<std::uint8_t>& code) const {
    for (int u = 0; u < useCount_; ++u) {
      const int target = Find(uses_[u].name);
      const int displacement = target - (uses_[u].position + 1);
      if (displacement < -128 || displacement > 127) {
        throw std::invalid_argument("jump beyond 8 bits in a sequence");
      }
      code[uses_[u].position] = static_cast<std::uint8_t>(displacement);
    }
  }

 private:
  struct Label {
    std::string_view name;
    int position = 0;
  };
  static constexpr int kMaxLabels = 4;

  int Find(std::string_view name) const {
    for (int b = 0; b < boundCount_; ++b) {
      if (bound_[b].name == name) return bound_[b].position;
    }
    throw std::invalid_argument("jump to a label the sequence does not bind");
  }

  std::array<Label, kMaxLabels> bound_{};
  std::array<Label, kMaxLabels> uses_{};
  int boundCount_ = 0;
  int useCount_ = 0;
};

}  // namespace

void TCompile::PlaySequence(std::string_view sequence, int level) {
  SequenceLabels labels;
  while (!sequence.empty()) {
    const std::size_t blank = sequence.find(' ');
    const std::string_view item = sequence.substr(0, blank);
    sequence = blank == std::string_view::npos ? std::string_view() : sequence.substr(blank + 1);
    if (item.empty()) continue;
    switch (item.front()) {
      case '[': {
        const int function = IndexOfFunction(item.substr(1, item.size() - 2));
        if (function < 0) throw std::invalid_argument("unknown sequence");
        const EmitterRow* row = FindRow(Functions[function].Emitter);
        if (row == nullptr) throw std::invalid_argument("unknown sequence");
        PlaySequence(row->sequence, level);
        break;
      }
      case '{':
        EmitLoadConstant(PatternValue(item.substr(1, item.size() - 2)));
        break;
      case '<':
        AddParamFixup(AddConstant(PatternValue(item.substr(1, item.size() - 2))));
        EmitHex("00000000");
        break;
      case 'S':
      case 'L':
        EmitFrameAccess(item, level);
        break;
      case '!':
        EmitDirective(item, level);
        break;
      case ':':
        labels.Bind(item.substr(1), CodeLength);
        break;
      default:
        if (const std::size_t arrow = item.find('>'); arrow != std::string_view::npos) {
          EmitHex(item.substr(0, arrow));
          labels.Use(item.substr(arrow + 1), CodeLength);
          EmitByte(0);
        } else {
          EmitHex(item);
        }
    }
  }
  labels.Resolve(CodeBuffer);
}

// Brings the operands into the x87 registers: the peephole keeps a right operand that was just
// loaded in the registers, otherwise the left operand comes back from the operand stack.
bool TCompile::FetchLeftOperand(bool keepOrder) {
  if (TryPeephole(keepOrder)) return true;
  EmitPopOperand();
  return false;
}

void TCompile::EmitOperation(Operation operation, int level) {
  const EmitterRow* row = FindRow(operation);
  if (row == nullptr) throw std::invalid_argument("operation without a sequence");
  bool peephole = false;
  switch (row->operands) {
    case Operands::kOne:
      break;
    case Operands::kTwo:
      peephole = FetchLeftOperand(false);
      break;
    case Operands::kTwoInOrder:
      peephole = FetchLeftOperand(true);
      break;
    case Operands::kThreeInOrder:
      FetchLeftOperand(true);
      FetchLeftOperand(true);
      break;
  }
  PlaySequence(peephole || row->popSequence == nullptr ? row->sequence : row->popSequence, level);
}

}  // namespace kestrum
