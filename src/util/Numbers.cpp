/*
 * Converts between text and integers. ParseInteger walks the text once, gathers an unsigned
 * magnitude and applies the sign last; its failures go through Failure. FormatInteger works
 * independently of it.
 */
#include "util/Numbers.h"

#include <charconv>

#include "util/Strings.h"

namespace {

// Gives -1 for anything but a digit. With DigitCase::UpperCase, byte 83h folds to A and so reads
// as 10.
int HexDigit(char c, DigitCase letters) {
  if (letters == DigitCase::UpperCase)
    c = static_cast<char>(UpperCaseChar(static_cast<unsigned char>(c)));
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Adding one to the index keeps 0 free to mean success.
ParsedInteger Failure(std::size_t index) {
  return {0, index + 1};
}

}  // namespace

ParsedInteger ParseInteger(std::string_view text, DigitCase letters) {
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size && text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= size)
    return Failure(size);

  std::uint32_t magnitude = 0;
  if (text[i] == '$') {
    ++i;
    if (i >= size)
      return Failure(size);
    int significant = 0;
    for (; i < size; ++i) {
      int digit = HexDigit(text[i], letters);
      if (digit < 0)
        return Failure(i);
      // Leading zeros do not count towards the eight digits, so $0000000001 is 1.
      if (magnitude != 0 || digit != 0)
        ++significant;
      if (significant > 8)
        return Failure(i);
      magnitude = (magnitude << 4) | static_cast<std::uint32_t>(digit);
    }
  } else {
    // The negative range reaches one further: -2147483648 is taken, while 2147483648 fails at its
    // last digit.
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    for (; i < size; ++i) {
      char c = text[i];
      if (c < '0' || c > '9')
        return Failure(i);
      // Computed in 64 bits, since the product could wrap in 32 before the test against the limit.
      std::uint64_t next =
          std::uint64_t{magnitude} * 10 + static_cast<std::uint64_t>(c - '0');
      if (next > limit)
        return Failure(i);
      magnitude = static_cast<std::uint32_t>(next);
    }
  }
  // Unsigned negation is defined for 2147483648 too, and -$FFFFFFFF gives 1.
  if (negative)
    magnitude = 0u - magnitude;
  return {static_cast<std::int32_t>(magnitude), 0};
}

std::string FormatInteger(std::int64_t value, std::size_t width) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;  // 24 bytes hold every 64-bit value
  std::string result(digits, end);
  if (result.size() < width)
    result.insert(0, width - result.size(), ' ');
  return result;
}
