// kestrum-cli presets: lists the built-in presets, one a line: the name, a tab and its settings
// text, the items that differ from the type's start values ("type=int op=sub max1=10 ...").
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace kestrum::cli {

int RunPresetsCommand(std::span<const std::string_view> args, std::ostream& out,
                      std::ostream& err);

}  // namespace kestrum::cli
