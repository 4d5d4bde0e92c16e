#include <charconv>
#include <cstring>

#include "compiler/front/compiler.h"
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

// Up to this many entries a scan beats building and probing the hash index.
constexpr int kScannedParams = 32;

}  // namespace

bool TCompile::ReadParamList(std::string_view text) {
  if (text.size() > kMaxTextLength) {
    ClearParams();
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
      const int end = ScanIdentifier(list, static_cast<int>(i) + 1);
      const std::string_view name = std::string_view(list).substr(i, end - i);
      // A constant's name would take the slot of a numeric constant registered later.
      if (IsConstantName(name)) {
        ClearParams();
        return false;
      }
      AddParam(name);
      i = end;
      expectName = false;
    } else if (!expectName && c == ',') {
      ++i;
      expectName = true;
    } else {
      ClearParams();
      return false;
    }
  }
  return true;
}

// Doubles the value area or the table before a registration would leave too little room.
static void MakeRoom(TCompile& compiler) {
  if (compiler.ValuesUsed >= static_cast<int>(compiler.Values.Size()) - 65) {
    compiler.Values.Resize(compiler.Values.Size() * 2);
    const std::uint32_t base = compiler.Values.Address();
    for (int i = 0; i < compiler.ParamCount; ++i) {
      TParameterList& entry = compiler.Params[i];
      if (entry.FixedAddress == 0) entry.Address = base + static_cast<std::uint32_t>(entry.Offset);
    }
  }
}

// Writes the entry in place, so its name replaces the one a reset left there.
static int AppendEntry(TCompile& compiler, std::string_view name, std::uint8_t isConstant) {
  MakeRoom(compiler);
  const int index = compiler.ParamCount;
  const std::int32_t offset = compiler.ValuesUsed;
  TParameterList& entry = *compiler.Params.Extend(index, 1);
  entry.Name.assign(name);
  entry.Address = compiler.Values.Address() + static_cast<std::uint32_t>(offset);
  entry.Offset = offset;
  entry.IsConstant = isConstant;
  entry.FixedAddress = 0;
  compiler.ValuesUsed += kValueSlotSize;
  ++compiler.ParamCount;
  return index;
}

int TCompile::AddParam(std::string_view name) {
  if (name.empty()) return -1;
  if (ParamExists(name)) return -1;
  std::string key;
  key.reserve(name.size() + 1);
  if (name[0] != '&') key += '&';
  for (const char c : name) key += UpperChar(c);
  ExtendedPattern initial{0, 0};
  std::uint8_t isConstant = 0;
  for (const NamedConstant& constant : kNamedConstants) {
    if (key == constant.name) {
      initial = constant.pattern;
      isConstant = constant.isConstant;
    }
  }
  const int index = AppendEntry(*this, key, isConstant);
  WriteSlot(Values.Data() + Params[index].Offset, initial);
  return index;
}

const std::string& TCompile::AddConstant(Extended value) {
  constexpr std::string_view kPrefix = "&TCMSYS_CONST_";
  // The name is written whole and then copied into the entry at once.
  char name[kPrefix.size() + 16];
  std::memcpy(name, kPrefix.data(), kPrefix.size());
  const auto [end, error] = std::to_chars(name + kPrefix.size(), name + sizeof name, ParamCount);
  const auto length = static_cast<std::size_t>(end - name);
  const int index = AppendEntry(*this, std::string_view(name, length), 1);
  WriteSlot(Values.Data() + Params[index].Offset, value);
  return Params[index].Name;
}

// Whether the stored name `entry` is the parameter `name` looks up: `name` upper-cased, with "&"
// in front unless it has one. Compared from the end, where the numbered constants differ.
static bool IsParamName(std::string_view entry, std::string_view name) {
  const std::size_t offset = (!name.empty() && name[0] == '&') ? 0 : 1;
  if (entry.size() != name.size() + offset) return false;
  for (std::size_t i = name.size(); i-- > 0;) {
    if (entry[i + offset] != UpperChar(name[i])) return false;
  }
  return offset == 0 || entry[0] == '&';
}

void TCompile::ClearParams() {
  ParamCount = 0;
  if (IndexedParams != 0) ParamIndex.clear();
  IndexedParams = 0;
}

int TCompile::IndexOfParam(std::string_view name) const {
  if (name.empty()) return -1;
  if (ParamCount > kScannedParams) {
    for (; IndexedParams < ParamCount; ++IndexedParams) {
      ParamIndex.emplace(Params[IndexedParams].Name, IndexedParams);
    }
    // The stored form of the name: "&" in front unless it has one, upper case.
    std::string key;
    key.reserve(name.size() + 1);
    if (name[0] != '&') key += '&';
    for (const char c : name) key += UpperChar(c);
    const auto found = ParamIndex.find(std::string_view(key));
    return found == ParamIndex.end() ? -1 : found->second;
  }
  // Most entries differ in their length or their last character.
  const std::size_t size = name.size() + (name[0] == '&' ? 0 : 1);
  const char last = UpperChar(name.back());
  const TParameterList* entries = Params.Data();
  for (int i = 0; i < ParamCount; ++i) {
    const std::string& entry = entries[i].Name;
    if (entry.size() == size && entry[size - 1] == last && IsParamName(entry, name)) return i;
  }
  return -1;
}

bool TCompile::ParamExists(std::string_view name) const { return IndexOfParam(name) >= 0; }

int TCompile::IndexOfConstant(std::string_view name) const {
  const int index = IndexOfParam(name);
  return (index >= 0 && Params[index].IsConstant == 1) ? index : -1;
}

std::uint8_t* TCompile::GetParamAddress(std::string_view name) const {
  const int index = IndexOfParam(name);
  if (index < 0) return nullptr;
  return Values.Data() + Params[index].Offset;
}

bool TCompile::IsConstantName(std::string_view name) {
  constexpr std::string_view kPrefix = "TCMSYS_CONST_";
  if (name.size() <= kPrefix.size() || !EqualsIgnoringCase(name.substr(0, kPrefix.size()), kPrefix)) {
    return false;
  }
  for (const char c : name.substr(kPrefix.size())) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

Extended TCompile::ParamValue(int index) const {
  Extended value = 0;
  std::memcpy(&value, Values.Data() + Params[index].Offset, 10);
  return value;
}

}  // namespace kestrum
