/*
 * Turns an exercise text into tokens, with full-width characters mapped to ASCII and each token
 * noting whether it was a sheet sign and how deep in brackets it sits. PlainReader parses the
 * tokens into an exact value and its decimal places. The tokens are then scanned again, apart from
 * the parse, to tell fractions from decimals and whole numbers, to work out a fraction answer's
 * places from the denominator digit counts PlainReader gathered, and to spot a bare whole
 * division. Any failure yields nothing, and ComputeExerciseValue then falls back to the compiler.
 */
#include "workbench/exercise_reading.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "workbench/half_width.h"

namespace kestrum {
namespace {

// Runs of digits and points merge into one 'n' token. Both brackets of a pair carry the depth
// outside them, because ')' decrements before it is pushed and '(' increments after.
struct Token {
  char Kind;  // 'n' for a number, else the ASCII sign or bracket
  std::string Text;
  bool SheetSign = false;  // written as ＋－×÷
  int Depth = 0;           // brackets open around it
};

// Length of the UTF-8 character that starts with `lead`.
std::size_t CharacterLength(unsigned char lead) {
  // Only the lead byte is judged: a lead of 0xE3 gives 3, so all three bytes of that character are
  // taken together.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Nothing when a character is neither a number, a sign, a bracket nor a blank, or the brackets do
// not match.
std::optional<std::vector<Token>> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  int depth = 0;
  while (!text.empty()) {
    // min keeps a character cut short at the end of the text from reading past it.
    const std::size_t length = std::min(CharacterLength(text.front()), text.size());
    const std::string_view character = text.substr(0, length);
    const std::string ascii = ToHalfWidth(character);
    text.remove_prefix(length);
    // Only characters that ToHalfWidth maps to exactly one byte can go on.
    if (ascii.size() != 1) return std::nullopt;
    const char c = ascii.front();
    if (c == ' ' || c == '\t') continue;
    if (IsNumberChar(c)) {
      // A digit or point right after a number extends it, so "12.5" is one token. After a sign or
      // a bracket a new number starts.
      if (tokens.empty() || tokens.back().Kind != 'n') tokens.push_back({'n', "", false, depth});
      tokens.back().Text += c;
      continue;
    }
    if (std::string_view("+-*/()").find(c) == std::string_view::npos) return std::nullopt;
    // A closing bracket before its opener makes depth negative and fails at once.
    if (c == ')' && --depth < 0) return std::nullopt;
    // The sheet flag comes from the original character, not its ASCII form, so ÷ and / stay
    // distinguishable later.
    tokens.push_back({c, "", HasSheetOperationSign(character), depth});
    if (c == '(') ++depth;
  }
  if (depth != 0) return std::nullopt;
  return tokens;
}

struct Term {
  ExactRational Value;
  int Places = 0;
};

class PlainReader {
 public:
  explicit PlainReader(const std::vector<Token>& tokens) : tokens_(tokens) {}

  std::optional<Term> Read() {
    std::optional<Term> value = Sum();
    // Text that parses only in part is refused, such as "(1)(2)" with no sign between the
    // brackets.
    if (at_ != tokens_.size()) return std::nullopt;
    return value;
  }

  // Digit counts of the denominators after each ASCII "/".
  const std::vector<int>& DenominatorDigits() const { return denominatorDigits_; }

 private:
  bool Peek(char kind) const { return at_ < tokens_.size() && tokens_[at_].Kind == kind; }

  std::optional<Term> Sum() {
    std::optional<Term> left = Product();
    // Folds left to right: 7-2-1 is (7-2)-1 = 4.
    while (left && (Peek('+') || Peek('-'))) {
      const char sign = tokens_[at_++].Kind;
      const std::optional<Term> right = Product();
      if (!right) return std::nullopt;
      left->Value =
          sign == '+' ? Add(left->Value, right->Value) : Subtract(left->Value, right->Value);
      // A sum keeps the larger places: 1.5+0.25 keeps 2.
      left->Places = std::max(left->Places, right->Places);
    }
    return left;
  }

  std::optional<Term> Product() {
    std::optional<Term> left = Unary();
    while (left && (Peek('*') || Peek('/'))) {
      const Token& sign = tokens_[at_++];
      // Only an ASCII '/' directly followed by a number records a denominator: "3/25" records 2. A
      // ÷, or a '/' before a bracket, records nothing.
      if (sign.Kind == '/' && !sign.SheetSign && Peek('n')) {
        denominatorDigits_.push_back(static_cast<int>(tokens_[at_].Text.size()));
      }
      const std::optional<Term> right = Unary();
      if (!right) return std::nullopt;
      if (sign.Kind == '*') {
        left->Value = Multiply(left->Value, right->Value);
        // A product's places add: 0.5*0.25 gives 1+2 = 3.
        left->Places += right->Places;
        continue;
      }
      const std::optional<ExactRational> quotient = Divide(left->Value, right->Value);
      // A zero divisor gives no quotient, which makes the whole text not plain.
      if (!quotient) return std::nullopt;
      left->Value = *quotient;
      left->Places = std::max(left->Places, right->Places);
    }
    return left;
  }

