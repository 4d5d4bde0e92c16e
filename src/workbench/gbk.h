// Text files of the workbench: the program holds UTF-8 lines, files hold GBK bytes with CR LF
// line ends. Sheets read back may come in either encoding.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

// Why a conversion stopped: the offending part of the input and where it starts (byte offset).
struct ConversionFault {
  std::string Text;          // the first character GBK cannot hold, or the undecodable bytes
  std::size_t Offset = 0;    // its byte offset in the input (in its line, for a list of lines)
  std::size_t Line = 0;      // its line, counted from 0, when the input was a list of lines
  bool Undecodable = false;  // the input itself was not valid in its own encoding
};

struct Conversion {
  std::string Bytes;                     // the converted text when Fault is empty
  std::optional<ConversionFault> Fault;  // the first character that stopped the conversion
};

// UTF-8 to GBK. Stops at the first character that GBK cannot hold (or at invalid UTF-8).
Conversion Utf8ToGbk(std::string_view utf8);

// GBK to UTF-8. Stops at the first byte sequence that is not GBK.
Conversion GbkToUtf8(std::string_view gbk);

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The bytes of a text file as UTF-8: kept as they are (a leading byte-order mark dropped) when
// they are valid UTF-8, else read as GBK.
Conversion DecodeTextFile(std::string_view bytes);

// The lines of a text. CR LF, LF and CR each end a line; a final line break adds no empty line,
// so "a\r\nb\r\n" and "a\nb" both give {"a", "b"}, and "" gives no lines.
std::vector<std::string> SplitLines(std::string_view text);

// The file form of a list of lines: GBK, every line (the last too) ended by CR LF, no byte-order
// mark. A line break inside a line becomes CR LF as well. Stops at the first character GBK cannot
// hold.
Conversion EncodeGbkLines(const std::vector<std::string>& lines);

}  // namespace kestrum
