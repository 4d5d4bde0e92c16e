// Full-width digits, signs and blanks as the sheet or a child may type them, written in ASCII.
#pragma once

#include <string>
#include <string_view>

namespace kestrum {

// "０"–"９", "＋", "－", "−", "×", "÷", "（", "）", "．", "／" and the ideographic blank become
// their ASCII counterparts ("×" "*", "÷" "/"); every other byte stays.
std::string ToHalfWidth(std::string_view text);

// Whether `text` holds one of the sheet's operation signs "＋", "－", "×" or "÷".
bool HasSheetOperationSign(std::string_view text);

}  // namespace kestrum
