/*
 * Splits a command's arguments into options and operands, and answers lookups on the result.
 * ParseCommandLine walks the arguments left to right and appends each known option to
 * line.options, with an empty view as the value of a flag. It stops at "--", which it consumes, or
 * at the first argument that is not an option, and everything from there on becomes an operand. It
 * returns at the first error, so `line` may be left partly filled. The names and values are views
 * into `args`, which must outlive `line`.
 */
#include "cli/options.h"

#include <algorithm>

namespace kestrum::cli {

bool CommandLine::Has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(),
                     [name](const auto& option) { return option.first == name; });
}

// Scans from the back, so the last occurrence wins: "--places 3 --places 5" gives "5". A flag that
// was given yields an empty view, not `fallback`.
std::string_view CommandLine::Value(std::string_view name, std::string_view fallback) const {
  for (auto it = options.rbegin(); it != options.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return fallback;
}

std::string ParseCommandLine(std::span<const std::string_view> args,
                             std::span<const OptionSpec> specs, CommandLine& line) {
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    // "-" alone, or any text that does not begin with "-", ends the options without advancing i,
    // so that argument becomes the first operand.
    if (arg.size() < 2 || arg[0] != '-') break;
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const auto spec = std::find_if(specs.begin(), specs.end(),
                                   [name](const OptionSpec& s) { return s.name == name; });
    if (spec == specs.end()) {
      std::string error = "unknown option ";
      return error.append(name);
    }
    if (!spec->takesValue) {
      if (equals != std::string_view::npos) {
        std::string error = "option ";
        return error.append(name).append(" takes no value");
      }
      line.options.emplace_back(name, std::string_view());
    } else if (equals != std::string_view::npos) {
      // "--out=" gives an empty value.
      line.options.emplace_back(name, arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      // The next argument is taken even when it starts with "-": "--title --pages" makes "--pages"
      // the title.
      line.options.emplace_back(name, args[++i]);
    } else {
      std::string error = "option ";
      return error.append(name).append(" needs a value");
    }
  }
  // Here i is past a consumed "--", or at the first operand, or at the end of args.
  line.operands.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return {};
}

}  // namespace kestrum::cli
