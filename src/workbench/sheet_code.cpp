/*
 * Turns a SheetCode into a short checked text and back. Writing packs a head byte, three seed
 * bytes, two bit masks and the marked values into bytes, with numbers stored seven bits a byte,
 * then regroups those bits five at a time into kDigits characters, appends a position-weighted
 * check character and puts a dash between groups of four. Reading runs these steps backwards, and
 * ReadBytes rebuilds the settings on top of the type's defaults, refusing out-of-range values,
 * leftover bytes and settings that FindSettingsProblem rejects. Constraints travel as numbers
 * through ConstraintNumbers and SetConstraintNumbers, which walk the members in the same order.
 */
#include "workbench/sheet_code.h"

#include <vector>

#include "workbench/constraint_fields.h"
#include "workbench/settings_fields.h"

namespace kestrum {
namespace {

// A character's position here is its five-bit value, both when writing and in DigitValue.
constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kGroupLength = 4;
// The head byte packs version times three plus type: version 2 of type 1 is byte 7, read back as 7
// / 3 = 2 and 7 % 3 = 1.
constexpr int kTypeCount = 3;

// Each constraint member as a number, 0 when off: a flag 1, a rule its index, a bound its
// value plus one.
std::vector<std::uint64_t> ConstraintNumbers(const ExerciseConstraints& constraints) {
  std::vector<std::uint64_t> numbers;
  // Off is 0 throughout, which WriteSheetCode uses to leave that member out of the code.
  for (const FlagField& field : FlagFields()) numbers.push_back(constraints.*field.Member ? 1 : 0);
  for (const RuleField& field : RuleFields()) {
    numbers.push_back(static_cast<std::uint64_t>(constraints.*field.Member));
  }
  for (const BoundField& field : BoundFields()) {
    const std::optional<std::int64_t>& bound = constraints.*field.Member;
    // Plus one keeps 0 free for a missing bound, so a bound of 0 is written as 1.
    numbers.push_back(bound ? static_cast<std::uint64_t>(*bound) + 1 : 0);
  }
  return numbers;
}

// The reverse of ConstraintNumbers; false for a number a member cannot hold.
bool SetConstraintNumbers(const std::vector<std::uint64_t>& numbers,
                          ExerciseConstraints& constraints) {
  std::size_t i = 0;
  for (const FlagField& field : FlagFields()) {
    // `numbers` must hold one entry per member in table order; ReadBytes passes a vector built by
    // ConstraintNumbers, so the length matches.
    if (numbers[i] > 1) return false;
    constraints.*field.Member = numbers[i++] == 1;
  }
  for (const RuleField& field : RuleFields()) {
    if (numbers[i] > static_cast<std::uint64_t>(ColumnRule::kSome)) return false;
    constraints.*field.Member = static_cast<ColumnRule>(numbers[i++]);
  }
  for (const BoundField& field : BoundFields()) {
    // Checked before subtracting: 0 clears the bound, and the largest accepted number gives
    // kLargestAnswerBound.
    if (numbers[i] > static_cast<std::uint64_t>(kLargestAnswerBound) + 1) return false;
    const std::uint64_t number = numbers[i++];
    if (number == 0) {
      (constraints.*field.Member).reset();
    } else {
      constraints.*field.Member = static_cast<std::int64_t>(number - 1);
    }
  }
  return true;
}

// Seven bits a byte, low first; the top bit says another byte follows.
void PutNumber(std::uint64_t number, std::vector<std::uint8_t>& bytes) {
  // 300 becomes 0xAC, its low seven bits 44 with the top bit set, then 0x02.
  while (number >= 0x80) {
    bytes.push_back(static_cast<std::uint8_t>(number | 0x80));
    number >>= 7;
  }
  bytes.push_back(static_cast<std::uint8_t>(number));
}

class ByteReader {
 public:
  explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool AtEnd() const { return next_ == bytes_.size(); }
  std::optional<std::uint8_t> Byte() {
    if (AtEnd()) return std::nullopt;
    return bytes_[next_++];
  }
  std::optional<std::uint64_t> Number() {
    std::uint64_t number = 0;
    // Reads at most ten bytes, shifts 0 to 63; running out of bytes mid-number, or a tenth byte
    // with its top bit still set, makes the code invalid.
    for (int shift = 0; shift < 64; shift += 7) {
      const std::optional<std::uint8_t> byte = Byte();
      if (!byte) return std::nullopt;
      number |= static_cast<std::uint64_t>(*byte & 0x7F) << shift;
      if ((*byte & 0x80) == 0) return number;
    }
    return std::nullopt;
  }

