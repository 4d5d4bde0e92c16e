// Pre-processing: the source text becomes the token stream in thirteen steps. Brackets are
// checked, the text is upper-cased, comments, blanks and operator forms are normalised, unary
// signs become infix ones, integrals, IF and argument lists are rewritten (call_rewriting.cpp)
// and the tokenizer reads the tokens. Each step is one left-to-right pass; two buffers take turns
// as input and output, so a compilation allocates little beyond them.
//
// The steps are written as if the text were padded with blanks: a look-behind before the first
// character or a look-ahead past the last one reads a blank. The passes never read outside the
// text.
#include <array>
#include <cstdint>
#include <string_view>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"

namespace kestrum {
namespace {

// The character at `index`, or a blank anywhere outside the text.
char PaddedAt(std::string_view text, std::size_t index) {
  return index < text.size() ? text[index] : ' ';
}

// The characters next to which blanks are dropped.
bool IsOperatorChar(char c) {
  switch (c) {
    case '%': case '(': case ')': case '*': case '+': case ',': case '-':
    case '/': case '<': case '=': case '>': case '\\': case '^':
      return true;
    default:
      return false;
  }
}

// Whether a comment starts somewhere in `text`: "{", "//" or "/*".
bool HasCommentOpening(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' || (c == '/' && (PaddedAt(text, i + 1) == '/' || PaddedAt(text, i + 1) == '*'))) {
      return true;
    }
  }
  return false;
}

// The four normalising passes below write at `out`, which has room for twice the input (only
// the unary minus lengthens the text), and return the end of what they wrote.

// Step 4. TAB, LF and CR become blanks. The word MOD becomes "%" only with a real space on each
// side in the source, so a TAB before it leaves the word (and the tokenizer rejects the blanks
// around it). A "#" outside comments would end the token text early: null.
char* NormalizeControlsAndMod(std::string_view in, char* out) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '#') return nullptr;
    if (c == '\t' || c == '\n' || c == '\r') {
      *out++ = ' ';
    } else if (c == 'M' && (i == 0 || in[i - 1] == ' ') && PaddedAt(in, i + 1) == 'O' &&
               PaddedAt(in, i + 2) == 'D' && PaddedAt(in, i + 3) == ' ') {
      *out++ = '%';
      i += 2;
    } else {
      *out++ = c;
    }
  }
  return out;
}

// Step 5. "**" becomes "^"; a run of three or more stars stays as it is.
char* JoinDoubleStars(std::string_view in, char* out) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    const bool pair = in[i] == '*' && PaddedAt(in, i + 1) == '*';
    if (pair && (i == 0 || in[i - 1] != '*') && PaddedAt(in, i + 2) != '*') {
      *out++ = '^';
      ++i;
    } else {
      *out++ = in[i];
    }
  }
  return out;
}

// Steps 6 and 7. Spaces before and after an operator character are dropped, then the text is
// trimmed. Spaces between two names or numbers stay for the tokenizer to reject.
char* DropBlanksAroundOperators(std::string_view in, char* out) {
  char* const begin = out;
  std::size_t i = 0;
  while (i < in.size()) {
    const char c = in[i++];
    if (IsOperatorChar(c)) {
      while (out != begin && out[-1] == ' ') --out;
      *out++ = c;
      while (i < in.size() && in[i] == ' ') ++i;
    } else if (c != ' ' || out != begin) {
      *out++ = c;
    }
  }
  while (out != begin && out[-1] == ' ') --out;
  return out;
}

// Step 8. A sign at the start or after "(" or "," is unary: "+" goes, "-" becomes "0-".
char* RewriteUnarySigns(std::string_view in, char* out) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    const bool unary = (c == '+' || c == '-') && (i == 0 || in[i - 1] == '(' || in[i - 1] == ',');
    if (unary && c == '-') *out++ = '0';
    if (!unary || c == '-') *out++ = c;
  }
  return out;
}

