#include <algorithm>
#include <array>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"
#include "compiler/translate/operation_table.h"

namespace kestrum {
namespace {

struct FunctionRow {
  const char* name;
  Operation operation;
};

using enum Operation;

// Extra names of an operation, registered right after its canonical name.
constexpr FunctionRow kAliases[] = {
    {"@tg", kTan},          {"@Arctg", kArcTan},    {"@Arctg2", kArcTan2}, {"@Log10", kLog},
    {"@Int", kFloor},       {"@Cot", kCtg},         {"@tgH", kTanH},       {"@ArctgH", kArcTanH},
    {"@CotH", kCtgH},       {"@ArcCot", kArcCtg},   {"@ASecH", kArcSecH},  {"@ACscH", kArcCscH},
    {"@ACotH", kArcCotH},   {"@Rand", kRnd},        {"@Random", kRnd},
};

// Every name the expression language treats as an operation, in registration order: the
// operations in their order, each by its canonical name and then its aliases.
constexpr std::array<FunctionRow, kOperationCount - 1 + std::size(kAliases)> RegistrationOrder() {
  std::array<FunctionRow, kOperationCount - 1 + std::size(kAliases)> rows{};
  std::size_t count = 0;
  for (std::size_t i = 1; i < kOperationCount; ++i) {
    const auto operation = static_cast<Operation>(i);
    rows[count++] = {RowOf(operation).name, operation};
    for (const FunctionRow& alias : kAliases) {
      if (alias.operation == operation) rows[count++] = alias;
    }
  }
  return rows;
}
constexpr auto kFunctionRows = RegistrationOrder();
static_assert(kFunctionRows.size() == 86);

constexpr std::string_view kIntegralPrefix = "TCMSYS_FF_";

static_assert(kFunctionRows.size() <= kMaxFunctions);

// The built-in names as lookup keys (upper case, "@" in front) with an open-addressing index
// over them, made at compile time: a lookup reads only constant data.
constexpr std::size_t kIndexSlots = 256;
static_assert(kIndexSlots >= 2 * kFunctionRows.size());

constexpr std::size_t NameLength(const char* name) { return std::char_traits<char>::length(name); }

constexpr std::size_t kLongestName = [] {
  std::size_t longest = 0;
  for (const FunctionRow& row : kFunctionRows) longest = std::max(longest, NameLength(row.name));
  return longest;
}();

constexpr std::size_t kShortestName = [] {
  std::size_t shortest = kLongestName;
  for (const FunctionRow& row : kFunctionRows) shortest = std::min(shortest, NameLength(row.name));
  return shortest;
}();

// The key's length and three of its characters, which spread the built-in names. `at(i)` reads
// character i of a key of `size` characters, so a caller can hash a name before it is a key.
template <typename CharAt>
constexpr std::size_t HashKey(std::size_t size, CharAt at) {
  if (size < 2) return size;
  const auto code = [&](std::size_t i) {
    return static_cast<std::size_t>(static_cast<unsigned char>(at(i)));
  };
  return (size * 131 + code(1) * 31 + code(size - 1) * 7 + code(size / 2)) & (kIndexSlots - 1);
}

struct BuiltInIndex {
  char keys[kFunctionRows.size()][kLongestName] = {};
  std::uint8_t lengths[kFunctionRows.size()] = {};
  std::int8_t slots[kIndexSlots] = {};  // entry number + 1; 0 for a free slot; a name's first entry

  constexpr bool SameKey(std::size_t a, std::size_t b) const {
    if (lengths[a] != lengths[b]) return false;
    for (std::size_t i = 0; i < lengths[a]; ++i) {
      if (keys[a][i] != keys[b][i]) return false;
    }
    return true;
  }
};

constexpr BuiltInIndex MakeBuiltInIndex() {
  BuiltInIndex index;
  for (std::size_t i = 0; i < kFunctionRows.size(); ++i) {
    const char* name = kFunctionRows[i].name;
    index.lengths[i] = static_cast<std::uint8_t>(NameLength(name));
    for (std::size_t c = 0; c < index.lengths[i]; ++c) index.keys[i][c] = UpperChar(name[c]);
    const char* key = index.keys[i];
    std::size_t slot = HashKey(index.lengths[i], [key](std::size_t c) { return key[c]; });
    while (index.slots[slot] != 0 &&
           !index.SameKey(static_cast<std::size_t>(index.slots[slot] - 1), i)) {
      slot = (slot + 1) & (kIndexSlots - 1);
    }
    if (index.slots[slot] == 0) index.slots[slot] = static_cast<std::int8_t>(i + 1);
  }
  return index;
}

constexpr BuiltInIndex kBuiltInIndex = MakeBuiltInIndex();

struct BuiltInTable {
  TFunctionList entries[kMaxFunctions];

