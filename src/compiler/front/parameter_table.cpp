#include "compiler/front/parameter_table.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "compiler/front/text.h"

namespace kestrum {
namespace {

// An 80-bit Extended written as its sign-and-exponent word and 64-bit significand.
struct ExtendedPattern {
  std::uint16_t signExponent;
  std::uint64_t significand;
};

struct NamedConstant {
  std::string_view name;
  ExtendedPattern pattern;
  std::uint8_t isConstant;
};

// Names that start with a value of their own. E is a parameter the caller may overwrite, so the
// translator never folds it.
constexpr NamedConstant kNamedConstants[] = {
    {"&PI", {0x4000, 0xC90FDAA22168C235ull}, 1},
    {"&E", {0x4000, 0xADF85458A2BB4A9Bull}, 0},
    {"&TRUE", {0x3FFF, 0x8000000000000000ull}, 1},
    {"&FALSE", {0x0000, 0x0000000000000000ull}, 1},
};

void WriteSlot(std::uint8_t* slot, ExtendedPattern pattern) {
  std::memset(slot, 0, kValueSlotSize);
  std::memcpy(slot, &pattern.significand, 8);
  std::memcpy(slot + 8, &pattern.signExponent, 2);
}

void WriteSlot(std::uint8_t* slot, Extended value) {
  std::memset(slot, 0, kValueSlotSize);
  std::memcpy(slot, &value, 10);
}

bool IsListBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Up to this many named entries a scan beats building and probing the hash index.
constexpr int kScannedNames = 32;

constexpr std::string_view kConstantPrefix = "TCMSYS_CONST_";

constexpr std::size_t kHeadLength = 8;

// The lookup view of a name's body (the name after its "&"): its length and the first eight
// characters, upper-cased.
NamedEntry HeadOf(std::string_view body, int index) {
  NamedEntry entry{0, static_cast<std::uint32_t>(body.size()), index};
  const std::size_t count = std::min(body.size(), kHeadLength);
  for (std::size_t i = 0; i < count; ++i) {
    entry.head |= std::uint64_t{static_cast<unsigned char>(UpperChar(body[i]))} << (8 * i);
  }
  return entry;
}

// The body of a name as lookups take it: the stored form has one "&" in front, added unless the
// name starts with one.
std::string_view BodyOf(std::string_view name) {
  return (!name.empty() && name[0] == '&') ? name.substr(1) : name;
}

// Writes the stored form of `name` into `key`: "&" and the upper-case body. Written in place, a
// key keeps the room it has.
void WriteStoredName(std::string_view name, std::string& key) {
  const std::string_view body = BodyOf(name);
  key.resize(body.size() + 1);
  key[0] = '&';
  for (std::size_t i = 0; i < body.size(); ++i) key[i + 1] = UpperChar(body[i]);
}

}  // namespace

void ParameterTable::Clear() {
  count_ = 0;
  named_.clear();
  if (indexed_ != 0) index_.clear();
  indexed_ = 0;
  valuesUsed_ = 0;
  values_.ResizeUninitialized(kInitialValueArea);
}

bool ParameterTable::ReadList(std::string_view text) {
  if (text.size() > kMaxTextLength) {
    Clear();
    return false;
  }
  const std::string list = UpperCase(text);
  bool expectName = true;
  std::size_t i = 0;
  while (i < list.size()) {
    const char c = list[i];
    if (IsListBlank(c)) {
      ++i;
    } else if (expectName && (IsLetter(c) || c == '_')) {
      std::size_t end = i + 1;
      while (end < list.size() && IsNameChar(list[end])) ++end;
      const std::string_view name = std::string_view(list).substr(i, end - i);
      // A constant's name would take the slot of a numeric constant registered later.
      if (IsConstantName(name)) {
        Clear();
        return false;
      }
      Add(name);
      i = end;
      expectName = false;
    } else if (!expectName && c == ',') {
      ++i;
      expectName = true;
    } else {
      Clear();
      return false;
    }
  }
  return true;
}

// Doubles the value area before a registration would leave too little room, and writes the entry
// in place, so that its name keeps the room of the one a reset left there.
TParameterList& ParameterTable::AppendEntry(std::uint8_t isConstant) {
  if (valuesUsed_ >= static_cast<int>(values_.Size()) - 65) values_.Resize(values_.Size() * 2);
  TParameterList& entry = *entries_.Extend(count_, 1);
  entry.Name.clear();
  entry.Offset = valuesUsed_;
  entry.IsConstant = isConstant;
  valuesUsed_ += kValueSlotSize;
  ++count_;
  return entry;
}

int ParameterTable::AppendNamed(std::string_view name) {
  TParameterList& entry = AppendEntry(0);
  std::string& key = entry.Name;
  WriteStoredName(name, key);
  ExtendedPattern initial{0, 0};
  for (const NamedConstant& constant : kNamedConstants) {
    if (key == constant.name) {
      initial = constant.pattern;
      entry.IsConstant = constant.isConstant;
    }
  }
  WriteSlot(values_.Data() + entry.Offset, initial);
  const int index = count_ - 1;
  named_.push_back(HeadOf(BodyOf(key), index));
  return index;
}

int ParameterTable::Add(std::string_view name) {
  if (name.empty() || IndexOf(name) >= 0) return -1;
  return AppendNamed(name);
}

int ParameterTable::SlotOf(std::string_view name) {
  const int index = IndexOf(name);
  return index >= 0 ? index : AppendNamed(name);
}

int ParameterTable::AddConstant(Extended value) {
  // Registration may move the value area: the slot is found after it.
  const std::int32_t offset = AppendEntry(1).Offset;
  WriteSlot(values_.Data() + offset, value);
  return count_ - 1;
}

std::string ParameterTable::NameOf(int index) const {
  const std::string& name = entries_[index].Name;
  if (!name.empty()) return name;
  return "&TCMSYS_CONST_" + std::to_string(index);
}

// The numbered constant that `name` spells ("TCMSYS_CONST_" and its index without leading
// zeros, "&" in front or not, any case), or -1.
int ParameterTable::NumberedConstant(std::string_view name) const {
  if (!name.empty() && name[0] == '&') name.remove_prefix(1);
  if (!IsConstantName(name)) return -1;
  const std::string_view digits = name.substr(kConstantPrefix.size());
  if (digits.size() > 1 && digits[0] == '0') return -1;
  int index = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size()) return -1;
  if (index >= count_ || !entries_[index].Name.empty()) return -1;
  return index;
}