// What a scan of the text finds that some pass rewrites, or that the scan itself looks at.
enum CharClass : std::uint8_t {
  kBlankChar = 1,     // " ", which passes drop, and TAB, LF and CR, which become blanks
  kHashChar = 2,      // "#", which the text may not hold
  kStarChar = 4,      // "*", two of which may make a power
  kCommentChar = 8,   // "{", and the "/" or "*" after a "/": a comment opens
  kCallChar = 16,     // "F": the names of the integral and IF calls have it
  kCommaChar = 32,    // ",", between the arguments of a call
  kCheckedChar = 64,  // "(", ")", "+", "-", "/" and "*", which the scan looks at more closely
};

constexpr std::array<std::uint8_t, 256> MakeCharClasses() {
  std::array<std::uint8_t, 256> classes{};
  for (const char c : {' ', '\t', '\n', '\r'}) classes[static_cast<unsigned char>(c)] = kBlankChar;
  classes['#'] = kHashChar;
  classes['{'] = kCommentChar;
  classes['F'] = kCallChar;
  classes[','] = kCommaChar;
  for (const char c : {'(', ')', '+', '-', '/'}) {
    classes[static_cast<unsigned char>(c)] = kCheckedChar;
  }
  classes['*'] = kStarChar | kCheckedChar;
  return classes;
}

constexpr std::array<std::uint8_t, 256> kCharClasses = MakeCharClasses();

// Upper-cases the text and reports what it holds: the classes of its characters, whether its
// brackets balance, and whether a sign stands where it is unary (at the start or after "(" or
// ",", as the text reads once its blanks are dropped).
struct TextScan {
  std::uint8_t classes = 0;
  bool balanced = true;
  bool unarySign = false;
};

TextScan ScanAndUpperCase(std::string& text) {
  TextScan scan;
  std::ptrdiff_t depth = 0;
  char previous = '(';
  for (char& c : text) {
    c = UpperChar(c);
    const std::uint8_t charClass = kCharClasses[static_cast<unsigned char>(c)];
    scan.classes |= charClass;
    if ((charClass & kCheckedChar) != 0) {
      switch (c) {
        case '(':
          ++depth;
          break;
        case ')':
          if (--depth < 0) scan.balanced = false;
          break;
        case '+':
        case '-':
          if (previous == '(' || previous == ',') scan.unarySign = true;
          break;
        default:  // "/" or "*"
          if (previous == '/') scan.classes |= kCommentChar;
          break;
      }
    }
    previous = c;
  }
  scan.balanced = scan.balanced && depth == 0;
  return scan;
}

// Runs one normalising pass from `text` into `scratch` and makes the result the text; false when
// the pass rejects the text.
bool RunPass(char* (*pass)(std::string_view, char*), std::string& text, std::string& scratch) {
  scratch.resize(2 * text.size());
  const char* end = pass(text, scratch.data());
  if (end == nullptr) return false;
  scratch.resize(static_cast<std::size_t>(end - scratch.data()));
  text.swap(scratch);
  return true;
}

