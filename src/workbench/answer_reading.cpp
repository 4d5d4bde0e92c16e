/*
 * Turns a written answer into a ChildAnswer. ReadChildAnswer converts the text to half-width,
 * trims blanks and one closing full stop, then looks for a remainder separator before anything
 * else. Only when none occurs does it read a signed number, trying a plain decimal or fraction
 * first and a mixed number after.
 */
#include "workbench/answer_reading.h"

#include <algorithm>
#include <optional>
#include <string>

#include "workbench/digit_strings.h"
#include "workbench/half_width.h"

namespace kestrum {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kFullStop = "。";
// Between quotient and remainder, longest first so that "……余数" is not read as "……".
constexpr std::string_view kRemainderSeparators[] = {"……余数", "……", "...", "…", "余数", "余"};
constexpr std::string_view kMixedSeparators[] = {"又", "+", " "};

// Only spaces and tabs count as blanks; text of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct ReadNumber {
  ExactRational Value;
  bool Unreduced = false;
};

// "a/b" with a denominator above 0.
std::optional<ReadNumber> ReadFraction(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view numerator = Trim(text.substr(0, slash));
  const std::string_view denominator = Trim(text.substr(slash + 1));
  if (!IsDigits(numerator) || !IsDigits(denominator) || StripZeros(denominator) == "0") {
    return std::nullopt;
  }
  ReadNumber number{MakeRational(false, numerator, denominator)};
  // The stored denominator is compared with the written one less its leading zeros, so "3/06"
  // compares against "6" and leading zeros alone never mark a fraction unreduced.
  number.Unreduced = number.Value.Denominator != StripZeros(denominator);
  return number;
}

// A decimal or a fraction, without sign.
std::optional<ReadNumber> ReadUnsigned(std::string_view text) {
  // Any slash sends the text to ReadFraction alone, so "1+1/2" fails here on the numerator "1+1"
  // and is left to ReadMixed.
  if (text.find('/') != std::string_view::npos) return ReadFraction(text);
  if (std::optional<ExactRational> value = ReadDecimal(text)) return ReadNumber{*value};
  return std::nullopt;
}

// "w+a/b", "w又a/b" or "w a/b": a whole number, then a fraction.
std::optional<ReadNumber> ReadMixed(std::string_view text) {
  // The first separator found decides the cut: "2 1/2" has no "又" or "+", is cut at the blank into
  // 2 and 1/2 and reads as 5/2; the result keeps the fraction's Unreduced flag.
  for (std::string_view separator : kMixedSeparators) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) continue;
    const std::string_view whole = Trim(text.substr(0, at));
    std::optional<ReadNumber> fraction = ReadFraction(text.substr(at + separator.size()));
    if (!IsDigits(whole) || !fraction) return std::nullopt;
    fraction->Value = Add(MakeRational(false, whole), fraction->Value);
    return fraction;
  }
  return std::nullopt;
}

std::optional<ReadNumber> ReadSignedNumber(std::string_view text) {
  bool negative = false;
  // A leading sign applies to the whole number, so "-2又1/2" reads as minus 5/2; a leading "+" is
  // removed here and is never taken as a mixed separator.
  if (text.starts_with('-') || text.starts_with('+')) {
    negative = text.front() == '-';
    text = Trim(text.substr(1));
  }
  std::optional<ReadNumber> number = ReadUnsigned(text);
  if (!number) number = ReadMixed(text);
  if (number && negative) number->Value = Subtract(ExactRational{}, number->Value);
  return number;
}

}  // namespace

ChildAnswer ReadChildAnswer(std::string_view text) {
  const std::string halfWidth = ToHalfWidth(text);
  std::string_view answer = Trim(halfWidth);
  if (answer.ends_with(kFullStop)) {
    answer = Trim(answer.substr(0, answer.size() - kFullStop.size()));
  }
  ChildAnswer child;
  if (answer.empty()) return child;

  // From here any text that is not empty but fails to read stays kNotANumber.
  child.Form = AnswerForm::kNotANumber;
  for (std::string_view separator : kRemainderSeparators) {
    const std::size_t at = answer.find(separator);
    if (at == std::string_view::npos) continue;
    const std::string_view quotient = Trim(answer.substr(0, at));
    const std::string_view remainder = Trim(answer.substr(at + separator.size()));
    // The first separator found settles the form: "-3……2" has a quotient that is not all digits
    // and is kNotANumber, without being tried as a number.
    if (!IsDigits(quotient) || !IsDigits(remainder)) return child;
    child.Form = AnswerForm::kRemainder;
    child.Value = MakeRational(false, quotient);
    child.Remainder = MakeRational(false, remainder);
    return child;
  }
  if (const std::optional<ReadNumber> number = ReadSignedNumber(answer)) {
    child.Form = AnswerForm::kNumber;
    child.Value = number->Value;
    child.Unreduced = number->Unreduced;
  }
  return child;
}

}  // namespace kestrum
