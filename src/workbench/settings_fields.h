// The members of ExerciseSettings by the key that names them, one row each, read and written in
// three places: the settings store ("settings/" KEY, the constraints under "constraints/" KEY),
// the settings text of a preset ("KEY=VALUE ...") and the sheet code (by row order). Every member
// is a whole number from Lowest to Highest; a choice is written by the names of its values.
// A new member is one more row at the end, so sheet codes already printed keep their meaning.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "workbench/exercise_settings.h"
#include "workbench/settings_store.h"

namespace kestrum {

using SettingsMember = std::variant<int ExerciseSettings::*, bool ExerciseSettings::*,
                                    ExerciseType ExerciseSettings::*>;

struct SettingsField {
  const char* Key;
  SettingsMember Member;
  int Lowest;
  int Highest;
  std::span<const char* const> Names;  // the names of the values Lowest, Lowest + 1, ...; or none
};

std::span<const SettingsField> SettingsFields();

int FieldValue(const SettingsField& field, const ExerciseSettings& settings);
// `value` lies from field.Lowest to field.Highest.
void SetFieldValue(const SettingsField& field, ExerciseSettings& settings, int value);

// A value's name, or its decimal digits.
std::string FieldText(const SettingsField& field, int value);
// The value a text names; nothing for a text that is no value of the field.
std::optional<int> ReadFieldText(const SettingsField& field, std::string_view text);

// Writes every member, the constraints too.
void StoreSettings(const ExerciseSettings& settings, SettingsStore& store);

// The stored settings. A member never written, or stored as text it cannot be, keeps its value
// in `defaults`; stored settings that no generator could use (a range upside down, say) give
// `defaults` whole, so a damaged or foreign store never starts the window in a broken state.
ExerciseSettings LoadSettings(const SettingsStore& store, const ExerciseSettings& defaults);

// "type=int op=add max1=20 max2=20 distinct=1": the members of `settings` that differ from those
// of ExerciseSettings::ForType(settings.Type), the type always first.
std::string SettingsText(const ExerciseSettings& settings);

// Applies a settings text (items "KEY=VALUE" apart by spaces; a constraint's value as the settings
// store holds it) to `settings`, in order; gives what was wrong, or an empty text. A "type" item
// starts from ExerciseSettings::ForType, so the items after it change that type's values.
std::string ApplySettingsText(std::string_view text, ExerciseSettings& settings);

}  // namespace kestrum
