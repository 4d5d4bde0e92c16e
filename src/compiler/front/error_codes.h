// The compiler's error codes. A failing stage stores one in TCompile::ErrorCode.
#pragma once

#include <cstdint>

namespace kestrum {

enum ErrorCodes : std::int32_t {
  kErrNone = 0,
  kErrUnknown = 1,
  kErrNoMessage = 2,
  kErrHexDigit = 3,
  kErrHexLength = 4,
  kErrParamName = 5,
  kErrFunctionName = 6,
  kErrExpression = 7,
  kErrBrackets = 8,
  kErrOptimize = 9,
  kErrFunction = 10,
  kErrFunctionFormat = 11,
  kErrIntegralFormat = 12,
  kErrNumber = 13,
  kErrIdentifier = 14,
  kErrCharacter = 15,
  kErrComment = 16,
  kErrParamList = 17,
  kErrIfFormat = 18,
  kErrLast = kErrIfFormat
};

}  // namespace kestrum
