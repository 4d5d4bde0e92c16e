// Answers the exercises listed in the exercise area: every line with an equals sign ("＝" or "=")
// is cut after its first equals sign and the computed answer is written after it; a division of
// two whole numbers with a remainder also gets quotient and remainder. Other lines stay.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/message_sink.h"

namespace kestrum {

// The question for the number of decimal places, shown in an input box on every solve.
inline constexpr const char* kPlacesCaption = "请输入";
inline constexpr const char* kPlacesPrompt = "答案保留小数位";
// Places used when the text typed into the box is not a whole number.
inline constexpr int kPlacesForUnreadableText = 3;
// Most places an answer may carry; an Extended holds no more than about 19 significant digits.
inline constexpr int kMaxAnswerPlaces = 18;
// Written after the equals sign of a line whose value could not be computed.
inline constexpr const char* kEvaluationFailedAnswer = "计算出错";

// The window's input box.
class InputBox {
 public:
  virtual ~InputBox() = default;
  // Shows the box with `defaultText` filled in; gives the entered text, nothing when cancelled.
  virtual std::optional<std::string> Ask(const std::string& caption, const std::string& prompt,
                                         const std::string& defaultText) = 0;
};

// A signed 32-bit whole number in decimal, with an optional sign and blanks around it.
std::optional<int> ReadWholeNumber(std::string_view text);

// P from the input box: the entered text read as a whole number, kPlacesForUnreadableText when it
// is not one; a cancelled box stands for its default text, the spin's value.
int ChooseAnswerPlaces(const std::optional<std::string>& boxText, int spinValue);

// The solve button's answer text for the exercise `expression` (ASCII signs, no blanks) with
// `places` decimals, rounded half away from zero: "3.40", or for a whole number "/" a whole number
// with a remainder "3……余数2  (3.40)"; an answer ending in ".000" loses those four characters.
// Without a value, Failure says why.
struct SolvedAnswer {
  std::string Text;
  std::optional<std::string> Failure;
  bool Infinite = false;  // Text is "inf" or "-inf": a constant divided by 0
};
SolvedAnswer SolveExpression(std::string_view expression, int places);

// P from the input box (ChooseAnswerPlaces), asked with the spin's value as its default; a P
// outside 0 to kMaxAnswerPlaces is refused with a message and gives nothing.
std::optional<int> AskAnswerPlaces(int spinValue, InputBox& box, MessageSink& sink);

// What a solve run reports about the lines it could not compute.
struct SolveReport {
  int FailedLines = 0;
  int FirstFailedLine = 0;   // counted from 1
  std::string FirstFailure;  // the compiler's message or the fault of that line
};

// Every line answered for `places` decimal places (0 to kMaxAnswerPlaces), in the order of the
// lines they replace; a line without an equals sign stays as it is. A line whose value cannot be
// computed (the compiler rejects it, or the code faults) is answered with kEvaluationFailedAnswer
// and counted in `report`; the compiler's messages go there rather than to the user.
std::vector<std::string> AnswerLines(const std::vector<std::string>& lines, int places,
                                     SolveReport& report);

// The solve button: asks for P (nothing is asked when `lines` is empty), refuses a P outside 0 to
// kMaxAnswerPlaces with a message, answers every line and replaces `lines` with the answered
// lines in one step. Lines that could not be computed are summed up in one message. Gives true
// when `lines` was replaced; the window then sets SheetMode to 1 (solved) and hides the generate
// button. On false nothing has changed.
bool SolveExerciseArea(std::vector<std::string>& lines, int spinValue, InputBox& box,
                       MessageSink& sink);

}  // namespace kestrum