  // Out of line, so that the calls after the first one check the guard and return.
  [[gnu::noinline]] BuiltInTable() {
    for (std::size_t i = 0; i < kFunctionRows.size(); ++i) {
      const FunctionRow& row = kFunctionRows[i];
      entries[i] = TFunctionList{UpperCase(row.name), row.operation, RowOf(row.operation).arity};
    }
  }
};

// Made on first use; the entries hold their names as std::string, so they cannot be constant.
const BuiltInTable& SharedTable() {
  static const BuiltInTable table;
  return table;
}

// The longest built-in name has 18 characters: a longer key can match only an entry that an
// object registered itself, and is built on the heap.
constexpr std::size_t kShortKey = 32;

// The lookup key of a function name: upper case, "@" in front, and an integral operator by its
// base name. Written to `shortKey` when it fits, otherwise to `longKey`.
std::string_view FunctionKey(std::string_view name, char (&shortKey)[kShortKey],
                             std::string& longKey) {
  const bool prefixed = name[0] == '@';
  const std::size_t length = name.size() + (prefixed ? 0 : 1);
  char* text = shortKey;
  if (length > kShortKey) {
    longKey.resize(length);
    text = longKey.data();
  }
  std::size_t out = 0;
  if (!prefixed) text[out++] = '@';
  for (const char c : name) text[out++] = UpperChar(c);
  const std::string_view key(text, length);
  if (length > kIntegralPrefix.size() && TCompile::IsIntegralName(key)) return key.substr(0, 12);
  return key;
}

}  // namespace

const TFunctionList* FunctionTable::BuiltIns() { return SharedTable().entries; }

int FunctionTable::BuiltInCount() { return static_cast<int>(kFunctionRows.size()); }

int FunctionTable::FindBuiltIn(std::string_view name) {
  if (name.empty()) return -1;
  // The key is "@" and `body` upper-cased, an integral operator's body cut to its base name.
  std::string_view body = name[0] == '@' ? name.substr(1) : name;
  if (body.size() >= kIntegralPrefix.size() &&
      EqualsIgnoringCase(body.substr(0, kIntegralPrefix.size()), kIntegralPrefix)) {
    body = body.substr(0, kIntegralPrefix.size() + 1);
  }
  const std::size_t size = body.size() + 1;
  if (size < kShortestName || size > kLongestName) return -1;
  const auto keyAt = [body](std::size_t i) { return i == 0 ? '@' : UpperChar(body[i - 1]); };
  for (std::size_t slot = HashKey(size, keyAt);; slot = (slot + 1) & (kIndexSlots - 1)) {
    const int entry = kBuiltInIndex.slots[slot] - 1;
    if (entry < 0) return -1;
    if (kBuiltInIndex.lengths[entry] != size) continue;
    const char* key = kBuiltInIndex.keys[entry] + 1;
    std::size_t i = 0;
    while (i < body.size() && key[i] == UpperChar(body[i])) ++i;
    if (i == body.size()) return entry;
  }
}

int FunctionTable::UseBuiltIns() {
  own_.reset();
  entries_ = BuiltIns();
  return BuiltInCount();
}

void FunctionTable::Store(int index, TFunctionList entry) {
  if (!own_) {
    own_ = std::make_unique<TFunctionList[]>(kMaxFunctions);
    std::copy(entries_, entries_ + kMaxFunctions, own_.get());
    entries_ = own_.get();
  }
  own_[index] = std::move(entry);
}

int FunctionTable::Find(std::string_view key, int count) const {
  for (int i = 0; i < count; ++i) {
    if (entries_[i].Name == key) return i;
  }
  return -1;
}

void TCompile::InitFunctions() { FunctionCount = Functions.UseBuiltIns(); }

void TCompile::AddFunction(std::string_view name, Operation emitter, std::uint8_t argCount) {
  Functions.Store(FunctionCount, TFunctionList{UpperCase(name), emitter, argCount});
  ++FunctionCount;
}

int TCompile::IndexOfFunction(std::string_view name) const {
  if (name.empty()) return -1;
  if (Functions.UsesBuiltIns()) {
    const int entry = FunctionTable::FindBuiltIn(name);
    return entry < FunctionCount ? entry : -1;
  }
  char shortKey[kShortKey];
  std::string longKey;
  return Functions.Find(FunctionKey(name, shortKey, longKey), FunctionCount);
}

bool TCompile::IsFunction(std::string_view name) const { return IndexOfFunction(name) >= 0; }

bool TCompile::IsIntegralName(std::string_view name) {
  if (name.size() <= kIntegralPrefix.size()) return false;
  if (EqualsIgnoringCase(name.substr(0, kIntegralPrefix.size()), kIntegralPrefix)) return true;
  return name[0] == '@' &&
         EqualsIgnoringCase(name.substr(1, kIntegralPrefix.size()), kIntegralPrefix);
}

std::string TCompile::IntegralBaseName(std::string_view name) {
  if (!name.empty() && name[0] == '@') return std::string(name.substr(0, 12));
  std::string base = "@";
  base.append(name.substr(0, 11));
  return base;
}

}  // namespace kestrum
