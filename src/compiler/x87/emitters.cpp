// Emission of an operation: its row's sequences are decoded once (sequence_program.h), then
// each emission brings the operands into the registers and plays the decoded items.
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>

#include "compiler/front/compiler.h"
#include "compiler/x87/code_bytes.h"
#include "compiler/x87/emitter_table.h"
#include "compiler/x87/sequence_program.h"

namespace kestrum {
namespace {

std::array<std::span<const EmitterRow>, 4> RowTables() {
  return {ArithmeticRows(), ElementaryRows(), PowerRows(), IntegralRows()};
}

// A reference "[@Name]" names an operation through the built-in function table.
std::string_view ReferencedSequence(std::string_view name) {
  if (const int function = FunctionTable::FindBuiltIn(name); function >= 0) {
    const Operation operation = FunctionTable::BuiltIns()[function].Emitter;
    for (auto rows : RowTables()) {
      for (const EmitterRow& row : rows) {
        if (row.operation == operation) return row.sequence;
      }
    }
  }
  throw std::invalid_argument("unknown sequence");
}

struct DecodedRow {
  Operands operands = Operands::kOne;
  TCompile::SequenceProgram sequence;
  TCompile::SequenceProgram popSequence;  // the same as `sequence` where the row has none
};

// Indexed by operation; empty where the operation has no row.
using DecodedRows =
    std::array<std::optional<DecodedRow>, static_cast<std::size_t>(Operation::kCount)>;

DecodedRows DecodeRows() {
  DecodedRows decoded;
  for (auto rows : RowTables()) {
    for (const EmitterRow& row : rows) {
      decoded[static_cast<std::size_t>(row.operation)] =
          DecodedRow{row.operands, DecodeSequence(row.sequence, ReferencedSequence),
                     DecodeSequence(row.popSequence != nullptr ? row.popSequence : row.sequence,
                                    ReferencedSequence)};
    }
  }
  return decoded;
}

// Decoded on first use, once per process, not at build time: the rows refer to each other by
// function name, which the function table resolves at run time, and they span three files.
const DecodedRows& Decoded() {
  static const DecodedRows rows = DecodeRows();
  return rows;
}

}  // namespace

void TCompile::PlaySequence(const SequenceProgram& program, int level) {
  const int start = Code.Length();
  for (const SequenceItem& item : program.items) {
    switch (item.kind) {
      case SequenceItemKind::kBytes:
        Code.Emit(program.pool.data() + item.operand, item.size);
        break;
      case SequenceItemKind::kLoadConstant:
        EmitLoadConstant(PatternValue(program, item));
        break;
      case SequenceItemKind::kConstantAddress:
        Code.EmitSlotAddress(Params.AddConstant(PatternValue(program, item)));
        break;
      case SequenceItemKind::kFrameStore:
      case SequenceItemKind::kFrameLoad:
        EmitFrameAccess(item.kind, static_cast<int>(item.operand), level);
        break;
      default:
        EmitDirective(item.kind, level);
    }
  }
  // The jumps were resolved from the items' lengths when the sequence was decoded.
  if (Code.Length() - start != program.length) {
    throw std::logic_error("a sequence emitted other than its decoded length");
  }
}

// Brings the operands into the x87 registers: the peephole keeps a right operand that was just
// loaded in the registers, otherwise the left operand comes back from the operand stack.
bool TCompile::FetchLeftOperand(bool keepOrder) {
  if (Peephole && Code.TryPeephole(keepOrder)) return true;
  Code.EmitPop();
  return false;
}

void TCompile::EmitOperation(Operation operation, int level) {
  const std::optional<DecodedRow>& row = Decoded()[static_cast<std::size_t>(operation)];
  if (!row) throw std::invalid_argument("operation without a sequence");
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
  PlaySequence(peephole ? row->sequence : row->popSequence, level);
}

}  // namespace kestrum
