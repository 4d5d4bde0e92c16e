// Feeds a parameter list, an expression text and parameter values to the compiler. The input is
// split at its first two NUL bytes:
//   parameter list NUL expression text NUL value bytes
// The first value byte chooses the switches (bit 0 clear: fold constants; bit 1 clear: allow
// comments); the rest give every parameter of the table a value, in table order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "fuzz_checks.h"

namespace {

using kestrum::Extended;

// Reads the value bytes front to back; an exhausted reader gives zeros.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  std::uint8_t Byte() {
    if (bytes_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
  }
  std::int16_t Int16() { return static_cast<std::int16_t>(Byte() | (Byte() << 8)); }

 private:
  std::string_view bytes_;
};

constexpr Extended kMax = std::numeric_limits<Extended>::max();
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();

// Values at the edges of the functions' domains and of the format.
constexpr Extended kSpecialValues[] = {
    0.0L, -0.0L, 1, -1, 0.5L, -0.5L, 2, 3.14159265358979323846L, 1.5707963267948966192L,
    1e10L, 11356.5L, 11357, 5678.22249441322L, 0x1p63L, -0x1p63L, 0x1p64L, 1e7L, 1e8L,
    std::numeric_limits<Extended>::denorm_min(), std::numeric_limits<Extended>::min(), kMax,
    -kMax, kInfinity, -kInfinity, std::numeric_limits<Extended>::quiet_NaN(), 1e-16L, 1e2466L,
};

Extended NextValue(ByteReader& reader) {
  switch (reader.Byte() % 5) {
    case 0:
      return static_cast<std::int8_t>(reader.Byte());
    case 1:
      return reader.Int16() / 256.0L;
    case 2:
      return kSpecialValues[reader.Byte() % std::size(kSpecialValues)];
    case 3: {
      // Any 80-bit pattern, the encodings the x87 unit refuses included.
      std::uint8_t bytes[sizeof(Extended)] = {};
      for (int i = 0; i < 10; ++i) bytes[i] = reader.Byte();
      Extended value;
      std::memcpy(&value, bytes, sizeof value);
      return value;
    }
    default: {
      const int mantissa = static_cast<std::int8_t>(reader.Byte());
      return std::ldexp(static_cast<Extended>(mantissa), reader.Int16() % 16500);
    }
  }
}

// The part of `input` before the next NUL byte, removed from it with the NUL.
std::string_view TakePart(std::string_view& input) {
  const std::size_t end = input.find('\0');
  const std::string_view part = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrum;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view paramList = TakePart(input);
  const std::string_view text = TakePart(input);
  ByteReader reader(input);
  const std::uint8_t switches = reader.Byte();

  const std::uint16_t control = fuzz::X87ControlWord();
  TCompile compiler;
  compiler.SetFoldConstants((switches & 1) == 0);
  compiler.SetAllowComments((switches & 2) == 0);
  if (fuzz::CompileChecked(compiler, text, paramList)) {
    for (int i = 0; i < compiler.Params.Count(); ++i) {
      if (compiler.Params[i].IsConstant != 0) continue;
      const Extended value = NextValue(reader);
      std::memcpy(compiler.Params.ValueAddress(i), &value, 10);
    }
    fuzz::RunCompiled(compiler);
    fuzz::CheckX87Clean(control, "Run");
  }
  fuzz::CheckNoWritableExecutablePages(1000);
  return 0;
}
