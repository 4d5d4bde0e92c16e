// The rewriting passes that turn calls with several arguments into infix chains the precedence
// parser can read:
//   FF(a,b,V,f) and FF(a,b,V,n,f)  ->  ((a)TCmSYS_FF_0_L(b)TCmSYS_FF_1_L(n)TCmSYS_FF_2_L((f')))
//   IF(c,t,e)                       ->  TCmSYS_IF_1(TCmSYS_IF_0(t,e),c)
//   NAME(a,b)                       ->  ((a)NAME(b))
// where L is the integral's nesting level in four digits and f' is f with V replaced by the
// level's internal variable; n is 1000 when it is left out.
//
// Each pass reads its input once: a bracket map gives every call's commas and ")", and the output
// is built from left to right. Arguments that move (the condition of IF) or are wrapped are
// copied by steps on an explicit stack, so deep nesting needs no machine stack. Every stretch a
// step copies starts after a "(", "," or ")" and ends before a "," or ")" (or at the end of the
// text), so the characters around a call read the same as in the rewritten text.
#include <string_view>
#include <vector>

#include "compiler/front/bracket_map.h"
#include "compiler/front/compiler.h"
#include "compiler/front/integral_variables.h"
#include "compiler/front/text.h"

namespace kestrum {
namespace {

constexpr std::size_t kNone = BracketMap::kNone;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsIdentifier(std::string_view text) {
  if (text.empty() || !(IsLetter(text[0]) || text[0] == '_')) return false;
  for (const char c : text) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

// The end of the run of name characters that starts at `begin`.
std::size_t NameEnd(std::string_view text, std::size_t begin) {
  while (begin < text.size() && IsNameChar(text[begin])) ++begin;
  return begin;
}

// The nesting level as the suffix of the integral operators: at least four digits.
std::string LevelSuffix(int level) {
  std::string digits = std::to_string(level);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

// One step of a pass: copy (and rewrite) the input's characters begin..end-1, or append `text`.
struct CopyStep {
  std::size_t begin;
  std::size_t end;
  std::string_view text;
};

// The integral pass. Its steps also enter and leave the bodies of integrals, whose names are
// renamed while they are copied, and write the level operators, whose level is that of the body
// being copied when they run.
class IntegralRewriter {
 public:
  IntegralRewriter(std::string_view input, std::string& output, int baseLevel)
      : input_(input), output_(output), brackets_(input), baseLevel_(baseLevel) {}

  bool Run() {
    output_.clear();
    steps_.push_back({Step::kCopy, 0, input_.size()});
    while (!steps_.empty()) {
      const Step step = steps_.back();
      steps_.pop_back();
      switch (step.kind) {
        case Step::kCopy:
          if (!Copy(step.begin, step.end)) return false;
          break;
        case Step::kLevelOperator:
          output_.append(kOperators[step.begin]).append(LevelSuffix(Level())).append("(");
          break;
        case Step::kDefaultSteps:
          output_.append("1000");
          break;
        case Step::kEnterBody:
          variables_.Enter(input_.substr(step.begin, step.end - step.begin), Level());
          ++depth_;
          output_.append("(");
          break;
        case Step::kLeaveBody:
          variables_.Leave();
          --depth_;
          output_.append(")))");
          break;
      }
    }
    return true;
  }

 private:
  struct Step {
    enum Kind { kCopy, kLevelOperator, kDefaultSteps, kEnterBody, kLeaveBody } kind;
    std::size_t begin;  // kLevelOperator: which operator; kEnterBody: the variable
    std::size_t end;
  };
  static constexpr const char* kOperators[] = {")TCmSYS_FF_0_", ")TCmSYS_FF_1_", ")TCmSYS_FF_2_"};

  int Level() const { return baseLevel_ + depth_; }

  // Copies begin..end-1 up to its first integral call, whose rewriting it then schedules before
  // the rest of the stretch. False when that call is ill-formed.
  bool Copy(std::size_t begin, std::size_t end) {
    const std::size_t call = variables_.Empty() ? CopyToCall(begin, end) : RenameToCall(begin, end);
    return call == kNone || ScheduleCall(call, end);
  }

  // Outside every body names stay as they are: copies up to the first "FF(" that starts a name.
  std::size_t CopyToCall(std::size_t begin, std::size_t end) {
    const std::string_view stretch = input_.substr(0, end);
    for (std::size_t f = stretch.find("FF(", begin); f != kNone; f = stretch.find("FF(", f + 1)) {
      if (f == 0 || !IsNameChar(input_[f - 1])) {
        output_.append(input_.substr(begin, f - begin));
        return f;
      }
    }
    output_.append(input_.substr(begin, end - begin));
    return kNone;
  }

  // Inside a body: copies name by name, each name as the variables rename it, up to the first
  // FF( whose name stands for itself.
  std::size_t RenameToCall(std::size_t begin, std::size_t end) {
    std::size_t i = begin;
    while (i < end) {
      if (!IsNameChar(input_[i])) {
        output_ += input_[i++];
        continue;
      }
      const std::size_t nameEnd = NameEnd(input_.substr(0, end), i);
      const std::string_view name = input_.substr(i, nameEnd - i);
      if (IsDigit(name[0])) {
        output_.append(name);
      } else {
        const std::string_view internal = variables_.InternalName(name);
        if (name == "FF" && nameEnd < end && input_[nameEnd] == '(' && internal.empty()) return i;
        output_.append(internal.empty() ? name : internal);
      }
      i = nameEnd;
    }
    return kNone;
  }

  // Checks the call at `f` and schedules its arguments, level operators and body, then the rest of
  // the stretch up to `end`.
  bool ScheduleCall(std::size_t f, std::size_t end) {
    const std::size_t open = f + 2;
    if (!brackets_.CommaFollows(open)) return false;
    const std::size_t k1 = brackets_.NextStop(open);
    if (!brackets_.CommaFollows(k1)) return false;
    const std::size_t k2 = brackets_.NextStop(k1);
    if (!brackets_.CommaFollows(k2)) return false;
    const std::size_t k3 = brackets_.NextStop(k2);
    const std::size_t close = brackets_.Closing(k3);
    if (close == kNone || !IsIdentifier(input_.substr(k2 + 1, k3 - k2 - 1)) || Level() < 0 ||
        Level() > kMaxIntegralLevel) {
      return false;
    }
    const std::size_t k4 = brackets_.CommaFollows(k3) ? brackets_.NextStop(k3) : kNone;
    const std::size_t bodyBegin = (k4 == kNone ? k3 : k4) + 1;

    output_.append("((");
    steps_.push_back({Step::kCopy, close + 1, end});
    steps_.push_back({Step::kLeaveBody, 0, 0});
    steps_.push_back({Step::kCopy, bodyBegin, close});
    steps_.push_back({Step::kEnterBody, k2 + 1, k3});
    steps_.push_back({Step::kLevelOperator, 2, 0});
    if (k4 == kNone) {
      steps_.push_back({Step::kDefaultSteps, 0, 0});
    } else {
      steps_.push_back({Step::kCopy, k3 + 1, k4});
    }
    steps_.push_back({Step::kLevelOperator, 1, 0});
    steps_.push_back({Step::kCopy, k1 + 1, k2});
    steps_.push_back({Step::kLevelOperator, 0, 0});
    steps_.push_back({Step::kCopy, open + 1, k1});
    return true;
  }

  std::string_view input_;
  std::string& output_;
  const BracketMap brackets_;
  IntegralVariables variables_;
  std::vector<Step> steps_;
  const int baseLevel_;
  int depth_ = 0;
};

}  // namespace

bool TCompile::RewriteIntegrals(const std::string& input, std::string& output) {
  IntegralRewriter rewriter(input, output, IntegralLevel);
  if (rewriter.Run()) return true;
  ErrorCode = kErrIntegralFormat;
  return false;
}

// Each call IF(A,B) becomes TCmSYS_IF_1(TCmSYS_IF_0(B),A): then and else (with any
// further arguments) go first, the condition last.
bool TCompile::RewriteIfs(const std::string& input, std::string& output) {
  const std::string_view text = input;
  const BracketMap brackets(text);
  output.clear();
  std::vector<CopyStep> steps{{0, text.size(), {}}};
  while (!steps.empty()) {
    const CopyStep step = steps.back();
    steps.pop_back();
    if (!step.text.empty()) {
      output.append(step.text);
      continue;
    }
    const std::string_view stretch = text.substr(0, step.end);
    std::size_t q = stretch.find("IF", step.begin);
    // IF starts a call when it starts a name and a blank or "(" follows.
    while (q != kNone && !((q == 0 || !IsNameChar(text[q - 1])) && q + 2 < text.size() &&
                           (IsBlank(text[q + 2]) || text[q + 2] == '('))) {
      q = stretch.find("IF", q + 2);
    }
    if (q == kNone) {
      output.append(text.substr(step.begin, step.end - step.begin));
      continue;
    }
    std::size_t open = q + 2;
    while (open < text.size() && IsBlank(text[open])) ++open;
    const bool bracketFollows = open + 1 < text.size() && text[open] == '(';
    const std::size_t k1 =
        bracketFollows && brackets.CommaFollows(open) ? brackets.NextStop(open) : kNone;
    const std::size_t close =
        k1 != kNone && brackets.CommaFollows(k1) ? brackets.Closing(k1) : kNone;
    if (close == kNone) {
      ErrorCode = kErrIfFormat;
      return false;
    }
    output.append(text.substr(step.begin, q - step.begin)).append("TCmSYS_IF_1(TCmSYS_IF_0(");
    steps.push_back({close + 1, step.end, {}});
    steps.push_back({0, 0, ")"});
    steps.push_back({open + 1, k1, {}});
    steps.push_back({0, 0, "),"});
    steps.push_back({k1 + 1, close, {}});
  }
  return true;
}

// NAME(a1,...,am) becomes ((a1)((a2)...((am-1)NAME(am))...)): at NAME "((", at each comma but the
// last ")((", at the last ")NAME(", and at the ")" one ")" for each argument.
bool TCompile::RewriteArgLists(const std::string& input, std::string& output) {
  const std::string_view text = input;
  const BracketMap brackets(text);
  output.clear();
  // The groups open at the current position, innermost last: for a call its name, for a plain
  // bracket an empty one.
  struct Group {
    std::string_view name;
    std::size_t commas;
  };
  std::vector<Group> groups;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsNameChar(c)) {
      const std::size_t end = NameEnd(text, i);
      if (end < text.size() && text[end] == '(' && brackets.CommaFollows(end)) {
        if (brackets.Closing(end) == kNone) break;
        groups.push_back({text.substr(i, end - i), 0});
        output.append("((");
        i = end + 1;
      } else {
        output.append(text.substr(i, end - i));
        i = end;
      }
      continue;
    }
    if (c == '(') {
      if (brackets.CommaFollows(i)) break;
      groups.push_back({{}, 0});
    } else if (c == ',') {
      if (groups.empty()) break;
      Group& group = groups.back();
      ++group.commas;
      if (brackets.CommaFollows(i)) {
        output.append(")((");
      } else {
        output.append(")").append(group.name).append("(");
      }
      ++i;
      continue;
    } else if (c == ')' && !groups.empty()) {
      output.append(groups.back().commas + 1, ')');
      groups.pop_back();
      ++i;
      continue;
    }
    output += c;
    ++i;
  }
  if (i == text.size()) return true;
  ErrorCode = kErrFunctionFormat;
  return false;
}

}  // namespace kestrum
