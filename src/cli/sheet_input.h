// What the commands that read a sheet file share: the --places option and the sheet's lines.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_support.h"

namespace kestrum::cli {

// The value of --places (2 when absent), or nothing after reporting a usage error through `err`;
// `status` then holds the usage exit status.
std::optional<int> ReadPlacesOption(const CommandLine& line, const CommandText& text,
                                    std::ostream& err, int& status);

// The lines of `file` ("-" is standard input), UTF-8 or GBK, in UTF-8; nothing when it cannot be
// read or decoded, which is reported through `err` as "kestrum-cli NAME: …".
std::optional<std::vector<std::string>> ReadSheetLines(std::string_view file,
                                                       std::string_view commandName,
                                                       std::ostream& err);

}  // namespace kestrum::cli
