/*
 * Reads generate's constraint options into ExerciseConstraints and writes the line explaining a
 * shortfall. The flag, rule and bound field tables drive both jobs: each option name is "--" plus
 * a field's Key. ReadConstraintOptions first rejects any option whose constraint does not apply to
 * settings.Type and Operation, so those must already be final. It then stores values, checks the
 * answer range, and ties --remainder to ExactDivision.
 */
#include "cli/constraint_options.h"

#include <optional>
#include <string_view>

#include "workbench/constraint_fields.h"

namespace kestrum::cli {
namespace {

// Key "distinct" gives "--distinct".
std::string OptionName(const char* key) { return std::string("--").append(key); }

// Each option given for exercises its constraint does not apply to, or nothing.
template <typename Field>
std::optional<std::string> FindMisplaced(std::span<const Field> fields, const CommandLine& line,
                                         const ExerciseSettings& settings) {
  // Stops at the first misplaced option in table order, so only one problem is reported.
  for (const Field& field : fields) {
    const std::string name = OptionName(field.Key);
    if (line.Has(name) &&
        !ConstraintApplies(FindConstraint(field.Id), settings.Type, settings.Operation)) {
      return name + " does not apply to these exercises";
    }
  }
  return std::nullopt;
}

// The option names of a constraint, as the shortfall line gives them.
std::string OptionsOf(ConstraintId id) {
  std::string names;
  // Collects the Key of every field, across all three tables, whose Id is `id`, joined by " and ",
  // so a constraint with two fields names both options.
  const auto add = [&](const char* key, ConstraintId fieldId) {
    if (fieldId != id) return;
    if (!names.empty()) names.append(" and ");
    names.append(OptionName(key));
  };
  for (const FlagField& field : FlagFields()) add(field.Key, field.Id);
  for (const RuleField& field : RuleFields()) add(field.Key, field.Id);
  for (const BoundField& field : BoundFields()) add(field.Key, field.Id);
  return names;
}

}  // namespace

std::string ReadConstraintOptions(const CommandLine& line, ExerciseSettings& settings) {
  // All three misplacement checks run before anything is stored, so a rejected command leaves
  // settings.Constraints unchanged.
  if (auto problem = FindMisplaced(FlagFields(), line, settings)) return *problem;
  if (auto problem = FindMisplaced(RuleFields(), line, settings)) return *problem;
  if (auto problem = FindMisplaced(BoundFields(), line, settings)) return *problem;
  ExerciseConstraints& constraints = settings.Constraints;
  for (const FlagField& flag : FlagFields()) {
    // A flag can only be switched on; one not given keeps its earlier value, for example from a
    // preset.
    if (line.Has(OptionName(flag.Key))) constraints.*flag.Member = true;
  }
  for (const RuleField& rule : RuleFields()) {
    const std::string name = OptionName(rule.Key);
    if (!line.Has(name)) continue;
    const std::optional<ColumnRule> value = ReadRuleText(line.Value(name));
    if (!value) return name + " must be any, none or some";
    constraints.*rule.Member = *value;
  }
  for (const BoundField& bound : BoundFields()) {
    const std::string name = OptionName(bound.Key);
    if (!line.Has(name)) continue;
    const std::optional<std::int64_t> value = ReadBoundText(line.Value(name));
    if (!value) {
      // The range text comes from kLargestAnswerBound, so the message follows that constant.
      return name + " must be a whole number from 0 to " + std::to_string(kLargestAnswerBound);
    }
    constraints.*bound.Member = *value;
  }
  // Compared only when both bounds are set; min 10 with max 5 is rejected, and 5 with 5 is
  // accepted.
  if (constraints.AnswerMin && constraints.AnswerMax &&
      *constraints.AnswerMin > *constraints.AnswerMax) {
    return "--answer-min must not be above --answer-max";
  }
  // "--remainder none" is exact division; any other remainder rule leaves it.
  if (line.Has("--remainder")) {
    // --no-exact-division conflicts only with "none"; with "some" or "any" both options agree.
    if (line.Has("--no-exact-division") && constraints.Remainder == ColumnRule::kNone) {
      return "--remainder none asks for the exact division that --no-exact-division turns off";
    }
    // Overrides whatever ExactDivision held: "some" or "any" set it false and "none" sets it true.
    settings.ExactDivision = constraints.Remainder == ColumnRule::kNone;
  }
  return {};
}

std::string ShortfallLine(const Shortfall& shortfall) {
  // With no constraint to blame, the line points to the four range options instead.
  const std::string relax =
      shortfall.Relax != nullptr ? OptionsOf(shortfall.Relax->Id)
                                 : std::string("the ranges (--min1 --max1 --min2 --max2)");
  std::string text;
  // Exact with 6 possible of 25 asked gives "only 6 exercises possible (25 asked): relax
  // --distinct", and not exact with 3 gives "only found 3 exercises (25 asked)".
  if (shortfall.Exact && shortfall.Possible == 0) {
    text = "no exercise is possible";
  } else {
    text = shortfall.Exact ? "only " : "only found ";
    text.append(std::to_string(shortfall.Possible))
        .append(shortfall.Possible == 1 ? " exercise" : " exercises")
        .append(shortfall.Exact ? " possible (" : " (")
        .append(std::to_string(shortfall.Asked))
        .append(" asked)");
  }
  return text.append(": relax ").append(relax);
}

}  // namespace kestrum::cli
