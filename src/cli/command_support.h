// Helpers the subcommands of kestrum-cli share.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "compiler/front/compiler.h"

namespace kestrum::cli {

// An Extended as "%.21Lg" prints it: "inf", "-inf" and "nan" for those.
std::string FormatExtended(Extended value);

// Reads a decimal number with "." as the point; false when the text is not one.
bool ParseExtended(std::string_view text, Extended& value);

// Writes "kestrum-cli COMMAND: PROBLEM" and the usage line; returns the usage exit status.
int UsageError(std::ostream& err, std::string_view command, std::string_view usage,
               std::string_view problem);

// Reports why SetText or Preprocess failed ("error N: MESSAGE", or a rejected parameter list
// when `listRejected`); returns the failure exit status.
int CompileFailure(std::ostream& err, const TCompile& compiler, bool listRejected);

}  // namespace kestrum::cli
