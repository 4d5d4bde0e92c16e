#include "cli/constraint_options.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace kestrum::cli {
namespace {

// Which constraint each option sets, for the check that it applies.
struct OptionConstraint {
  std::string_view name;
  ConstraintId id;
};

constexpr OptionConstraint kOptionConstraints[] = {
    {"--distinct", ConstraintId::kDistinct},
    {"--no-trivial", ConstraintId::kNoTrivial},
    {"--carry", ConstraintId::kCarry},
    {"--borrow", ConstraintId::kBorrow},
    {"--answer-min", ConstraintId::kAnswerRange},
    {"--answer-max", ConstraintId::kAnswerRange},
    {"--remainder", ConstraintId::kRemainder},
    {"--proper", ConstraintId::kProper},
    {"--reduced", ConstraintId::kReduced},
    {"--like-denominators", ConstraintId::kLikeDenominators},
};

struct FlagOption {
  std::string_view name;
  bool ExerciseConstraints::*field;
};

constexpr FlagOption kFlags[] = {
    {"--distinct", &ExerciseConstraints::Distinct},
    {"--no-trivial", &ExerciseConstraints::NoTrivial},
    {"--proper", &ExerciseConstraints::Proper},
    {"--reduced", &ExerciseConstraints::Reduced},
    {"--like-denominators", &ExerciseConstraints::LikeDenominators},
};

struct RuleOption {
  std::string_view name;
  ColumnRule ExerciseConstraints::*field;
};

constexpr RuleOption kRules[] = {
    {"--carry", &ExerciseConstraints::Carry},
    {"--borrow", &ExerciseConstraints::Borrow},
    {"--remainder", &ExerciseConstraints::Remainder},
};

struct BoundOption {
  std::string_view name;
  std::optional<std::int64_t> ExerciseConstraints::*field;
};

constexpr BoundOption kBounds[] = {
    {"--answer-min", &ExerciseConstraints::AnswerMin},
    {"--answer-max", &ExerciseConstraints::AnswerMax},
};

std::optional<ColumnRule> ReadRule(std::string_view text) {
  if (text == "any") return ColumnRule::kAny;
  if (text == "none") return ColumnRule::kNone;
  if (text == "some") return ColumnRule::kSome;
  return std::nullopt;
}

std::optional<std::int64_t> ReadBound(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 0 || value > kLargestAnswerBound) return std::nullopt;
  return value;
}

// The option names of a constraint, as the shortfall line gives them.
std::string OptionsOf(ConstraintId id) {
  std::string names;
  for (const OptionConstraint& option : kOptionConstraints) {
    if (option.id != id) continue;
    if (!names.empty()) names.append(" and ");
    names.append(option.name);
  }
  return names;
}

}  // namespace

std::string ReadConstraintOptions(const CommandLine& line, ExerciseSettings& settings) {
  ExerciseConstraints& constraints = settings.Constraints;
  for (const OptionConstraint& option : kOptionConstraints) {
    if (line.Has(option.name) &&
        !ConstraintApplies(FindConstraint(option.id), settings.Type, settings.Operation)) {
      return std::string(option.name).append(" does not apply to these exercises");
    }
  }
  for (const FlagOption& flag : kFlags) constraints.*flag.field = line.Has(flag.name);
  for (const RuleOption& rule : kRules) {
    if (!line.Has(rule.name)) continue;
    const std::optional<ColumnRule> value = ReadRule(line.Value(rule.name));
    if (!value) return std::string(rule.name).append(" must be any, none or some");
    constraints.*rule.field = *value;
  }
  for (const BoundOption& bound : kBounds) {
    if (!line.Has(bound.name)) continue;
    const std::optional<std::int64_t> value = ReadBound(line.Value(bound.name));
    if (!value) {
      return std::string(bound.name)
          .append(" must be a whole number from 0 to ")
          .append(std::to_string(kLargestAnswerBound));
    }
    constraints.*bound.field = *value;
  }
  if (constraints.AnswerMin && constraints.AnswerMax && *constraints.AnswerMin > *constraints.AnswerMax) {
    return "--answer-min must not be above --answer-max";
  }
  // "--remainder none" is exact division; any other remainder rule leaves it.
  if (line.Has("--remainder")) {
    if (line.Has("--no-exact-division") && constraints.Remainder == ColumnRule::kNone) {
      return "--remainder none asks for the exact division that --no-exact-division turns off";
    }
    settings.ExactDivision = constraints.Remainder == ColumnRule::kNone;
  }
  return {};
}

std::string ShortfallLine(const Shortfall& shortfall) {
  const std::string relax =
      shortfall.Relax != nullptr ? OptionsOf(shortfall.Relax->Id)
                                 : std::string("the ranges (--min1 --max1 --min2 --max2)");
  std::string text;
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
