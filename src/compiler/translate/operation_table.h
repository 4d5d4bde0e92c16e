// Everything the compiler knows of an operation, in one row: its canonical name and argument
// count (the function table registers the name, then its aliases), the precedence group of its
// names, how it changes the count of run-time values, its constant fold, and the operand
// arrangement and instruction sequences that emit it.
//
// The rows are spread over three files by the kind of operation, because the sequences are long;
// this header joins them into one array indexed by operation and checks at build time that every
// operation has exactly one row. The sequences are spelled as sequence_program.h describes.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "compiler/front/operation.h"
#include "compiler/translate/fold_math.h"
#include "compiler/translate/operator_groups.h"

namespace kestrum {

enum class Operands : std::uint8_t {
  kOne,          // works on ST(0)
  kTwo,          // left and right may arrive swapped; the sequences differ by path
  kTwoInOrder,   // left in ST(0), right in ST(1) on both paths
  kThreeInOrder  // two operands taken in order twice: ST(0), ST(1), ST(2) hold the three values
};

// How many run-time values an operation needs and how it changes their count.
struct ValueEffect {
  int needs = 0;
  int change = 0;
};
inline constexpr ValueEffect kOneToOne{1, 0};
inline constexpr ValueEffect kTwoToOne{2, -1};
inline constexpr ValueEffect kTwoStay{2, 0};  // both operands stay where they are
inline constexpr ValueEffect kThreeToOne{3, -2};

enum class FoldKind : std::uint8_t { kNever, kOneOperand, kTwoOperand };

// What a constant operand folds to: one-operand folds read c and ignore p.
struct FoldRule {
  FoldKind kind = FoldKind::kNever;
  FoldFunction compute = nullptr;
};
constexpr FoldRule FoldOfOne(FoldFunction compute) { return {FoldKind::kOneOperand, compute}; }
constexpr FoldRule FoldOfTwo(FoldFunction compute) { return {FoldKind::kTwoOperand, compute}; }
inline constexpr FoldRule kNeverFolded{};

struct OperationRow {
  Operation operation = Operation::kNone;
  const char* name = "";  // canonical name, "@" in front; references in sequences use it
  std::uint8_t arity = 0;
  TokenGroup group = TokenGroup::kOpening;
  ValueEffect effect;
  Operands operands = Operands::kOne;
  const char* sequence = nullptr;     // the sequence, or the one after a peephole rewrite
  const char* popSequence = nullptr;  // after popping the left operand; nullptr: `sequence`
  FoldRule fold;
};

// The names the rows are written with.
namespace operation_rows {
using Op = Operation;
using enum TokenGroup;
using enum Operands;
}  // namespace operation_rows

}  // namespace kestrum

// The rows need the row type above.
#include "compiler/translate/operation_rows_arithmetic.h"
#include "compiler/translate/operation_rows_elementary.h"
#include "compiler/translate/operation_rows_power.h"

namespace kestrum {

inline constexpr std::size_t kOperationCount = static_cast<std::size_t>(Operation::kCount);

inline constexpr std::array<std::span<const OperationRow>, 3> kOperationRowParts = {
    operation_rows::kArithmeticRows, operation_rows::kElementaryRows, operation_rows::kPowerRows};

constexpr bool EveryOperationHasOneRow() {
  std::array<int, kOperationCount> rowsOf{};
  for (const auto part : kOperationRowParts) {
    for (const OperationRow& row : part) ++rowsOf[static_cast<std::size_t>(row.operation)];
  }
  if (rowsOf[static_cast<std::size_t>(Operation::kNone)] != 0) return false;
  for (std::size_t i = 1; i < kOperationCount; ++i) {
    if (rowsOf[i] != 1) return false;
  }
  return true;
}
static_assert(EveryOperationHasOneRow(), "every operation but kNone needs exactly one row");

// The rows by operation; kNone's is the default row: no name, no sequence, never folded.
constexpr std::array<OperationRow, kOperationCount> IndexOperationRows() {
  std::array<OperationRow, kOperationCount> rows{};
  for (const auto part : kOperationRowParts) {
    for (const OperationRow& row : part) rows[static_cast<std::size_t>(row.operation)] = row;
  }
  return rows;
}
inline constexpr std::array<OperationRow, kOperationCount> kOperationRows = IndexOperationRows();

constexpr const OperationRow& RowOf(Operation operation) {
  return kOperationRows[static_cast<std::size_t>(operation)];
}

// The operation whose canonical name is `name` exactly, or kNone.
constexpr Operation OperationNamed(std::string_view name) {
  for (const OperationRow& row : kOperationRows) {
    if (row.operation != Operation::kNone && row.name == name) return row.operation;
  }
  return Operation::kNone;
}

}  // namespace kestrum
