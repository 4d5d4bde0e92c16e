// The expression compiler: one object turns one expression text into x87 machine code that the
// caller runs directly. The state of a compilation lives in three parts with interfaces of their
// own: the parameter table (front/parameter_table.h), the translation state
// (translate/translation_state.h) and the code buffer (x87/code_buffer.h); every operation is one
// row of the operation table (translate/operation_table.h). The object's methods coordinate them
// and live in the file of their stage:
//   front/      compiler.cpp (object, reset, errors), function_table.cpp, preprocess.cpp,
//               call_rewriting.cpp, tokenizer.cpp
//   translate/  parser.cpp, dispatch.cpp, folding.cpp
//   x87/        emitters.cpp, directives.cpp, run.cpp
// README.md ("The compiler") follows one expression through them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/front/error_codes.h"
#include "compiler/front/function_table.h"
#include "compiler/front/operation.h"
#include "compiler/front/parameter_table.h"
#include "compiler/front/text.h"
#include "compiler/front/token.h"
#include "compiler/translate/translation_state.h"
#include "compiler/x87/code_buffer.h"
#include "compiler/x87/low_memory.h"

namespace kestrum {

inline constexpr int kOperandAreaSize = 32768;
inline constexpr int kScratchSize = 16384;
inline constexpr int kOperandSlots = 1024;     // 16-byte slots of the run-time operand stack
inline constexpr int kMaxIntegralLevel = 127;  // the last integral frame that fits the scratch area

// Everything the generated code addresses besides the value slots: the scratch area, the operand
// stack and the random state. It lives in low memory so that 32-bit addresses reach it.
struct RunArea {
  alignas(16) std::uint8_t OperandArea[kOperandAreaSize];
  std::uint32_t RandomSeed;
  std::uint32_t RandomSeedHigh;  // always 0: the seed reads as an unsigned 64-bit integer
  // Integral loops read the time-stamp counter once this count of loop-code bytes run drops below
  // zero, and end with an invalid operation once it has passed Deadline. The cost of a byte of
  // code depends on the operands (an infinity or a denormal makes each instruction a hundred
  // times slower), so only the clock bounds the time of one call.
  std::int32_t ClockCountdown;
  std::uint64_t Deadline;
};

inline constexpr std::int32_t kClockReadInterval = 1 << 16;  // bytes of loop code
// Time-stamp counter ticks one call may spend: a quarter to half a second at the 2 to 4 GHz
// at which the counters of current x86-64 processors run.
inline constexpr std::uint64_t kRunTicks = std::uint64_t{1} << 30;
inline constexpr Extended kMaxIntegralSteps = 10000000;  // a larger constant step count is refused

// Everything one compilation writes besides the object's own settings: the text, its tokens, the
// three parts that own the state, and the run area. A thread keeps the workspace of the last
// object it destroyed for the next one (compiler.cpp).
struct CompilerWorkspace {
  std::string ExprText;
  std::vector<Token> Tokens;
  std::string TokenSource;
  ParameterTable Params;
  TranslationState State;
  CodeBuffer Code;
  LowBlock Work;  // holds the RunArea
};

class TCompile {
 private:
  // Declared first: the references below point into it.
  std::unique_ptr<CompilerWorkspace> Workspace;

 public:
  TCompile();
  ~TCompile();
  TCompile(const TCompile&) = delete;
  TCompile& operator=(const TCompile&) = delete;

  // ---- Public interface (compiler.cpp) ----
  // False with ErrorCode 0 only when the parameter list is rejected; every other failure,
  // an internal one included, leaves its code.
  bool SetText(std::string_view text, std::string_view paramList, bool compile);
  bool Compile();
  std::int32_t GetError() const { return ErrorCode; }
  static std::string GetErrorText(std::int32_t code);
  // The value slot of a parameter or constant; null when the table has no such name.
  std::uint8_t* GetParamAddress(std::string_view name) const;
  void Reset();
  void SeedRandom();
  void SetAllowComments(bool allow) { AllowComments = allow; }
  void SetFoldConstants(bool fold) { FoldConstants = fold; }

  // Runs the compiled function with the fault-checking control word and turns an
  // invalid-operation, division-by-zero or overflow condition into a FloatingPointFault.
  Extended Run();  // run.cpp

  // ---- Function table (function_table.cpp) ----
  void InitFunctions();
  void AddFunction(std::string_view name, Operation emitter, std::uint8_t argCount);
  bool IsFunction(std::string_view name) const;
  int IndexOfFunction(std::string_view name) const;
  static bool IsIntegralName(std::string_view name);
  static std::string IntegralBaseName(std::string_view name);

