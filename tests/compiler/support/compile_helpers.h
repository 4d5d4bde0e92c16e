// Shared helpers of the compiler tests: compile a text or a token text, set parameter values,
// run the code, and show the code as text.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "compiler/front/compiler.h"

namespace kestrum::testing {

// Writes `value` into the slot of parameter `name`; false when it has no slot.
inline bool SetParam(TCompile& compiler, const char* name, Extended value) {
  std::uint8_t* slot = compiler.GetParamAddress(name);
  if (slot == nullptr) return false;
  *reinterpret_cast<Extended*>(slot) = value;
  return true;
}

// Reads token text ("&A@ADD&B#", the form of the tokens listing) into the token stream: "&" and a
// parameter's or numbered constant's name, "@)" a closing bracket, "@" and a function's name
// with or without its level; "#" or the end of the text ends it. An operand without an entry
// keeps none, so its load cannot be resolved.
inline void ReadTokenText(TCompile& compiler, std::string_view text) {
  compiler.Tokens.clear();
  std::size_t i = 0;
  while (i < text.size() && text[i] != '#') {
    std::size_t end = i + 1;
    while (end < text.size() && text[end] != '&' && text[end] != '@' && text[end] != '#') ++end;
    const std::string_view name = text.substr(i + 1, end - i - 1);
    if (text[i] == '&') {
      compiler.Tokens.push_back(Token::Operand(TokenKind::kParameter, compiler.Params.IndexOf(name)));
    } else if (name == ")") {
      compiler.Tokens.push_back(Token::Close());
    } else {
      compiler.Tokens.push_back(compiler.FunctionToken(name));
    }
    i = end;
  }
  compiler.Tokens.push_back({});
}

// Appends the bytes of hex digit pairs to the code; a last odd digit is dropped.
inline void EmitHex(TCompile& compiler, std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(HexByte(hex, i / 2));
  if (!bytes.empty()) compiler.Code.Emit(bytes.data(), static_cast<int>(bytes.size()));
}

// Compiles token text directly, after a reset that declares `params`.
inline bool TranslateTokens(TCompile& compiler, std::string_view tokens, std::string_view params = "") {
  if (!compiler.SetText("", params, false)) return false;
  compiler.Code.Clear();
  compiler.Code.EmitPrologue();
  ReadTokenText(compiler, tokens);
  return compiler.Translate();
}

using Values = std::initializer_list<std::pair<const char*, Extended>>;

// Compiles `text` over `params`, writes the values and runs the code.
inline Extended Evaluate(TCompile& compiler, std::string_view text, std::string_view params,
                         Values values) {
  if (!compiler.SetText(text, params, true)) {
    throw std::runtime_error("compile error " + std::to_string(compiler.GetError()) + " in " +
                             std::string(text.substr(0, 80)));
  }
  for (const auto& [name, value] : values) SetParam(compiler, name, value);
  return compiler.Run();
}

// The code of `text` with its address bytes shown as 00.
inline std::string CodeOf(std::string_view text, std::string_view params = "") {
  TCompile compiler;
  if (!compiler.SetText(text, params, true)) return "error " + std::to_string(compiler.GetError());
  return compiler.Code.Dump();
}

}  // namespace kestrum::testing
