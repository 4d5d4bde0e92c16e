#include "workbench/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace kestrum {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";

// An iconv conversion descriptor that is closed on every way out.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::system_error(errno, std::generic_category(), "iconv_open");
    }
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `input`, or up to the first sequence that cannot be converted; gives that
  // sequence's offset, or nothing when all of it was converted.
  std::optional<std::size_t> Convert(std::string_view input, std::string& output) {
    char* in = const_cast<char*>(input.data());  // iconv does not write through it
    std::size_t inLeft = input.size();
    std::string buffer(input.size() * 2 + 16, '\0');
    std::size_t used = 0;
    while (inLeft > 0) {
      char* out = buffer.data() + used;
      std::size_t outLeft = buffer.size() - used;
      const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
      used = buffer.size() - outLeft;
      if (result != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        buffer.resize(buffer.size() * 2);
        continue;
      }
      if (errno != EILSEQ && errno != EINVAL) {
        throw std::system_error(errno, std::generic_category(), "iconv");
      }
      output.assign(buffer, 0, used);
      return static_cast<std::size_t>(in - input.data());
    }
    output.assign(buffer, 0, used);
    return std::nullopt;
  }

 private:
  iconv_t handle_;
};

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// Length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;   // no overlong forms
    if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;   // no overlong forms
    if (lead == 0xF4) secondHigh = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length || !InRange(byte(1), secondLow, secondHigh)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!InRange(byte(i), 0x80, 0xBF)) return 0;
  }
  return length;
}

// Offset of the first byte that does not start a well-formed UTF-8 sequence.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
  std::size_t offset = 0;
  while (offset < text.size()) {
    const std::size_t length = Utf8SequenceLength(text.substr(offset));
    if (length == 0) return offset;
    offset += length;
  }
  return std::nullopt;
}

// Every CR LF, lone CR and lone LF in `text` as CR LF.
std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      result.append(kCrLf);
    } else {
      result.push_back(text[i]);
    }
  }
  return result;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) { return !FirstInvalidUtf8(bytes).has_value(); }

Conversion Utf8ToGbk(std::string_view utf8) {
  Conversion conversion;
  if (const auto invalid = FirstInvalidUtf8(utf8)) {
    conversion.Fault = ConversionFault{std::string(utf8.substr(*invalid, 1)), *invalid, 0, true};
    return conversion;
  }
  Converter converter("GBK", "UTF-8");
  if (const auto stop = converter.Convert(utf8, conversion.Bytes)) {
    const std::size_t length = Utf8SequenceLength(utf8.substr(*stop));
    conversion.Fault = ConversionFault{std::string(utf8.substr(*stop, length)), *stop, 0, false};
    conversion.Bytes.clear();
  }
  return conversion;
}

Conversion GbkToUtf8(std::string_view gbk) {
  Conversion conversion;
  Converter converter("UTF-8", "GBK");
  if (const auto stop = converter.Convert(gbk, conversion.Bytes)) {
    // A GBK character is at most two bytes; show both when the first starts a pair.
    const std::size_t length = static_cast<unsigned char>(gbk[*stop]) >= 0x80 ? 2 : 1;
    conversion.Fault = ConversionFault{std::string(gbk.substr(*stop, length)), *stop, 0, true};
    conversion.Bytes.clear();
  }
  return conversion;
}

Conversion DecodeTextFile(std::string_view bytes) {
  std::string_view text = bytes;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (IsValidUtf8(text)) return Conversion{std::string(text), std::nullopt};
  return GbkToUtf8(bytes);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

Conversion EncodeGbkLines(const std::vector<std::string>& lines) {
  Conversion file;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    Conversion line = Utf8ToGbk(lines[index]);
    if (line.Fault) {
      line.Fault->Line = index;
      return Conversion{std::string(), line.Fault};
    }
    // CR and LF are never the second byte of a GBK pair, so they can be rewritten after encoding.
    file.Bytes.append(WithCrLf(line.Bytes));
    file.Bytes.append(kCrLf);
  }
  return file;
}

}  // namespace kestrum
