// The parameter table: the named parameters, the named constants and the numbered constants of
// one compilation, each an entry with a 16-byte value slot in low memory, where compiled code
// reads it through a 32-bit address. The table is the only writer of a slot before the caller
// gets its address; entries are known by their index from registration on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/front/growable_array.h"
#include "compiler/x87/low_memory.h"

namespace kestrum {

// The 80-bit x87 extended real; every parameter, constant and result is one.
using Extended = long double;

inline constexpr int kInitialValueArea = 1024;  // bytes of value slots after a reset
inline constexpr int kValueSlotSize = 16;

// One entry of the parameter table.
struct TParameterList {
  std::string Name;  // "&" and the upper-case name; empty for a numbered constant
  std::int32_t Offset = 0;  // of the value slot in the value area
  std::uint8_t IsConstant = 0;
};

// A named entry as lookups see it: the length of its name after the "&" and the first eight
// characters of that, packed into one integer, where most names already differ.
struct NamedEntry {
  std::uint64_t head = 0;
  std::uint32_t length = 0;
  std::int32_t index = -1;
};

class ParameterTable {
 public:
  // Empties the table and makes the value area its first size; each slot is written when its
  // entry is registered.
  void Clear();
  // Registers the names of a parameter list ("x, y"); false, with the table empty, when the list
  // is malformed, too long or names a numbered constant.
  bool ReadList(std::string_view text);

  // Registers `name` as "&" and its upper-case form; -1 when it is empty or already there.
  int Add(std::string_view name);
  // The entry of `name`, registered first when it has none.
  int SlotOf(std::string_view name);
  // Registers a numbered constant holding `value` and returns its entry.
  int AddConstant(Extended value);

  // The entry of a name: as stored, or without "&", in any case; a numbered constant by
  // "TCMSYS_CONST_" and its index. -1 when there is none.
  int IndexOf(std::string_view name) const;
  // The same, for an entry that is a constant.
  int IndexOfConstant(std::string_view name) const;

  int Count() const { return count_; }
  const TParameterList& operator[](int index) const { return entries_[index]; }
  // "&" and the upper-case name; a numbered constant's is "&TCMSYS_CONST_" and its index.
  std::string NameOf(int index) const;
  bool IsConstant(int index) const { return entries_[index].IsConstant == 1; }
  Extended Value(int index) const;
  std::uint8_t* ValueAddress(int index) const { return values_.Data() + entries_[index].Offset; }
  // The slot's address as compiled code reads it; valid until the next registration.
  std::uint32_t SlotAddress(int index) const {
    return values_.Address() + static_cast<std::uint32_t>(entries_[index].Offset);
  }

  // The memory of the value slots.
  const LowBlock& ValueArea() const { return values_; }

  // "TCMSYS_CONST_" and digits, in any case: the name of a numbered constant.
  static bool IsConstantName(std::string_view name);

 private:
  TParameterList& AppendEntry(std::uint8_t isConstant);
  int AppendNamed(std::string_view name);
  int IndexOfNamed(std::string_view name) const;
  int NumberedConstant(std::string_view name) const;

  GrowableArray<TParameterList> entries_;
  int count_ = 0;
  std::vector<NamedEntry> named_;  // the entries with a name, in registration order
  // Entry names to their index, for tables too long to scan: IndexOf adds the entries of named_
  // past indexed_ before it looks a name up there.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
      return std::hash<std::string_view>{}(name);
    }
  };
  mutable std::unordered_map<std::string, int, NameHash, std::equal_to<>> index_;
  mutable int indexed_ = 0;
  LowBlock values_;  // the value slots; its size is the area's current size
  int valuesUsed_ = 0;
};

}  // namespace kestrum
