// The function table of a compiler object: kMaxFunctions entries in registration order. Every
// object starts out on one immutable table of the built-in entries, built once per process, so
// that constructing an object copies no names; an object that registers an entry of its own
// first takes a private copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "compiler/front/operation.h"

namespace kestrum {

inline constexpr int kMaxFunctions = 128;

// One entry of the function table.
struct TFunctionList {
  std::string Name;  // upper case, with a leading "@"
  Operation Emitter = Operation::kNone;
  std::uint8_t ArgCount = 0;
};

class FunctionTable {
 public:
  // The built-in entries, then empty ones up to kMaxFunctions.
  FunctionTable() : entries_(BuiltIns()) {}

  const TFunctionList& operator[](int index) const { return entries_[index]; }

  // Back to the shared built-in entries; returns their count.
  int UseBuiltIns();
  // Writes entry `index`, copying the shared entries first if this table still uses them.
  void Store(int index, TFunctionList entry);

  // The index of the first entry among the first `count` whose name equals `key` (a lookup key:
  // upper case, "@" in front), or -1.
  int Find(std::string_view key, int count) const;

  // The built-in entries: all kMaxFunctions of them, empty after the registered ones.
  static const TFunctionList* BuiltIns();
  static int BuiltInCount();
  // The first built-in entry whose name is the lookup key of `name` (upper case, "@" in front,
  // an integral operator by its base name), or -1, through an index built with them.
  static int FindBuiltIn(std::string_view name);
  // Whether the entries are still the shared built-in ones.
  bool UsesBuiltIns() const { return !own_; }

 private:
  const TFunctionList* entries_;
  std::unique_ptr<TFunctionList[]> own_;  // set once the object registers an entry of its own
};

}  // namespace kestrum