int ParameterTable::IndexOf(std::string_view name) const {
  if (name.empty()) return -1;
  // No named entry spells a numbered constant (lists and texts that write one are refused), so
  // the names are searched first and the constants only when no name matches.
  const int found = IndexOfNamed(name);
  return found >= 0 ? found : NumberedConstant(name);
}

int ParameterTable::IndexOfNamed(std::string_view name) const {
  const int named = static_cast<int>(named_.size());
  if (named > kScannedNames) {
    for (; indexed_ < named; ++indexed_) {
      const int index = named_[indexed_].index;
      index_.emplace(entries_[index].Name, index);
    }
    std::string key;
    WriteStoredName(name, key);
    const auto found = index_.find(std::string_view(key));
    return found == index_.end() ? -1 : found->second;
  }
  const std::string_view body = BodyOf(name);
  const NamedEntry wanted = HeadOf(body, -1);
  for (const NamedEntry& entry : named_) {
    if (entry.head != wanted.head || entry.length != wanted.length) continue;
    const std::string_view stored = BodyOf(entries_[entry.index].Name);
    std::size_t i = kHeadLength;
    while (i < body.size() && stored[i] == UpperChar(body[i])) ++i;
    if (i >= body.size()) return entry.index;
  }
  return -1;
}

int ParameterTable::IndexOfConstant(std::string_view name) const {
  const int index = IndexOf(name);
  return (index >= 0 && IsConstant(index)) ? index : -1;
}

Extended ParameterTable::Value(int index) const {
  Extended value = 0;
  std::memcpy(&value, ValueAddress(index), 10);
  return value;
}

bool ParameterTable::IsConstantName(std::string_view name) {
  if (name.size() <= kConstantPrefix.size() ||
      !EqualsIgnoringCase(name.substr(0, kConstantPrefix.size()), kConstantPrefix)) {
    return false;
  }
  for (const char c : name.substr(kConstantPrefix.size())) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

}  // namespace kestrum