 private:
  // A reference, so the reader must not outlive the vector it was given.
  const std::vector<std::uint8_t>& bytes_;
  std::size_t next_ = 0;
};

// Position-weighted so that two swapped characters change it too.
char CheckCharacter(const std::vector<std::uint8_t>& bytes) {
  unsigned sum = 0;
  // Weights 1, 2, 3 by position: bytes {1, 2} sum to 5, swapped {2, 1} to 4.
  for (std::size_t i = 0; i < bytes.size(); ++i) sum += static_cast<unsigned>(i + 1) * bytes[i];
  return kDigits[sum % kDigits.size()];
}

std::optional<int> DigitValue(char c) {
  // Folds lower case and maps I, L and O onto the digits they resemble; U and any other character
  // not in kDigits is refused.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'I' || c == 'L') c = '1';
  if (c == 'O') c = '0';
  const std::size_t at = kDigits.find(c);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<int>(at);
}

std::optional<SheetCode> ReadBytes(const std::vector<std::uint8_t>& bytes) {
  ByteReader reader(bytes);
  SheetCode code;
  const std::optional<std::uint8_t> head = reader.Byte();
  // The head must name one of kMostVersions versions of one of three types, so a byte of 30 or
  // above is refused.
  if (!head || *head >= kMostVersions * kTypeCount) return std::nullopt;
  code.Version = *head / kTypeCount;
  code.Settings = ExerciseSettings::ForType(static_cast<ExerciseType>(*head % kTypeCount));
  for (int i = 0; i < 3; ++i) {
    const std::optional<std::uint8_t> byte = reader.Byte();
    if (!byte) return std::nullopt;
    // Three bytes, high first, as WriteSheetCode writes them, so the seed read lies below 2^24.
    code.Seed = code.Seed << 8 | *byte;
  }
  const std::optional<std::uint64_t> settingsMask = reader.Number();
  const std::optional<std::uint64_t> constraintsMask = reader.Number();
  if (!settingsMask || !constraintsMask) return std::nullopt;
  const std::span<const SettingsField> fields = SettingsFields();
  // A bit past the last row would mark a value for a row that does not exist.
  if (*settingsMask >> fields.size() != 0) return std::nullopt;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if ((*settingsMask >> i & 1) == 0) continue;
    const std::optional<std::uint64_t> value = reader.Number();
    if (!value || *value < static_cast<std::uint64_t>(fields[i].Lowest) ||
        *value > static_cast<std::uint64_t>(fields[i].Highest)) {
      return std::nullopt;
    }
    // The settings start from the type's defaults, so only rows marked in the mask change.
    SetFieldValue(fields[i], code.Settings, static_cast<int>(*value));
  }
  // Members without a mask bit keep the numbers of the type's default constraints.
  std::vector<std::uint64_t> numbers = ConstraintNumbers(code.Settings.Constraints);
  if (*constraintsMask >> numbers.size() != 0) return std::nullopt;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if ((*constraintsMask >> i & 1) == 0) continue;
    const std::optional<std::uint64_t> value = reader.Number();
    if (!value) return std::nullopt;
    numbers[i] = *value;
  }
  // Every byte must be used; trailing bytes make the code invalid.
  if (!reader.AtEnd() || !SetConstraintNumbers(numbers, code.Settings.Constraints)) {
    return std::nullopt;
  }
  if (!FindSettingsProblem(code.Settings).empty()) return std::nullopt;
  return code;
}

}  // namespace

std::string WriteSheetCode(const SheetCode& code) {
  // Rows equal to the type's default are left out to keep the code short; ReadBytes starts from
  // the same defaults to restore them.
  const ExerciseSettings base = ExerciseSettings::ForType(code.Settings.Type);
  std::vector<std::uint8_t> bytes;
  bytes.push_back(static_cast<std::uint8_t>(code.Version * kTypeCount +
                                            static_cast<int>(code.Settings.Type)));
  // Only the low 24 bits of the seed are written; kSheetSeedLimit keeps seeds within them.
  for (int shift = 16; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(code.Seed >> shift));
  }
  const std::span<const SettingsField> fields = SettingsFields();
  std::uint64_t settingsMask = 0;
  std::vector<std::uint64_t> values;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int value = FieldValue(fields[i], code.Settings);
    if (value == FieldValue(fields[i], base)) continue;
    settingsMask |= std::uint64_t{1} << i;
    values.push_back(static_cast<std::uint64_t>(value));
  }
  const std::vector<std::uint64_t> numbers = ConstraintNumbers(code.Settings.Constraints);
  std::uint64_t constraintsMask = 0;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] == 0) continue;
    constraintsMask |= std::uint64_t{1} << i;
    values.push_back(numbers[i]);
  }
  PutNumber(settingsMask, bytes);
  PutNumber(constraintsMask, bytes);
  for (const std::uint64_t value : values) PutNumber(value, bytes);

  std::string digits;
  unsigned buffer = 0;
  int bits = 0;
  for (const std::uint8_t byte : bytes) {
    // Twelve bits are enough: at most four are left over from earlier bytes, plus the eight new
    // ones.
    buffer = (buffer << 8 | byte) & 0xFFF;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      digits.push_back(kDigits[buffer >> bits & 0x1F]);
    }
  }
  // Leftover bits are shifted to the top of a last character and padded with zeros: two bytes are
  // 16 bits, three full characters and one holding a single bit.
  if (bits > 0) digits.push_back(kDigits[buffer << (5 - bits) & 0x1F]);
  digits.push_back(CheckCharacter(bytes));

  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A dash before every fourth character, so nine characters read XXXX-XXXX-X.
    if (i > 0 && i % kGroupLength == 0) text.push_back('-');
    text.push_back(digits[i]);
  }
  return text;
}

std::optional<SheetCode> ReadSheetCode(std::string_view text) {
  std::vector<int> digits;
  for (const char c : text) {
    if (c == '-') continue;
    const std::optional<int> digit = DigitValue(c);
    if (!digit) return std::nullopt;
    digits.push_back(*digit);
  }
  // At least one data character plus the check character.
  if (digits.size() < 2) return std::nullopt;
  const int check = digits.back();
  digits.pop_back();
  std::vector<std::uint8_t> bytes;
  unsigned buffer = 0;
  int bits = 0;
  for (const int digit : digits) {
    // Twelve bits suffice here too: at most seven are left, plus five new ones.
    buffer = (buffer << 5 | static_cast<unsigned>(digit)) & 0xFFF;
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
    }
  }
  // What is left over pads the last character and holds only zeros.
  if (bits >= 5 || (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
  // The check is computed on the decoded bytes, so a mistyped character fails here even when the
  // bytes would still parse.
  if (kDigits[static_cast<std::size_t>(check)] != CheckCharacter(bytes)) return std::nullopt;
  return ReadBytes(bytes);
}

}  // namespace kestrum
