// Runs one kestrum-cli subcommand in-process and keeps what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"

namespace kestrum::cli {

struct Result {
  int status;
  std::string out;
  std::string err;
};

inline Result RunCommand(CommandFunction command, std::vector<std::string_view> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = command(args, out, err);
  return {status, out.str(), err.str()};
}

// The lines of a command's output, without their line breaks.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace kestrum::cli
