// The rewriting passes that turn calls with several arguments into infix chains the precedence
// parser can read:
//   FF(a,b,V,f) and FF(a,b,V,n,f)  ->  ((a)TCmSYS_FF_0_L(b)TCmSYS_FF_1_L(n)TCmSYS_FF_2_L((f')))
//   IF(c,t,e)                       ->  TCmSYS_IF_1(TCmSYS_IF_0(t,e),c)
//   NAME(a,b)                       ->  ((a)NAME(b))
// where L is the integral's nesting level in four digits and f' is f with V replaced by the
// level's internal variable. Each pass rewrites its leftmost call and looks again from there,
// since text before the call cannot hold another one. Look-ahead and look-behind stay inside the
// text whatever it holds.
#include <algorithm>
#include <string_view>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"

namespace kestrum {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The ")" that closes the group containing position `from`.
std::size_t FindClosingBracket(std::string_view text, std::size_t from) {
  std::ptrdiff_t count = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '(') {
      --count;
    } else if (text[i] == ')' && ++count == 1) {
      return i;
    }
  }
  return kNone;
}

// The "(" that opens the group containing position `from`, found walking backwards.
std::size_t FindOpeningBracket(std::string_view text, std::size_t from) {
  std::ptrdiff_t count = 0;
  for (std::size_t i = from + 1; i-- > 0;) {
    if (text[i] == ')') {
      --count;
    } else if (text[i] == '(' && ++count == 1) {
      return i;
    }
  }
  return kNone;
}

// The first "," outside nested brackets in positions first..last.
std::size_t FindTopLevelComma(std::string_view text, std::size_t first, std::size_t last) {
  if (first == kNone || last == kNone) return kNone;
  std::ptrdiff_t depth = 0;
  for (std::size_t i = first; i <= last && i < text.size(); ++i) {
    if (text[i] == '(') {
      --depth;
    } else if (text[i] == ')') {
      ++depth;
    } else if (text[i] == ',' && depth == 0) {
      return i;
    }
  }
  return kNone;
}

// The position after `position`, or none.
std::size_t After(std::size_t position) { return position == kNone ? kNone : position + 1; }

// Moves the characters middle..last-1 in front of the characters first..middle-1.
void Rotate(std::string& text, std::size_t first, std::size_t middle, std::size_t last) {
  const auto at = [&text](std::size_t i) { return text.begin() + static_cast<std::ptrdiff_t>(i); };
  std::rotate(at(first), at(middle), at(last));
}

// The characters strictly between positions `open` and `close`.
std::string_view Between(std::string_view text, std::size_t open, std::size_t close) {
  return text.substr(open + 1, close - open - 1);
}