// Runs the passes that the scan shows the text needs. Each pass runs only when the text holds
// what it rewrites: otherwise it would copy the text unchanged. A text without blanks, "#" and
// comments needs neither the comment pass (whose one trailing blank the blank pass would drop
// again) nor the control and blank passes. No pass writes an "F", and only the IF pass writes a
// comma, so a text without them has no call to rewrite.
bool RunPasses(TCompile& compiler, std::string& text, const TextScan& scan) {
  // Both buffers get room for the usual growth, so the passes seldom allocate.
  const std::size_t room = 2 * text.size() + 64;
  text.reserve(room);
  // The second buffer stays with the thread, as the first stays with the object.
  thread_local std::string scratch;
  scratch.reserve(room);

  const bool comments = compiler.AllowComments && (scan.classes & kCommentChar) != 0;
  if (comments || (scan.classes & (kBlankChar | kHashChar)) != 0) {
    if (compiler.AllowComments) {
      compiler.StripComments(text);
      if (compiler.ErrorCode != kErrNone) return false;
    }
    if (!RunPass(NormalizeControlsAndMod, text, scratch)) {
      compiler.ErrorCode = kErrCharacter;
      return false;
    }
    RunPass(JoinDoubleStars, text, scratch);
    RunPass(DropBlanksAroundOperators, text, scratch);
    RunPass(RewriteUnarySigns, text, scratch);
  } else {
    if ((scan.classes & kStarChar) != 0) RunPass(JoinDoubleStars, text, scratch);
    if (scan.unarySign) RunPass(RewriteUnarySigns, text, scratch);
  }

  const auto rewrite = [&](bool (TCompile::*pass)(const std::string&, std::string&)) {
    if (!(compiler.*pass)(text, scratch)) return false;
    text.swap(scratch);
    return true;
  };
  const bool mayCall = (scan.classes & kCallChar) != 0;
  if (mayCall && text.find("FF(") != std::string::npos &&
      !rewrite(&TCompile::RewriteIntegrals)) {
    return false;
  }
  const bool ifs = mayCall && text.find("IF") != std::string::npos;
  if (ifs && !rewrite(&TCompile::RewriteIfs)) return false;
  const bool commas = ifs || (scan.classes & kCommaChar) != 0;
  return !(commas && text.find(',') != std::string::npos &&
           !rewrite(&TCompile::RewriteArgLists));
}

// The classes that make RunPasses do anything.
constexpr std::uint8_t kRewrittenChars =
    kBlankChar | kHashChar | kStarChar | kCommentChar | kCallChar | kCommaChar;

}  // namespace

// "//" runs to the next CR LF (a bare LF does not end it) or to the end of the text; "/*" runs to
// "*/" and "{" to "}". Each comment becomes one space; comments do not nest. The text keeps one
// trailing space unless a line comment ran to its end.
void TCompile::StripComments(std::string& text) {
  const std::string_view in = text;
  // Without an opening mark the pass would copy the text unchanged; the text keeps its buffer.
  if (!HasCommentOpening(in)) {
    text += ' ';
    return;
  }
  std::string out;
  out.reserve(in.size() + 1);
  std::size_t i = 0;
  while (i < in.size()) {
    const char c = in[i];
    const char next = PaddedAt(in, i + 1);
    if (c == '/' && next == '/') {
      const std::size_t end = in.find("\r\n", i + 2);
      if (end == std::string_view::npos) {
        text.swap(out);
        return;
      }
      out += ' ';
      i = end + 2;
    } else if ((c == '/' && next == '*') || c == '{') {
      const bool brace = c == '{';
      const std::size_t end = brace ? in.find('}', i + 1) : in.find("*/", i + 2);
      if (end == std::string_view::npos) {
        ErrorCode = kErrComment;
        return;
      }
      out += ' ';
      i = end + (brace ? 1 : 2);
    } else {
      out += c;
      ++i;
    }
  }
  out += ' ';
  text.swap(out);
}

bool TCompile::PreprocessTokens(std::string_view source) {
  Tokens.clear();
  try {
    std::string& text = TokenSource;
    text.assign(source);
    const TextScan scan = ScanAndUpperCase(text);
    if (!scan.balanced) {
      ErrorCode = kErrBrackets;
      return false;
    }
    if (((scan.classes & kRewrittenChars) != 0 || scan.unarySign) &&
        !RunPasses(*this, text, scan)) {
      return false;
    }
    // The names of the tokens point into the text, which the object keeps while it compiles.
    Tokenize(text);
    return ErrorCode == kErrNone;
  } catch (...) {
    return false;
  }
}

bool TCompile::Preprocess(std::string& text) {
  if (!PreprocessTokens(text)) return false;
  text = TokenText();
  return true;
}

}  // namespace kestrum
