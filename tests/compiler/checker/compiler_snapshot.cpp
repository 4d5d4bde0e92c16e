// Prints what the compiler makes of each text of a corpus, one line per text, so that two builds
// can be compared line by line (scripts/check_compiler.sh).
//
//   compiler_snapshot [--generate COUNT SEED] < cases
//
// A case line holds four tab-separated fields, each escaped as Escape writes it: the switches
// ("f" no folding, "c" no comments, or "-"), the parameter list, the expression text and the
// values of its parameters ("NAME=HEX" joined by ";", 80 bits in hex). With --generate, COUNT
// random expressions from the differential generator follow the cases: the even ones with their
// literals as written, the odd ones with every literal a parameter.
//
// An output line holds the case, then: the exit status and output of `kestrum-cli tokens`, of
// `kestrum-cli code` and of `code --no-fold`, then the result of four runs: with the start
// values, and with every parameter that is no constant set from three value rules (the third is
// the generator's values for its parameter texts). A result is its 80 bits in hex, "F" and the
// fault, or "-" when the text did not compile. The case's own four fields open the line, so the
// first four fields of an output are a case again.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "compiler/front/compiler.h"
#include "compiler/x87/fault.h"
#include "compiler/support/expression_generator.h"

namespace kestrum {
namespace {

struct Case {
  std::string switches = "-";
  std::string params;
  std::string text;
  testing::ParameterValues values;  // the generator's values of its parameters
};

std::string Escape(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
    } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
      out += static_cast<char>(std::strtol(std::string(text.substr(i + 2, 2)).c_str(), nullptr, 16));
      i += 3;
    } else {
      out += text[++i];
    }
  }
  return out;
}

std::string Bits(Extended value) {
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &value, 10);
  char hex[21];
  for (int i = 0; i < 10; ++i) std::snprintf(hex + 2 * i, 3, "%02X", bytes[9 - i]);
  return hex;
}

Extended FromBits(std::string_view hex) {
  unsigned char bytes[sizeof(Extended)] = {};
  for (int i = 0; i < 10 && 2 * i + 1 < static_cast<int>(hex.size()); ++i) {
    bytes[9 - i] = static_cast<unsigned char>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
  }
  Extended value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

std::string FormatValues(const testing::ParameterValues& values) {
  std::string text;
  for (const auto& [name, value] : values) {
    if (!text.empty()) text += ';';
    text.append(name).append("=").append(Bits(value));
  }
  return text;
}

testing::ParameterValues ParseValues(std::string_view text) {
  testing::ParameterValues values;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view item = text.substr(0, end);
    const std::size_t equals = item.find('=');
    if (equals != std::string_view::npos) {
      values.emplace_back(std::string(item.substr(0, equals)), FromBits(item.substr(equals + 1)));
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return values;
}

struct CommandOutput {
  int status = 0;
  std::string out;
  std::string err;
  std::string Escaped() const {
    std::string text = std::to_string(status);
    text.append("|").append(Escape(out)).append("|").append(Escape(err));
    return text;
  }
};

CommandOutput Command(cli::CommandFunction command, const Case& c, bool noFold) {
  std::vector<std::string_view> args;
  if (!c.params.empty()) {
    args.push_back("--params");
    args.push_back(c.params);
  }
  if (command == cli::RunTokensCommand) {
    if (c.switches.find('c') != std::string::npos) args.push_back("--no-comments");
  } else if (noFold || c.switches.find('f') != std::string::npos) {
    args.push_back("--no-fold");
  }
  args.push_back("--");
  args.push_back(c.text);
  // The commands read EXPR "-" from standard input: there it is the text itself.
  std::istringstream text(c.text);
  std::streambuf* const cases = std::cin.rdbuf(text.rdbuf());
  std::ostringstream out, err;
  const int status = command(args, out, err);
  std::cin.rdbuf(cases);
  return {status, out.str(), err.str()};
}

// The names of the table's entries that are no constants, from the tokens listing: after the
// token text, one line per entry of index, name, offset, constant flag and value.
std::vector<std::string> VariableNames(const std::string& listing) {
  std::vector<std::string> names;
  std::istringstream lines(listing);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string index, name, offset, constant;
    std::getline(fields, index, '\t');
    std::getline(fields, name, '\t');
    std::getline(fields, offset, '\t');
    std::getline(fields, constant, '\t');
    if (constant == "0") names.push_back(name);
  }
  return names;
}

std::string Result(const Case& c, const std::vector<std::string>& names, int rule) {
  TCompile compiler;
  compiler.SetFoldConstants(c.switches.find('f') == std::string::npos);
  compiler.SetAllowComments(c.switches.find('c') == std::string::npos);
  if (!compiler.SetText(c.text, c.params, true)) return "-";
  for (std::size_t k = 0; k < names.size(); ++k) {
    Extended value = 0;
    switch (rule) {
      case 0:
        continue;
      case 1:
        value = 1.25L + 0.5L * static_cast<Extended>(k);
        break;
      case 2:
        value = k % 2 == 0 ? 1e30L : 3;
        break;
      default:
        value = -0.75L - static_cast<Extended>(k);
        for (const auto& [name, given] : c.values) {
          if (std::string_view(names[k]).substr(1) == name) value = given;
        }
    }
    std::uint8_t* slot = compiler.GetParamAddress(names[k]);
    if (slot != nullptr) std::memcpy(slot, &value, 10);
  }
  try {
    return Bits(compiler.Run());
  } catch (const FloatingPointFault& fault) {
    return std::string("F").append(FaultName(fault.Kind()));
  }
}

void Snapshot(const Case& c) {
  std::string line = Escape(c.switches);
  line.append("\t").append(Escape(c.params)).append("\t").append(Escape(c.text));
  line.append("\t").append(FormatValues(c.values));
  const CommandOutput tokens = Command(cli::RunTokensCommand, c, false);
  line.append("\t").append(tokens.Escaped());
  line.append("\t").append(Command(cli::RunCodeCommand, c, false).Escaped());
  line.append("\t").append(Command(cli::RunCodeCommand, c, true).Escaped());
  const std::vector<std::string> names = VariableNames(tokens.out);
  for (int rule = 0; rule < 4; ++rule) line.append("\t").append(Result(c, names, rule));
  std::cout << line << '\n';
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace
}  // namespace kestrum

int main(int argc, char** argv) {
  using namespace kestrum;
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::vector<std::string> fields = Split(line);
    if (fields.size() < 4) {
      std::cerr << "compiler_snapshot: a case needs four fields: " << line << '\n';
      return 64;
    }
    Snapshot({Unescape(fields[0]), Unescape(fields[1]), Unescape(fields[2]), ParseValues(fields[3])});
  }
  if (argc == 4 && std::strcmp(argv[1], "--generate") == 0) {
    const int count = std::atoi(argv[2]);
    testing::ExpressionGenerator generator(std::strtoull(argv[3], nullptr, 10));
    for (int i = 0; i < count; ++i) {
      const testing::Expression expression = generator.Generate();
      Case c;
      const bool parameterised = i % 2 == 1;
      c.text = testing::Print(expression, expression.root, parameterised ? &c.values : nullptr);
      Snapshot(c);
    }
  }
  return 0;
}
