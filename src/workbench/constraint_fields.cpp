/*
 * Three constant tables pair each ExerciseConstraints member with its key and constraint id, and
 * the store functions walk the same tables: WriteConstraints turns every member into text, and
 * ReadConstraints turns that text back, keeping the value in `defaults` for a key that is absent
 * or holds text it cannot read. Rule text is mapped through its position in kRuleTexts, so the
 * text round-trips only while that array follows ColumnRule's numbering.
 */
#include "workbench/constraint_fields.h"

#include <charconv>

namespace kestrum {
namespace {

constexpr FlagField kFlags[] = {
    {"distinct", &ExerciseConstraints::Distinct, ConstraintId::kDistinct},
    {"no-trivial", &ExerciseConstraints::NoTrivial, ConstraintId::kNoTrivial},
    {"proper", &ExerciseConstraints::Proper, ConstraintId::kProper},
    {"reduced", &ExerciseConstraints::Reduced, ConstraintId::kReduced},
    {"like-denominators", &ExerciseConstraints::LikeDenominators, ConstraintId::kLikeDenominators},
};

constexpr RuleField kRules[] = {
    {"carry", &ExerciseConstraints::Carry, ConstraintId::kCarry},
    {"borrow", &ExerciseConstraints::Borrow, ConstraintId::kBorrow},
    {"remainder", &ExerciseConstraints::Remainder, ConstraintId::kRemainder},
};

constexpr BoundField kBounds[] = {
    {"answer-min", &ExerciseConstraints::AnswerMin, ConstraintId::kAnswerRange},
    {"answer-max", &ExerciseConstraints::AnswerMax, ConstraintId::kAnswerRange},
};

// The position in this array is the rule's underlying value: RuleText indexes it with the cast
// enum, and ReadRuleText casts the found index back, so the order must match ColumnRule's
// enumerators.
constexpr const char* kRuleTexts[] = {"any", "none", "some"};

std::string StoreKey(const char* key) { return std::string("constraints/").append(key); }

}  // namespace

std::span<const FlagField> FlagFields() { return kFlags; }
std::span<const RuleField> RuleFields() { return kRules; }
std::span<const BoundField> BoundFields() { return kBounds; }

const char* RuleText(ColumnRule rule) { return kRuleTexts[static_cast<int>(rule)]; }

std::optional<ColumnRule> ReadRuleText(std::string_view text) {
  // The bound 3 is the number of entries in kRuleTexts.
  for (int rule = 0; rule < 3; ++rule) {
    if (text == kRuleTexts[rule]) return static_cast<ColumnRule>(rule);
  }
  return std::nullopt;
}

std::optional<std::int64_t> ReadBoundText(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12a" stops at 'a' and is refused, as are a leading space
  // or '+'; "-5" parses and is refused on the next line.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 0 || value > kLargestAnswerBound) return std::nullopt;
  return value;
}

ExerciseConstraints WindowStartConstraints() {
  ExerciseConstraints constraints;
  constraints.Distinct = true;
  constraints.NoTrivial = true;
  return constraints;
}

void WriteConstraints(const ExerciseConstraints& constraints, SettingsStore& store) {
  for (const FlagField& flag : kFlags) {
    store.Write(StoreKey(flag.Key), constraints.*flag.Member ? "1" : "0");
  }
  for (const RuleField& rule : kRules) {
    store.Write(StoreKey(rule.Key), RuleText(constraints.*rule.Member));
  }
  for (const BoundField& bound : kBounds) {
    const std::optional<std::int64_t>& value = constraints.*bound.Member;
    // An unset bound is written as the empty string, which ReadConstraints reads back as unset.
    store.Write(StoreKey(bound.Key), value ? std::to_string(*value) : std::string());
  }
}

ExerciseConstraints ReadConstraints(const SettingsStore& store,
                                    const ExerciseConstraints& defaults) {
  ExerciseConstraints constraints = defaults;
  for (const FlagField& flag : kFlags) {
    const std::optional<std::string> text = store.Read(StoreKey(flag.Key));
    // Only exactly "1" or "0" change the flag; an absent key compares unequal to both, and any
    // other text also keeps the default.
    if (text == "1" || text == "0") constraints.*flag.Member = *text == "1";
  }
  for (const RuleField& rule : kRules) {
    const std::optional<std::string> text = store.Read(StoreKey(rule.Key));
    if (!text) continue;
    if (const std::optional<ColumnRule> value = ReadRuleText(*text)) {
      constraints.*rule.Member = *value;
    }
  }
  for (const BoundField& bound : kBounds) {
    const std::optional<std::string> text = store.Read(StoreKey(bound.Key));
    if (!text) continue;
    // Stored empty text means "unset" and clears a bound even when `defaults` set one; text that
    // ReadBoundText refuses keeps the default instead.
    if (text->empty()) {
      (constraints.*bound.Member).reset();
    } else if (const std::optional<std::int64_t> value = ReadBoundText(*text)) {
      constraints.*bound.Member = *value;
    }
  }
  return constraints;
}

}  // namespace kestrum
