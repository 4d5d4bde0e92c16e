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

// Writes the entry in place, so its name keeps the room of the one a reset left there. A
// numbered constant has no name of its own: its index spells it (ParamName).
static TParameterList& AppendEntry(TCompile& compiler, std::uint8_t isConstant) {
  MakeRoom(compiler);
  const int index = compiler.ParamCount;
  const std::int32_t offset = compiler.ValuesUsed;
  TParameterList& entry = *compiler.Params.Extend(index, 1);
  entry.Name.clear();
  entry.Address = compiler.Values.Address() + static_cast<std::uint32_t>(offset);
  entry.Offset = offset;
  entry.IsConstant = isConstant;
  entry.FixedAddress = 0;
  compiler.ValuesUsed += kValueSlotSize;
  ++compiler.ParamCount;
  return entry;
}

// Registers `name`, which has no entry yet, as "&" and its upper-case form.
static int AppendParam(TCompile& compiler, std::string_view name) {
  TParameterList& entry = AppendEntry(compiler, 0);
  std::string& key = entry.Name;
  if (name[0] != '&') key += '&';
  key.append(name);
  for (char& c : key) c = UpperChar(c);
  ExtendedPattern initial{0, 0};
  for (const NamedConstant& constant : kNamedConstants) {
    if (key == constant.name) {
      initial = constant.pattern;
      entry.IsConstant = constant.isConstant;
    }
  }
  const int index = compiler.ParamCount - 1;
  compiler.NamedParams.push_back(index);
  WriteSlot(compiler.Values.Data() + entry.Offset, initial);
  return index;
}

int TCompile::AddParam(std::string_view name) {
  if (name.empty() || ParamExists(name)) return -1;
  return AppendParam(*this, name);
}

int TCompile::SlotOfParam(std::string_view name) {
  const int index = IndexOfParam(name);
  return index >= 0 ? index : AppendParam(*this, name);
}

int TCompile::AddConstant(Extended value) {
  // Registration may move the value area: its address is read after it.
  const std::int32_t offset = AppendEntry(*this, 1).Offset;
  WriteSlot(Values.Data() + offset, value);
  return ParamCount - 1;
}

std::string TCompile::ParamName(int index) const {
  const std::string& name = Params[index].Name;
  if (!name.empty()) return name;
  return "&TCMSYS_CONST_" + std::to_string(index);
}

// Whether the stored name `entry` is the parameter `name` looks up: `name` upper-cased, with "&"
// in front unless it has one. Compared from the end, where names tend to differ.
static bool IsParamName(std::string_view entry, std::string_view name) {
  const std::size_t offset = (!name.empty() && name[0] == '&') ? 0 : 1;
  if (entry.size() != name.size() + offset) return false;
  for (std::size_t i = name.size(); i-- > 0;) {
    if (entry[i + offset] != UpperChar(name[i])) return false;
  }
  return offset == 0 || entry[0] == '&';
}

// The numbered constant that `name` spells ("TCMSYS_CONST_" and its index without leading
// zeros, "&" in front or not, any case), or -1.
static int NumberedConstant(const TCompile& compiler, std::string_view name) {
  if (!name.empty() && name[0] == '&') name.remove_prefix(1);
  if (!TCompile::IsConstantName(name)) return -1;
  const std::string_view digits = name.substr(std::string_view("TCMSYS_CONST_").size());
  if (digits.size() > 1 && digits[0] == '0') return -1;
  int index = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size()) return -1;
  if (index >= compiler.ParamCount || !compiler.Params[index].Name.empty()) return -1;
  return index;
}

void TCompile::ClearParams() {
  ParamCount = 0;
  NamedParams.clear();
  if (IndexedParams != 0) ParamIndex.clear();
  IndexedParams = 0;
}

int TCompile::IndexOfParam(std::string_view name) const {
  if (name.empty()) return -1;
  if (const int constant = NumberedConstant(*this, name); constant >= 0) return constant;
  const int named = static_cast<int>(NamedParams.size());
  if (named > kScannedParams) {
    for (; IndexedParams < named; ++IndexedParams) {
      const int index = NamedParams[IndexedParams];
      ParamIndex.emplace(Params[index].Name, index);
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
  for (const int index : NamedParams) {
    const std::string& entry = entries[index].Name;
    if (entry.size() == size && entry[size - 1] == last && IsParamName(entry, name)) return index;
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