  // ---- The parameter table's registrations, as the tokenizer makes them ----
  int SlotOfParam(std::string_view name) { return Params.SlotOf(name); }
  int AddConstant(Extended value) { return Params.AddConstant(value); }
  std::string ParamName(int index) const { return Params.NameOf(index); }
  static bool IsConstantName(std::string_view name) {
    return ParameterTable::IsConstantName(name);
  }

  // ---- Pre-processing (preprocess.cpp, call_rewriting.cpp) ----
  // Pre-processes `text` into Tokens and writes their token text back into it.
  bool Preprocess(std::string& text);
  void StripComments(std::string& text);
  // The call rewriting passes read `input` and write all of `output`; on failure they set
  // ErrorCode and leave `output` unspecified. Integrals start at IntegralLevel, which stays as it is.
  bool RewriteIntegrals(const std::string& input, std::string& output);
  bool RewriteIfs(const std::string& input, std::string& output);
  bool RewriteArgLists(const std::string& input, std::string& output);

  // Pre-processes `text` into Tokens, the stream the parser reads.
  bool PreprocessTokens(std::string_view text);

  // ---- Tokenizer (tokenizer.cpp); positions are 1-based, 0 means none ----
  // Reads pre-processed text into Tokens; its names stay in `input`, which must outlive them.
  void Tokenize(std::string_view input);
  // The token text of Tokens: each name with "&" or "@" in front, then a run of "#".
  std::string TokenText() const;
  // The token of the function or operator `name` (any case, with or without "@"): its built-in
  // entry and routine, its parser class, and the object's entry, -1 when it has none.
  Token FunctionToken(std::string_view name) const;
  static int ScanIdentifier(std::string_view text, int start);
  static int ScanNumber(std::string_view text, int start);

  // ---- Parser (parser.cpp) ----
  // Parses Tokens and emits their code after the prologue; the second half of Compile.
  bool Translate();
  // Ends the code with the return, resolves its addresses and points Entry at it.
  bool Link();
  static int OperatorRelation(std::string_view top, std::string_view incoming);

  // ---- Operands and operations (dispatch.cpp) ----
  // Loads the value of parameter entry `slot` on top of the run-time values.
  void LoadOperand(int slot);
  // Replaces the code of the `count` values on top with a load of the constant `value`.
  void ReplaceWithConstant(int count, Extended value);
  // Folds or emits the operation of an operator token that the parser reduces.
  void ReduceOperation(const Token& token);
  bool CheckIntegralNesting(Operation operation, int level);
  // Loads a new numbered constant holding `value`.
  void EmitLoadConstant(Extended value);

  // ---- Constant folding (folding.cpp) ----
  enum class FoldResult { kNone, kOneOperand, kTwoOperand };
  // Applies the folding rules to the operation of function entry `function` over the current
  // and the previous operand state. A power with a constant integral exponent may change
  // `function` to a cheaper operation and rewrite the code. A fold that raises invalid
  // operation, division by zero or overflow throws.
  FoldResult FoldOperation(int& function, Extended& result);

  // ---- Emitters (emitters.cpp and the emitter tables) ----
  // A decoded instruction sequence and its items (x87/sequence_program.h).
  enum class SequenceItemKind : std::uint8_t;
  struct SequenceItem;
  struct SequenceProgram;
  // Emits the instruction sequence of `operation`; `level` is the nesting level of integrals.
  void EmitOperation(Operation operation, int level);
  void PlaySequence(const SequenceProgram& program, int level);
  bool FetchLeftOperand(bool keepOrder);
  // Stores ST(0) into (and pops) or loads the frame slot at `offset` of level 0, moved by `level`.
  void EmitFrameAccess(SequenceItemKind access, int offset, int level);  // directives.cpp
  void EmitDirective(SequenceItemKind directive, int level);             // directives.cpp

  // ---- Switches ----
  bool AllowComments = true;
  bool ReciprocalDivision = true;
  bool Peephole = true;
  bool FoldConstants = true;

  CompiledFunction Entry = nullptr;
  std::string& ExprText;
  std::int32_t ErrorCode = 0;

  FunctionTable Functions;
  int FunctionCount = 0;

  // The token stream of the text being compiled, and the pre-processed text its names are in.
  std::vector<Token>& Tokens;
  std::string& TokenSource;
  int IntegralLevel = 0;  // of the first integral that call rewriting meets

  // The three parts that own the state of a compilation.
  ParameterTable& Params;
  TranslationState& State;
  CodeBuffer& Code;

  // Whether the code has an integral loop, which reads the clock: only then does Run() set the
  // deadline.
  bool ReadsClock = false;

  LowBlock& Work;  // holds the RunArea
  RunArea& Area() const { return *reinterpret_cast<RunArea*>(Work.Data()); }
};

}  // namespace kestrum
