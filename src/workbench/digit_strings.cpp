/*
 * Arithmetic on unsigned decimal numbers of any length held as digit strings. Addition and
 * subtraction work in 17-digit chunks from the right. Multiplication works digit by digit.
 * Division is long division that compares a padded window with padded multiples of the divisor.
 * Euclid's algorithm and fraction reduction are built on that division. Public entries check their
 * inputs with RequireDigits and throw DigitStringError on a non-digit or an impossible operation,
 * except DivideDigits, which reports a zero divisor through the sink and still returns a result.
 */
#include "workbench/digit_strings.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kestrum {
namespace {

// Addition and subtraction work on chunks of 17 digits: two chunks plus a carry, or a chunk plus
// a borrowed 10^17, stay below 2 * 10^17, far inside the signed 64-bit range.
constexpr std::size_t kChunkDigits = 17;
// 10^17, one more than the largest 17-digit chunk.
constexpr std::int64_t kChunkBase = 100'000'000'000'000'000;

void RequireDigits(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
  std::string message = "\"";
  message.append(text);
  message.append("\" is not a string of decimal digits");
  throw DigitStringError(message);
}

std::string PadLeft(std::string_view text, std::size_t width) {
  // A text already at least `width` long is returned unchanged.
  std::string padded(width > text.size() ? width - text.size() : 0, '0');
  padded.append(text);
  return padded;
}

// Reads digits that RequireDigits has accepted; at most 17 of them.
std::int64_t ReadChunk(std::string_view digits) {
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Writes `value` in decimal so that its last digit lands just before `end`. The places in front
// of it keep what they hold, which is "0" in a freshly made result.
void WriteRightAligned(std::string& out, std::size_t end, std::int64_t value) {
  // The loop stops once `value` reaches 0, so a zero chunk writes nothing and relies on the '0'
  // already there.
  for (std::size_t i = end; value > 0; value /= 10) out[--i] = static_cast<char>('0' + value % 10);
}

// Long division by a divisor without leading zeros that is not zero: builds the nine multiples of
// the divisor, pads them to one width L, and finds each quotient digit by comparing a window of
// width L with them, so byte order is numeric order.
DigitQuotient LongDivide(std::string_view a, std::string_view divisor) {
  // Padding to the divisor's length makes `steps` at least 1: for a = "7" and divisor "12", the
  // dividend is "07" and one step gives quotient 0, remainder 7.
  const std::string dividend = PadLeft(a, divisor.size());
  std::array<std::string, 10> multiples{"0", std::string(divisor)};
  // multiples[j + 1] = multiples[j] + divisor, so multiples[d] is d times the divisor.
  for (std::size_t j = 1; j < 9; ++j) multiples[j + 1] = AddDigits(multiples[j], divisor);
  // The window is at most remainder times 10 plus one digit, which is below 10 times the divisor,
  // so one place more than 9 times the divisor is enough.
  const std::size_t width = multiples[9].size() + 1;
  for (std::string& multiple : multiples) multiple = PadLeft(multiple, width);

  const std::size_t divisorLength = divisor.size();
  const std::size_t steps = dividend.size() - divisorLength + 1;
  std::string window = PadLeft(std::string_view(dividend).substr(0, divisorLength), width);
  std::string quotient;
  std::string remainder = "0";
  for (std::size_t step = 1; step <= steps; ++step) {
    // The digit is one less than the first multiple larger than the window. For example, divisor
    // 12 gives width 4, and window "0030" is first exceeded by multiples[3] = "0036", so the digit
    // is 2 and the remainder is 30 − 24 = 6. The window never falls below the all-zero
    // multiples[0], and it is always below 10 times the divisor, so 9 is right when no multiple
    // exceeds it.
    int digit = 9;
    for (int d = 0; d <= 9; ++d) {
      if (window < multiples[d]) {
        digit = d - 1;
        break;
      }
    }
    quotient += static_cast<char>('0' + digit);
    remainder = SubtractDigits(window, multiples[digit]);
    if (step < steps) {
      // Padding the remainder to width − 1 and appending the next dividend digit forms remainder ×
      // 10 + digit at the full width L.
      window = PadLeft(remainder, width - 1);
      window += dividend[divisorLength + step - 1];
    }
  }
  // The first steps can yield zero digits, so the quotient's leading zeros are stripped.
  return {StripZeros(quotient), remainder};
}

// Euclid's algorithm on digit strings without leading zeros.
std::string GcdDigits(std::string a, std::string b) {
  // Both strings are free of leading zeros, so comparing with "0" detects zero.
  while (b != "0") {
    std::string remainder = LongDivide(a, b).Remainder;
    a = std::move(b);
    b = std::move(remainder);
  }
  return a;
}

}  // namespace

std::string MultiplyDigits(std::string_view a, std::string_view b) {
  RequireDigits(a);
  RequireDigits(b);
  const std::size_t la = a.size();
  const std::size_t lb = b.size();
  // Cells 1 to la + lb + 1, least significant first; cell 0 is unused.
  std::vector<int> digitsA(la + 1);
  std::vector<int> digitsB(lb + 1);
  std::vector<int> product(la + lb + 2);
  for (std::size_t i = 1; i <= la; ++i) digitsA[i] = a[la - i] - '0';
  for (std::size_t j = 1; j <= lb; ++j) digitsB[j] = b[lb - j] - '0';
  for (std::size_t i = 1; i <= la; ++i) {
    for (std::size_t j = 1; j <= lb; ++j) {
      const int p = digitsB[j] * digitsA[i];
      const std::size_t k = i + j - 1;
      // The low digit of the partial product goes into cell k, and its high digit together with
      // cell k's overflow goes into cell k + 1, so cell k holds a single digit after each step.
      product[k] += p % 10;
      product[k + 1] += p / 10 + product[k] / 10;
      product[k] %= 10;
    }
  }
  std::size_t n = la + lb;
  // An la- by lb-digit product has la + lb or la + lb − 1 digits, and the top cell is dropped when
  // it is zero: 12 × 34 = 408 has 3 digits.
  if (n > 0 && product[n] == 0) --n;
  std::string result;
  result.reserve(n);
  for (std::size_t k = n; k >= 1; --k) result += static_cast<char>('0' + product[k]);
  return result;
}

std::string AddDigits(std::string_view a, std::string_view b) {
  RequireDigits(a);
  RequireDigits(b);
  // Making `a` the longer operand lets one extra place in `sum` hold every possible carry.
  if (b.size() > a.size()) std::swap(a, b);
  const std::string paddedB = PadLeft(b, a.size());
  // The digits left over above the whole chunks are read last, for example 3 of 20 digits.
  const std::size_t lead = a.size() % kChunkDigits;
  // One more place than a for the carry out of the leading digits or the first chunk.
  std::string sum(a.size() + 1, '0');
  std::int64_t carry = 0;
  for (std::size_t end = a.size(); end > lead; end -= kChunkDigits) {
    const std::size_t start = end - kChunkDigits;
    std::int64_t chunk = ReadChunk(a.substr(start, kChunkDigits)) +
                         ReadChunk(std::string_view(paddedB).substr(start, kChunkDigits)) + carry;
    carry = chunk >= kChunkBase ? 1 : 0;
    if (carry == 1) chunk -= kChunkBase;
    // `sum` is one place longer than `a`, so position end + 1 in `sum` lines up with position
    // `end` in `a`.
    WriteRightAligned(sum, end + 1, chunk);
  }
  const std::int64_t leading =
      ReadChunk(a.substr(0, lead)) + ReadChunk(std::string_view(paddedB).substr(0, lead)) + carry;
  // The leading digits plus the last carry fill places 0 to lead. With lead = 0 only the carry is
  // written, into the extra first place.
  WriteRightAligned(sum, lead + 1, leading);
  return StripZeros(sum);
}

std::string SubtractDigits(std::string_view a, std::string_view b) {
  RequireDigits(a);
  RequireDigits(b);
  const std::size_t length = std::max(a.size(), b.size());
  const std::string paddedA = PadLeft(a, length);
  const std::string paddedB = PadLeft(b, length);
  const std::size_t lead = length % kChunkDigits;
  std::string difference(length, '0');
  std::int64_t borrow = 0;
  for (std::size_t end = length; end > lead; end -= kChunkDigits) {
    const std::size_t start = end - kChunkDigits;
    std::int64_t x = ReadChunk(std::string_view(paddedA).substr(start, kChunkDigits));
    const std::int64_t y = ReadChunk(std::string_view(paddedB).substr(start, kChunkDigits));
    std::int64_t nextBorrow = 0;
    // When the chunk of `a` is too small, it borrows 10^17 and passes a borrow of 1 to the chunk
    // on its left.
    if (x < y + borrow) {
      x += kChunkBase;
      nextBorrow = 1;
    }
    WriteRightAligned(difference, end, x - y - borrow);
    borrow = nextBorrow;
  }
  const std::int64_t leading = ReadChunk(std::string_view(paddedA).substr(0, lead)) -
                               ReadChunk(std::string_view(paddedB).substr(0, lead)) - borrow;
  // A negative leading part means b > a.
  if (leading < 0) {
    std::string message = "cannot subtract ";
    message.append(b);
    message.append(" from the smaller number ");
    message.append(a);
    throw DigitStringError(message);
  }
  WriteRightAligned(difference, lead, leading);
  return StripZeros(difference);
}

DigitQuotient DivideDigits(std::string_view a, std::string_view b, MessageSink& sink) {
  RequireDigits(a);
  RequireDigits(b);
  const std::string divisor = StripZeros(b);
  // A divisor of 1 returns `a` as given, with remainder "0".
  if (divisor == "1") return {std::string(a), "0"};
  if (divisor == "0") {
    sink.ShowMessage(kZeroDivisorMessage);
    // A zero divisor shows kZeroDivisorMessage and gives quotient 0, with all of `a` as the
    // remainder.
    return {"0", StripZeros(a)};
  }
  return LongDivide(a, divisor);
}

DigitQuotient DivideByNonzero(std::string_view a, std::string_view b) {
  RequireDigits(a);
  RequireDigits(b);
  const std::string divisor = StripZeros(b);
  if (divisor == "0") throw DigitStringError("division of digit strings by zero");
  DigitQuotient result = LongDivide(a, divisor);
  result.Remainder = StripZeros(result.Remainder);
  return result;
}

int CompareDigits(std::string_view a, std::string_view b) {
  const std::string x = StripZeros(a);
  const std::string y = StripZeros(b);
  // Once leading zeros are stripped, the longer string is the larger number, and strings of equal
  // length compare in byte order.
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

std::string StripZeros(std::string_view s) {
  const std::size_t first = s.find_first_not_of('0');
  // An empty or all-zero string gives "0".
  if (first == std::string_view::npos) return "0";
  return std::string(s.substr(first));
}

std::string ReduceFraction(std::string_view s) {
  const FractionParts parts = SplitFraction(s);
  // Text without a slash comes back with an empty numerator, so it is refused here, as are "3/"
  // and "/4".
  if (parts.Numerator.empty() || parts.Denominator.empty()) {
    std::string message = "\"";
    message.append(s);
    message.append("\" is not a fraction of two digit strings");
    throw DigitStringError(message);
  }
  RequireDigits(parts.Numerator);
  RequireDigits(parts.Denominator);
  const std::string numerator = StripZeros(parts.Numerator);
  const std::string denominator = StripZeros(parts.Denominator);
  const std::string divisor = GcdDigits(numerator, denominator);
  // The gcd is 0 only when both parts are zero.
  if (divisor == "0") throw DigitStringError("the fraction 0/0 cannot be reduced");
  std::string reduced = LongDivide(numerator, divisor).Quotient;
  reduced += '/';
  reduced.append(LongDivide(denominator, divisor).Quotient);
  return reduced;
}

FractionParts SplitFraction(std::string_view s) {
  const std::size_t slash = s.find('/');
  // Without a slash, the whole text is the denominator and the numerator is empty.
  if (slash == std::string_view::npos) return {"", std::string(s)};
  return {std::string(s.substr(0, slash)), std::string(s.substr(slash + 1))};
}

// Gcd(a, 0) is a, and Gcd(0, 0) is 0.
std::uint32_t Gcd(std::uint32_t a, std::uint32_t b) {
  while (b != 0) {
    const std::uint32_t remainder = a % b;
    a = b;
    b = remainder;
  }
  return a;
}

}  // namespace kestrum
