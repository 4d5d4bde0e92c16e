// Which exercise forms the settings allow: the number of terms, a pair of brackets and a blank
// operand. The window enables its controls by these rules, and the generators refuse settings
// that break them.
#pragma once

#include <string>

namespace kestrum {

enum class ExerciseType;
struct ExerciseSettings;

inline constexpr int kFewestTerms = 2;
inline constexpr int kMostTerms = 4;

// The most terms an exercise of `type` can have: fractions keep two.
int MostTerms(ExerciseType type);

// Brackets change the order only between three or four terms, and only where a − or a ÷ can
// come before them or a × or ÷ around them: never with 加 or 乘 alone.
bool BracketsApply(ExerciseType type, int operation, int terms);

// A blank replaces one operand of a two-term whole-number or decimal exercise.
bool BlankApplies(ExerciseType type, int terms);

// What makes the terms, brackets or blank of `settings` unusable, as a message for the user;
// empty when they fit.
std::string FindFormProblem(const ExerciseSettings& settings);

}  // namespace kestrum
