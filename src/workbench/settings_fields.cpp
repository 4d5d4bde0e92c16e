/*
 * Maps each ExerciseSettings member to a text key, a range and optional value names, and drives
 * every settings text from that one table: writing and reading the settings store, building and
 * applying the space-separated settings text, and handing the rows in order to the sheet code.
 * Constraint members are not in the table; they go through WriteConstraints and ReadConstraints,
 * and the text helpers here reach them by a round trip through a MemorySettingsStore under the
 * constraints prefix. Loading starts from the defaults and keeps the result only when the answer
 * bounds are ordered and FindSettingsProblem finds nothing.
 */
#include "workbench/settings_fields.h"

#include <charconv>
#include <vector>

#include "workbench/constraint_fields.h"
#include "workbench/exercise_forms.h"
#include "workbench/sheet.h"

namespace kestrum {
namespace {

// FieldText indexes these by value minus the row's Lowest, so each name's position is its value's
// offset from Lowest.
constexpr const char* kTypeNames[] = {"int", "dec", "frac"};
constexpr const char* kOperationNames[] = {"add", "sub", "mul", "div", "mix"};
constexpr const char* kMixingNames[] = {"all", "add-sub", "mul-div"};

// SettingsText writes members in this order, and the sheet code gives mask bit i to row i, so
// removing or reordering rows changes what codes already written mean.
const SettingsField kFields[] = {
    {"type", &ExerciseSettings::Type, 0, 2, kTypeNames},
    {"op", &ExerciseSettings::Operation, 0, kMixedOperations, kOperationNames},
    {"min1", &ExerciseSettings::Min1, 0, kLargestRangeEnd, {}},
    {"max1", &ExerciseSettings::Max1, 1, kLargestRangeEnd, {}},
    {"places1", &ExerciseSettings::Places1, 0, kMostPlaces, {}},
    {"min2", &ExerciseSettings::Min2, 0, kLargestRangeEnd, {}},
    {"max2", &ExerciseSettings::Max2, 1, kLargestRangeEnd, {}},
    {"places2", &ExerciseSettings::Places2, 0, kMostPlaces, {}},
    {"exact-division", &ExerciseSettings::ExactDivision, 0, 1, {}},
    {"answer-places", &ExerciseSettings::AnswerPlaces, 0, kMostAnswerPlaces, {}},
    {"count", &ExerciseSettings::Count, 0, kMostExercisesAsked, {}},
    {"terms", &ExerciseSettings::Terms, kFewestTerms, kMostTerms, {}},
    {"brackets", &ExerciseSettings::Brackets, 0, 1, {}},
    {"blank", &ExerciseSettings::Blank, 0, 1, {}},
    // Last: a sheet code marks its rows by their place in this table.
    {"mix", &ExerciseSettings::Mixing, kMixAllFour, kMixMultiplyDivide, kMixingNames},
};

// The type row comes first: the defaults of the other rows follow from the type.
const SettingsField& kTypeField = kFields[0];

constexpr std::string_view kSettingsPrefix = "settings/";
constexpr std::string_view kConstraintsPrefix = "constraints/";

std::string Prefixed(std::string_view prefix, std::string_view key) {
  return std::string(prefix).append(key);
}

// A linear search; a key not in the table gives null, which ApplySettingsText then tries as a
// constraint key.
const SettingsField* FindField(std::string_view key) {
  for (const SettingsField& field : kFields) {
    if (key == field.Key) return &field;
  }
  return nullptr;
}

// Every constraint member by key with its text, as the settings store holds them.
std::vector<std::pair<std::string, std::string>> ConstraintTexts(
    const ExerciseConstraints& constraints) {
  // The scratch store only turns members into their stored text; the three field tables give the
  // keys in a fixed order, so two calls return lists that line up index by index, which
  // SettingsText relies on.
  MemorySettingsStore store;
  WriteConstraints(constraints, store);
  std::vector<std::pair<std::string, std::string>> texts;
  const auto add = [&](const char* key) {
    texts.emplace_back(key, *store.Read(Prefixed(kConstraintsPrefix, key)));
  };
  for (const FlagField& field : FlagFields()) add(field.Key);
  for (const RuleField& field : RuleFields()) add(field.Key);
  for (const BoundField& field : BoundFields()) add(field.Key);
  return texts;
}

// Sets one constraint member from its text; false for an unknown key or a text the member
// cannot hold, written exactly as the store would write it.
bool ApplyConstraintText(std::string_view key, std::string_view text,
                         ExerciseConstraints& constraints) {
  // Instead of parsing the text here, this writes the current constraints to a scratch store,
  // swaps in the new text for one key, reads the whole set back and writes it again to compare.
  MemorySettingsStore store;
  const std::string storeKey = Prefixed(kConstraintsPrefix, key);
  WriteConstraints(constraints, store);
  // A key WriteConstraints did not write is no constraint member, so it is refused before anything
  // changes.
  if (!store.Read(storeKey)) return false;
  store.Write(storeKey, std::string(text));
  const ExerciseConstraints read = ReadConstraints(store, constraints);
  MemorySettingsStore check;
  WriteConstraints(read, check);
  // A text that ReadConstraints did not take as given, or would write differently, gives a
  // different rewritten text, so the call fails and `constraints` stays as it was.
  if (check.Read(storeKey) != text) return false;
  constraints = read;
  return true;
}

}  // namespace

std::span<const SettingsField> SettingsFields() { return kFields; }

int FieldValue(const SettingsField& field, const ExerciseSettings& settings) {
  // Each row holds a pointer to an int, bool or ExerciseType member; visit picks the one it holds
  // and the value is widened to int, a bool as 0 or 1.
  return std::visit([&](auto member) { return static_cast<int>(settings.*member); },
                    field.Member);
}

void SetFieldValue(const SettingsField& field, ExerciseSettings& settings, int value) {
  std::visit(
      [&](auto member) {
        using Value = std::remove_reference_t<decltype(settings.*member)>;
        // Cast back to the member's own type; keeping `value` in the row's range is the caller's
        // duty, as ReadFieldText and ReadBytes do.
        settings.*member = static_cast<Value>(value);
      },
      field.Member);
}

std::string FieldText(const SettingsField& field, int value) {
  if (field.Names.empty()) return std::to_string(value);
  // Names[0] belongs to Lowest: on the op row, with Lowest 0, the value 2 gives the third name,
  // "mul".
  return field.Names[static_cast<std::size_t>(value - field.Lowest)];
}

std::optional<int> ReadFieldText(const SettingsField& field, std::string_view text) {
  if (!field.Names.empty()) {
    for (std::size_t i = 0; i < field.Names.size(); ++i) {
      // The reverse of FieldText: the i-th name reads as Lowest + i, so "sub" on the op row gives
      // 1.
      if (text == field.Names[i]) return field.Lowest + static_cast<int>(i);
    }
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12x" fails the end check, an empty text is refused outright,
  // and a number too large for int reports an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The range comes from the table, so a negative number or a max1 above kLargestRangeEnd is
  // refused like malformed text.
  if (value < field.Lowest || value > field.Highest) return std::nullopt;
  return value;
}

void StoreSettings(const ExerciseSettings& settings, SettingsStore& store) {
  for (const SettingsField& field : kFields) {
    // Every row is written, defaults included, so the store holds the whole state; SettingsText,
    // by contrast, writes only the differences.
    store.Write(Prefixed(kSettingsPrefix, field.Key), FieldText(field, FieldValue(field, settings)));
  }
  WriteConstraints(settings.Constraints, store);
}

ExerciseSettings LoadSettings(const SettingsStore& store, const ExerciseSettings& defaults) {
  ExerciseSettings settings = defaults;
  for (const SettingsField& field : kFields) {
    const std::optional<std::string> text = store.Read(Prefixed(kSettingsPrefix, field.Key));
    if (!text) continue;
    if (const std::optional<int> value = ReadFieldText(field, *text)) {
      SetFieldValue(field, settings, *value);
    }
  }
  settings.Constraints = ReadConstraints(store, defaults.Constraints);
  const ExerciseConstraints& constraints = settings.Constraints;
  // A missing bound on either side counts as ordered; only two present bounds with the minimum
  // above the maximum fail.
  const bool boundsOrdered = !constraints.AnswerMin || !constraints.AnswerMax ||
                             *constraints.AnswerMin <= *constraints.AnswerMax;
  // The check runs after both the members and the constraints are read, so FindSettingsProblem
  // sees the combined result.
  if (!boundsOrdered || !FindSettingsProblem(settings).empty()) return defaults;
  return settings;
}

std::string SettingsText(const ExerciseSettings& settings) {
  // Differences are measured against the type's own defaults, not the caller's, because
  // ApplySettingsText restarts from ForType at the type item, so applying this text rebuilds the
  // same settings.
  const ExerciseSettings base = ExerciseSettings::ForType(settings.Type);
  std::string text;
  const auto add = [&](std::string_view key, std::string_view value) {
    if (!text.empty()) text.push_back(' ');
    text.append(key).append("=").append(value);
  };
  for (const SettingsField& field : kFields) {
    const int value = FieldValue(field, settings);
    if (&field == &kTypeField || value != FieldValue(field, base)) {
      add(field.Key, FieldText(field, value));
    }
  }
  const auto baseTexts = ConstraintTexts(base.Constraints);
  const auto texts = ConstraintTexts(settings.Constraints);
  // Both lists come from ConstraintTexts in the same key order, so index i names the same member
  // in both.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] != baseTexts[i]) add(texts[i].first, texts[i].second);
  }
  return text;
}

std::string ApplySettingsText(std::string_view text, ExerciseSettings& settings) {
  while (!text.empty()) {
    // Splits on single spaces; a run of spaces gives empty items, which are skipped.
    const std::size_t space = text.find(' ');
    const std::string_view item = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    if (item.empty()) continue;
    const std::size_t equals = item.find('=');
    // Stops at the first bad item; the items before it have already changed `settings`.
    if (equals == std::string_view::npos) return std::string(item).append(": KEY=VALUE expected");
    const std::string_view key = item.substr(0, equals);
    const std::string_view value = item.substr(equals + 1);
    if (const SettingsField* field = FindField(key)) {
      const std::optional<int> read = ReadFieldText(*field, value);
      if (!read) return std::string(item).append(": not a value of ").append(key);
      // A type item discards everything set so far, so "op=mul type=int" loses the op while
      // "type=int op=mul" keeps it.
      if (field == &kTypeField) settings = ExerciseSettings::ForType(static_cast<ExerciseType>(*read));
      SetFieldValue(*field, settings, *read);
    } else if (!ApplyConstraintText(key, value, settings.Constraints)) {
      return std::string(item).append(": unknown key or value");
    }
  }
  return {};
}

}  // namespace kestrum
