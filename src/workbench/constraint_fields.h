// The members of ExerciseConstraints by the key that names them: in the settings store
// ("constraints/" KEY) and on the command line ("--" KEY). Three kinds of member, three tables.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "workbench/exercise_constraints.h"
#include "workbench/settings_store.h"

namespace kestrum {

struct FlagField {
  const char* Key;
  bool ExerciseConstraints::*Member;
  ConstraintId Id;
};

struct RuleField {
  const char* Key;
  ColumnRule ExerciseConstraints::*Member;
  ConstraintId Id;
};

struct BoundField {
  const char* Key;
  std::optional<std::int64_t> ExerciseConstraints::*Member;
  ConstraintId Id;
};

std::span<const FlagField> FlagFields();
std::span<const RuleField> RuleFields();
std::span<const BoundField> BoundFields();

// "any", "none" or "some".
const char* RuleText(ColumnRule rule);
std::optional<ColumnRule> ReadRuleText(std::string_view text);

// A whole number from 0 to kLargestAnswerBound, the whole text.
std::optional<std::int64_t> ReadBoundText(std::string_view text);

// What the window starts with before anything is stored: no exercise twice, no trivial one.
ExerciseConstraints WindowStartConstraints();

// Writes every member as text: "1" or "0", a rule's text, a bound's number or "" when unset.
void WriteConstraints(const ExerciseConstraints& constraints, SettingsStore& store);

// The stored constraints; a member never written, or stored as text it cannot be, keeps its
// value in `defaults`.
ExerciseConstraints ReadConstraints(const SettingsStore& store,
                                    const ExerciseConstraints& defaults);

}  // namespace kestrum
