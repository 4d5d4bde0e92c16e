// The check button: marks the answers a child wrote into the exercise area.
//
// Every line with an equals sign ("＝" or "=") is an exercise, and what stands after its first
// equals sign is the child's answer (ReadChildAnswer). The right answer is the answer key's
// (AnswerExercise); the child's answer is right when it means the same number:
//   - whole numbers, decimals and anything else: the exact value, or the exact value rounded
//     half away from zero to P places or to the places the key shows;
//   - fractions: the exact value, in any form; a fraction not in lowest terms gets a note;
//   - two whole numbers divided: also quotient and remainder, when both are right.
// Each exercise line gets two blanks and a mark; a block ("N." … "***") ends with its score.
// Marks and scores already in the lines are dropped first, so a checked sheet is marked again
// from the child's answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/message_sink.h"
#include "workbench/solver.h"

namespace kestrum {

inline constexpr const char* kRightMark = "√";
inline constexpr const char* kUnreducedNote = "（未约分）";

enum class Verdict { kRight, kWrong, kUnanswered };

struct Judgement {
  Verdict Result = Verdict::kWrong;
  bool Unreduced = false;
  std::string RightAnswer;  // in the key's form
};

// Judges `answer` to the exercise `exercise` (the text before the equals sign) with P = `places`;
// nothing when the exercise's own answer cannot be computed.
std::optional<Judgement> JudgeAnswer(std::string_view exercise, std::string_view answer,
                                     int places);

// "√", "√（未约分）", "错（应为 X）" or "未答（应为 X）".
std::string MarkText(const Judgement& judgement);

// "共 N 题，答对 M 题，得分 S" with S = 100 M / N rounded half up.
std::string ScoreLine(int exercises, int right);

struct CheckedSheet {
  std::vector<std::string> Lines;
  int Exercises = 0;  // exercises judged
  int Right = 0;
  int Uncomputed = 0;  // exercises left unmarked because their answer cannot be computed
};

// The checked sheet for `lines` with P = `places`.
CheckedSheet CheckSheet(const std::vector<std::string>& lines, int places);

// The check button: asks for P as the solve button does, checks, and replaces `lines` with the
// checked sheet in one step. Gives true when `lines` was replaced; on false nothing changed.
bool CheckExerciseArea(std::vector<std::string>& lines, int spinValue, InputBox& box,
                       MessageSink& sink);

}  // namespace kestrum
