// The expression compiler: one object turns one expression text into x87 machine code that the
// caller runs directly. Its methods live in the file of their stage:
//   front/      compiler.cpp (object, reset, errors), function_table.cpp, parameters.cpp,
//               preprocess.cpp, call_rewriting.cpp, tokenizer.cpp
//   translate/  parser.cpp, dispatch.cpp, folding.cpp
//   x87/        code_buffer.cpp, run.cpp, emitters_*.cpp
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/front/error_codes.h"
#include "compiler/front/function_table.h"
#include "compiler/front/growable_array.h"
#include "compiler/front/operation.h"
#include "compiler/front/token.h"
#include "compiler/x87/low_memory.h"

namespace kestrum {

// The 80-bit x87 extended real; every parameter, constant and result is one.
using Extended = long double;

// The compiled function: no arguments, the result in ST(0).
using CompiledFunction = Extended (*)();

// One entry of the parameter table: a 16-byte value slot.
struct TParameterList {
  std::string Name;           // "&" and the upper-case name; empty for a numbered constant
  std::uint32_t Address = 0;  // start of the value area plus Offset
  std::int32_t Offset = 0;
  std::uint8_t IsConstant = 0;
  std::uint8_t FixedAddress = 0;
};

// One parameter-address fixup: four code bytes that receive the address of a value slot.
struct TExeAddressPMList {
  std::int32_t Position = 0;
  std::int32_t Slot = -1;  // the parameter table entry; -1 for a name that has none
};

// Compile-time knowledge of one run-time value.
struct OperandState {
  bool IsConst = false;
  Extended Value = 0;
};

inline constexpr int kInitialValueArea = 1024;  // bytes of value slots after a reset
inline constexpr int kOperandAreaSize = 32768;
inline constexpr int kScratchSize = 16384;
inline constexpr int kValueSlotSize = 16;
inline constexpr int kOperandSlots = 1024;     // 16-byte slots of the run-time operand stack
inline constexpr int kMaxIntegralLevel = 127;  // the last integral frame that fits the scratch area
// Longer expression texts (error 7) and parameter lists (rejected) are refused. Every stage's work
// grows in proportion to the length; at this length the slowest texts known (integrals side by
// side) compile in about half a second.
inline constexpr std::size_t kMaxTextLength = std::size_t{1} << 20;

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

class TCompile {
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

  // ---- Parameters, constants and value slots (parameters.cpp) ----
  bool ReadParamList(std::string_view text);
  int AddParam(std::string_view name);
  // The entry of `name`, registered first when it has none.
  int SlotOfParam(std::string_view name);
  // Registers a numbered constant and returns its entry.
  int AddConstant(Extended value);
  // "&" and the upper-case name; a numbered constant's is "&TCMSYS_CONST_" and its index.
  std::string ParamName(int index) const;
  bool ParamExists(std::string_view name) const;
  int IndexOfConstant(std::string_view name) const;
  int IndexOfParam(std::string_view name) const;
  Extended ParamValue(int index) const;
  // "TCMSYS_CONST_" and digits, in any case: the name AddConstant gives a numeric constant.
  static bool IsConstantName(std::string_view name);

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
  static int OperatorRelation(std::string_view top, std::string_view incoming);

  // ---- Operand state and dispatch (dispatch.cpp) ----
  void LoadOperand(int slot);
  void ReplaceWithConstant(int count, Extended value);
  void ReduceOperation(const Token& token);
  bool CheckIntegralNesting(Operation operation, int level);
  void PushState(const OperandState& state);
  OperandState PopState();

  // ---- Constant folding (folding.cpp) ----
  enum class FoldResult { kNone, kOneOperand, kTwoOperand };
  // Applies the folding rules to the operation of function entry `function` over CurState and
  // PrevState. A power with a constant integral exponent may change `function` to a cheaper
  // operation and rewrite the code. A fold that raises invalid operation, division by zero or
  // overflow throws.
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
  void EmitFrameAccess(SequenceItemKind access, int offset, int level);  // emitters_power.cpp
  void EmitDirective(SequenceItemKind directive, int level);             // emitters_power.cpp

  // ---- Code buffer (code_buffer.cpp) ----
  void EmitByte(std::uint8_t byte);
  void EmitHex(std::string_view hex);
  void AddParamFixup(int slot);
  void AddCodeFixup();
  void ResolveFixups();
  // The start of the code that ResolveFixups produced; null when it refused to produce code.
  CompiledFunction CodeEntry() const;
  bool TryPeephole(bool keepOrder);
  void EmitPopOperand();
  void EmitLoadConstant(Extended value);
  // Removes the operand load that the code ends with, its fixup, and with `withPush` the push of
  // the value before it.
  void RetractLoad(bool withPush);

  // ---- Switches ----
  bool AllowComments = true;
  bool ReciprocalDivision = true;
  bool Peephole = true;
  bool FoldConstants = true;

  CompiledFunction Entry = nullptr;
  std::string ExprText;
  std::int32_t ErrorCode = 0;

  FunctionTable Functions;
  int FunctionCount = 0;

  // The token stream of the text being compiled, and the pre-processed text its names are in.
  std::vector<Token> Tokens;
  std::string TokenSource;
  std::vector<Token> OperatorStack;

  GrowableArray<std::uint8_t> CodeBuffer;
  int CodeLength = 0;
  GrowableArray<std::int32_t> CodeFixups;
  int CodeFixupCount = 0;
  GrowableArray<TExeAddressPMList> ParamFixups;
  int ParamFixupCount = 0;
  // Positions of addresses written straight into the code, not through a fixup.
  std::vector<int> DirectAddresses;

  GrowableArray<TParameterList> Params;
  int ParamCount = 0;
  // Entry names to their index, for tables too long to scan: IndexOfParam adds the entries past
  // IndexedParams before it looks a name up there.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
      return std::hash<std::string_view>{}(name);
    }
  };
  mutable std::unordered_map<std::string, int, NameHash, std::equal_to<>> ParamIndex;
  mutable int IndexedParams = 0;  // entries of NamedParams in ParamIndex
  std::vector<int> NamedParams;   // the entries with a name, in registration order
  void ClearParams();
  LowBlock Values;  // the value slots; its length is the area's current length
  int ValuesUsed = 0;

  int IntegralLevel = 0;

  OperandState CurState;
  OperandState PrevState;
  std::vector<OperandState> StateStack;
  int LoadedOperands = 0;

  // Run-time values the code so far leaves (the top in ST(0), the rest on the operand stack), and
  // the integrals whose loop is open: their level and the value count right after their start.
  // Together they keep every compiled function inside its operand stack and its machine stack
  // balanced, whatever token sequence reaches the dispatcher.
  int ValueCount = 0;
  struct OpenIntegral {
    int level;
    int valueCount;
    int loopHead = 0;  // code position where each pass of the loop starts
  };
  std::vector<OpenIntegral> OpenIntegrals;
  // Whether the code has an integral loop, which reads the clock: only then does Run() set the
  // deadline.
  bool ReadsClock = false;

  LowBlock Work;       // holds the RunArea
  ExecBlock Code;      // the resolved code, executable view and writable view
  RunArea& Area() const { return *reinterpret_cast<RunArea*>(Work.Data()); }
};

}  // namespace kestrum
