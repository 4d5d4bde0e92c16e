/*
 * Tests conversion between UTF-8 and GBK. Each conversion returns a Conversion holding either the
 * converted bytes or a Fault. The Fault names the first offending character, its byte offset and
 * whether the input could not be decoded at all, and on a fault Bytes stays empty. It also checks
 * IsValidUtf8, DecodeTextFile, SplitLines, and EncodeGbkLines, which writes lines with CRLF.
 */
#include "workbench/gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrum {
namespace {

// "3A BD" -> the bytes 0x3A 0xBD.
std::string Bytes(std::string_view hex) {
  // Reads the hex text in steps of three: two digits and a space. "3A BD" has five characters, so
  // i takes 0 and 3 and stops at 6, and an empty text gives no bytes.
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 3) {
    // std::stoi with base 16 turns each two-digit pair into one byte value.
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

struct EncodingCase {
  const char* utf8;
  const char* gbkHex;
};

// GBK codes as listed in the GB 2312 / GBK code tables.
constexpr EncodingCase kEncodingCases[] = {
    {"", ""},
    {"37*5=", "33 37 2A 35 3D"},
    {"＝", "A3 BD"},
    {"×", "A1 C1"},
    {"÷", "A1 C2"},
    {"＋－", "A3 AB A3 AD"},
    {"17÷5＝3……余数2", "31 37 A1 C2 35 A3 BD 33 A1 AD A1 AD D3 E0 CA FD 32"},
    {"答案", "B4 F0 B0 B8"},
    {"　·“”", "A1 A1 A1 A4 A1 B0 A1 B1"},
};

// Each case must convert both ways without a fault, so the table checks the encoder and the
// decoder together.
TEST(Gbk, ConvertsBetweenUtf8AndGbk) {
  for (const EncodingCase& c : kEncodingCases) {
    const Conversion gbk = Utf8ToGbk(c.utf8);
    EXPECT_FALSE(gbk.Fault) << c.utf8;
    EXPECT_EQ(gbk.Bytes, Bytes(c.gbkHex)) << c.utf8;
    const Conversion utf8 = GbkToUtf8(Bytes(c.gbkHex));
    EXPECT_FALSE(utf8.Fault) << c.utf8;
    EXPECT_EQ(utf8.Bytes, c.utf8);
  }
}

// Only the first unconvertible character is reported, as in "ab😀c•". Offset counts UTF-8 bytes
// before it: "＝한" gives 3, because "＝" takes three bytes. For input that is not UTF-8, Text holds
// the first bad byte and Undecodable is set.
TEST(Gbk, NamesTheFirstCharacterGbkCannotHold) {
  struct FaultCase {
    std::string utf8;
    std::string character;
    std::size_t offset;
    bool undecodable;
  };
  const FaultCase cases[] = {
      {"1+•2", "•", 2, false},
      {"ab😀c•", "😀", 2, false},
      {"＝한", "한", 3, false},
      {"a\xFF"
       "b",
       "\xFF", 1, true},
      {"×\xE4\xBD", "\xE4", 2, true},  // a three-byte sequence cut short
  };
  for (const FaultCase& c : cases) {
    const Conversion gbk = Utf8ToGbk(c.utf8);
    ASSERT_TRUE(gbk.Fault) << c.utf8;
    EXPECT_EQ(gbk.Fault->Text, c.character) << c.utf8;
    EXPECT_EQ(gbk.Fault->Offset, c.offset) << c.utf8;
    EXPECT_EQ(gbk.Fault->Undecodable, c.undecodable) << c.utf8;
    // A fault yields no partial output.
    EXPECT_TRUE(gbk.Bytes.empty()) << c.utf8;
  }
}

// In GBK input, Offset is where decoding stopped. In the second case the first pair decodes, and
// the lone byte at offset 2 is the fault.
TEST(Gbk, StopsAtBytesThatAreNotGbk) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"12\xFF\xFF", 2},    // 0xFF starts no character
      {"\xA3\xBD\xA3", 2},  // a pair cut short
  };
  for (const auto& [bytes, offset] : cases) {
    const Conversion utf8 = GbkToUtf8(bytes);
    ASSERT_TRUE(utf8.Fault) << offset;
    EXPECT_EQ(utf8.Fault->Offset, offset);
    EXPECT_TRUE(utf8.Fault->Undecodable);
  }
}

TEST(Gbk, TellsWellFormedUtf8) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain", true},
      {"17÷5＝", true},
      {"😀", true},
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong "/"
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\x80", false},              // a lone continuation byte
      {"\xA3\xBD", false},          // GBK "＝"
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsValidUtf8(bytes), valid) << bytes;
}

// A leading UTF-8 byte-order mark is dropped, and line breaks are kept as they are. Text that is
// not valid UTF-8 is read as GBK, and bytes that are neither give a fault.
TEST(Gbk, DecodesATextFileAsUtf8OrGbk) {
  const std::pair<std::string, std::string> cases[] = {
      {"1.\r\n37*5=\r\n", "1.\r\n37*5=\r\n"},
      {"\xEF\xBB\xBF"
       "37×5＝",
       "37×5＝"},
      {Bytes("33 37 A1 C1 35 A3 BD"), "37×5＝"},
      {Bytes("31 2E 0D 0A A1 C2"), "1.\r\n÷"},
  };
  for (const auto& [bytes, text] : cases) {
    const Conversion decoded = DecodeTextFile(bytes);
    EXPECT_FALSE(decoded.Fault) << text;
    EXPECT_EQ(decoded.Bytes, text);
  }
  EXPECT_TRUE(DecodeTextFile("ok\xFF").Fault);
}

// CR, LF and CRLF each end a line, and a break at the end adds no empty line after it. In
// "a\r\r\nb" the lone CR and then the CRLF make an empty line between.
TEST(Gbk, SplitsLinesAtEveryKindOfLineBreak) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"\n", {""}},
      {"a\n\nb\n\n", {"a", "", "b", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(SplitLines(text), lines) << text;
}

// An empty list gives no bytes, while one empty line gives a bare CRLF.
TEST(Gbk, EncodesLinesWithCrLfAfterEveryLine) {
  EXPECT_EQ(EncodeGbkLines({}).Bytes, "");
  EXPECT_EQ(EncodeGbkLines({""}).Bytes, "\r\n");
  // Breaks inside a line split it, so "a\nb\rc\r\nd" becomes four lines, each ending in CRLF.
  const Conversion file = EncodeGbkLines({"1.", "", "8÷2＝", "a\nb\rc\r\nd", "***"});
  EXPECT_FALSE(file.Fault);
  EXPECT_EQ(file.Bytes,
            Bytes("31 2E 0D 0A 0D 0A 38 A1 C2 32 A3 BD 0D 0A 61 0D 0A 62 0D 0A 63 0D 0A "
                  "64 0D 0A 2A 2A 2A 0D 0A"));

  const Conversion refused = EncodeGbkLines({"1.", "2×3＝", "• 4＝", "***"});
  ASSERT_TRUE(refused.Fault);
  // Line is a zero-based index into the list, and Offset counts bytes within that line.
  EXPECT_EQ(refused.Fault->Line, 2u);
  EXPECT_EQ(refused.Fault->Offset, 0u);
  EXPECT_EQ(refused.Fault->Text, "•");
  EXPECT_TRUE(refused.Bytes.empty());
}

}  // namespace
}  // namespace kestrum