bool IsIdentifier(std::string_view text) {
  if (text.empty() || !(IsLetter(text[0]) || text[0] == '_')) return false;
  for (const char c : text) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

// An "FF(" whose first F does not continue a name, at or after `from`.
std::size_t FindIntegralCall(std::string_view text, std::size_t from) {
  for (std::size_t f = text.find("FF(", from); f != kNone; f = text.find("FF(", f + 1)) {
    if (f == 0 || !IsNameChar(text[f - 1])) return f;
  }
  return kNone;
}

// The nesting level as the suffix of the integral operators: at least four digits.
std::string LevelSuffix(int level) {
  std::string digits = std::to_string(level);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

}  // namespace

bool TCompile::RewriteIntegrals(const std::string& input, std::string& output) {
  output = input;
  std::string rewritten;
  std::size_t from = 0;
  for (;;) {
    const std::size_t f = FindIntegralCall(output, from);
    if (f == kNone) return true;
    const std::string_view text = output;
    const std::size_t o = f + 2;
    const std::size_t c = FindClosingBracket(text, o + 1);
    const std::size_t k1 = FindTopLevelComma(text, o + 1, c);
    const std::size_t k2 = FindTopLevelComma(text, After(k1), c);
    const std::size_t k3 = FindTopLevelComma(text, After(k2), c);
    if (k3 == kNone || !IsIdentifier(Between(text, k2, k3)) || IntegralLevel < 0 ||
        IntegralLevel > kMaxIntegralLevel) {
      ErrorCode = kErrIntegralFormat;
      return false;
    }
    const std::size_t k4 = FindTopLevelComma(text, k3 + 1, c);
    const std::string_view steps = k4 == kNone ? std::string_view("1000") : Between(text, k3, k4);
    const std::string body(k4 == kNone ? Between(text, k3, c) : Between(text, k4, c));
    const std::string level = LevelSuffix(IntegralLevel);
    const std::string integrand = SubstituteVariable(body, Between(text, k2, k3));
    if (ErrorCode != kErrNone) return false;

    rewritten.assign(text.substr(0, f));
    rewritten.append("((").append(Between(text, o, k1)).append(")TCmSYS_FF_0_").append(level);
    rewritten.append("(").append(Between(text, k1, k2)).append(")TCmSYS_FF_1_").append(level);
    rewritten.append("(").append(steps).append(")TCmSYS_FF_2_").append(level);
    rewritten.append("(").append(integrand).append("))");
    rewritten.append(text.substr(c + 1));
    output.swap(rewritten);
    from = f;
  }
}

// Replaces every identifier equal to `variable` (ignoring case) in "(" body ")" by the internal
// variable of the current level, then rewrites the integrals inside one level deeper. When those
// fail, ErrorCode is set and the caller gives up.
std::string TCompile::SubstituteVariable(const std::string& body, std::string_view variable) {
  const std::string internalName = "TCMSYS_CONST_FF_X_" + std::to_string(IntegralLevel);
  ++IntegralLevel;
  std::string wrapped;
  wrapped.reserve(body.size() + 2);
  wrapped += '(';
  std::size_t i = 0;
  while (i < body.size()) {
    const bool startsName = (IsLetter(body[i]) || body[i] == '_') &&
                            (i == 0 || !IsNameChar(body[i - 1]));
    if (!startsName) {
      wrapped += body[i++];
      continue;
    }
    std::size_t end = i;
    while (end < body.size() && IsNameChar(body[end])) ++end;
    const std::string_view name = std::string_view(body).substr(i, end - i);
    if (EqualsIgnoringCase(name, variable)) {
      wrapped += internalName;
    } else {
      wrapped += name;
    }
    i = end;
  }
  wrapped += ')';
  std::string result;
  if (!RewriteIntegrals(wrapped, result)) result.swap(wrapped);
  --IntegralLevel;
  return result;
}

bool TCompile::RewriteIfs(const std::string& input, std::string& output) {
  output = input;
  std::size_t p = 0;
  for (;;) {
    const std::size_t q = output.find("IF", p);
    if (q == kNone) return true;
    const std::string_view text = output;
    const bool startsName = q == 0 || !IsNameChar(text[q - 1]);
    const bool callFollows = q + 2 < text.size() && (IsBlank(text[q + 2]) || text[q + 2] == '(');
    if (!startsName || !callFollows) {
      p = q + 2;
      continue;
    }
    std::size_t o = q + 2;
    while (o < text.size() && IsBlank(text[o])) ++o;
    const bool bracketFollows = o + 1 < text.size() && text[o] == '(';
    const std::size_t c = bracketFollows ? FindClosingBracket(text, o + 1) : kNone;
    const std::size_t k1 = FindTopLevelComma(text, o + 1, c);
    const std::size_t k2 = FindTopLevelComma(text, After(k1), c);
    if (k2 == kNone) {
      ErrorCode = kErrIfFormat;
      return false;
    }
    // In place, with A the condition and B the then and else arguments: IF(A,B) -> IF(B)A, ->
    // IF(B)A) -> IF(B),A) -> TCmSYS_IF_1(TCmSYS_IF_0(B),A).
    Rotate(output, o + 1, k1 + 1, c + 1);
    output[c] = ')';
    output.insert(o + 1 + (c - k1), 1, ',');
    output.replace(q, o - q + 1, "TCmSYS_IF_1(TCmSYS_IF_0(");
    p = q;
  }
}

bool TCompile::RewriteArgLists(const std::string& input, std::string& output) {
  output = input;
  std::size_t from = 0;
  for (;;) {
    const std::size_t k = output.find(',', from);
    if (k == kNone) return true;
    const std::string_view text = output;
    const std::size_t c = FindClosingBracket(text, k + 1);
    const std::size_t o = FindOpeningBracket(text, k);
    std::size_t s = o;
    while (s != kNone && s > 0 && IsNameChar(text[s - 1])) --s;
    if (c == kNone || o == kNone || s == o) {
      ErrorCode = kErrFunctionFormat;
      return false;
    }
    // In place: NAME(a,b) -> NAME(a,b)) -> NAME(a(b)) -> (aNAME(b)) -> (a)NAME(b)) ->
    // ((a)NAME(b)).
    output.insert(c + 1, 1, ')');
    output[k] = '(';
    Rotate(output, s, o, k);
    output.insert(s + (k - o), 1, ')');
    output.insert(s, 1, '(');
    from = s;
  }
}

}  // namespace kestrum