  std::optional<Term> Unary() {
    if (Peek('+') || Peek('-')) {
      const bool negate = tokens_[at_++].Kind == '-';
      std::optional<Term> operand = Unary();
      // A leading sign is applied as 0 minus the operand. Because this recurses, "--3" reads as 3.
      if (operand && negate) operand->Value = Subtract(ExactRational{}, operand->Value);
      return operand;
    }
    if (Peek('n')) {
      const std::string& text = tokens_[at_++].Text;
      const std::optional<ExactRational> value = ReadDecimal(text);
      if (!value) return std::nullopt;
      // Places count the digits written after the point, so "2.50" counts 2 although its value is
      // 2.5.
      const std::size_t point = text.find('.');
      return Term{*value,
                  point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1)};
    }
    if (!Peek('(')) return std::nullopt;
    ++at_;
    std::optional<Term> inner = Sum();
    if (!inner || !Peek(')')) return std::nullopt;
    ++at_;
    return inner;
  }

  const std::vector<Token>& tokens_;
  std::size_t at_ = 0;
  std::vector<int> denominatorDigits_;
};

bool HasSheetSigns(const std::vector<Token>& tokens) {
  return std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.SheetSign; });
}

// A bar makes a fraction exercise when the text uses a sheet sign anywhere, as in "1/2＋1/3", or
// when it sits in brackets, like the mixed number "(2+1/3)". A bare "7/2" with ASCII signs stays a
// division.
bool IsFractionExercise(const std::vector<Token>& tokens) {
  const auto isBar = [](const Token& t) { return t.Kind == '/' && !t.SheetSign; };
  const bool sheetSigns = HasSheetSigns(tokens);
  return std::any_of(tokens.begin(), tokens.end(),
                     [&](const Token& t) { return isBar(t) && (sheetSigns || t.Depth > 0); });
}

// Whether the token at `i` is one of the exercise's operations: a sheet sign, or in a text
// without any, a sign after an operand outside brackets.
bool IsOperation(const std::vector<Token>& tokens, std::size_t i, bool sheetSigns) {
  const Token& t = tokens[i];
  if (sheetSigns) return t.SheetSign;
  // Without sheet signs, a sign after a number or a ')' at depth 0 is binary. The '-' of "3*-2"
  // follows '*' and is skipped as unary.
  const bool afterOperand = i > 0 && (tokens[i - 1].Kind == 'n' || tokens[i - 1].Kind == ')');
  return t.Depth == 0 && afterOperand &&
         std::string_view("+-*/").find(t.Kind) != std::string_view::npos;
}

bool OnlyMultiplies(const std::vector<Token>& tokens) {
  const bool sheetSigns = HasSheetSigns(tokens);
  bool any = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!IsOperation(tokens, i, sheetSigns)) continue;
    if (tokens[i].Kind != '*') return false;
    any = true;
  }
  // A text with no operation at all does not count as only multiplying.
  return any;
}

// Examples: "1/12×5/3" has only × and gives 2+1 = 3. "1/12＋5/3" gives the larger count 2 plus 1 =
// 3. "1/4＋1/3" gives 1+1 = 2.
int FractionPlaces(const std::vector<Token>& tokens, const std::vector<int>& digits) {
  if (digits.empty()) return 1;
  if (OnlyMultiplies(tokens)) {
    int sum = 0;
    for (int d : digits) sum += d;
    return sum;
  }
  return *std::max_element(digits.begin(), digits.end()) + 1;
}

std::optional<WholeDivision> ReadWholeDivision(const std::vector<Token>& tokens) {
  // The text must be exactly number, slash, number. Any sign, bracket or further term rules it
  // out. Both ÷ and ASCII '/' qualify, since only Kind is checked.
  if (tokens.size() != 3 || tokens[0].Kind != 'n' || tokens[1].Kind != '/' ||
      tokens[2].Kind != 'n') {
    return std::nullopt;
  }
  // A decimal on either side is not a whole division, as in "17/2.5".
  if (tokens[0].Text.find('.') != std::string::npos ||
      tokens[2].Text.find('.') != std::string::npos) {
    return std::nullopt;
  }
  return WholeDivision{tokens[0].Text, tokens[2].Text};
}

}  // namespace

std::optional<PlainExercise> ReadPlainExercise(std::string_view expression) {
  const std::optional<std::vector<Token>> tokens = Tokenize(expression);
  // Empty or space-only text yields no tokens and is not plain.
  if (!tokens || tokens->empty()) return std::nullopt;
  PlainReader reader(*tokens);
  const std::optional<Term> term = reader.Read();
  if (!term) return std::nullopt;

  PlainExercise exercise;
  exercise.Value = term->Value;
  // Fraction texts take their Places from the denominator digits and skip the decimal check and
  // the whole division.
  if (IsFractionExercise(*tokens)) {
    exercise.Kind = ExerciseKind::kFractions;
    exercise.Places = FractionPlaces(*tokens, reader.DenominatorDigits());
    return exercise;
  }
  const bool decimals = std::any_of(tokens->begin(), tokens->end(), [](const Token& t) {
    return t.Kind == 'n' && t.Text.find('.') != std::string::npos;
  });
  exercise.Kind = decimals ? ExerciseKind::kDecimals : ExerciseKind::kWholeNumbers;
  exercise.Places = term->Places;
  exercise.Division = ReadWholeDivision(*tokens);
  return exercise;
}

}  // namespace kestrum
