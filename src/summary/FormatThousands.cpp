/*
 * Copies the digits from left to right and puts a comma wherever a multiple of three remains, in
 * 1234567 before 2 and 5.
 */
#include "summary/FormatThousands.h"

#include "util/Numbers.h"

std::string FormatThousands(std::int32_t value) {
  std::string digits = FormatInteger(value);
  std::size_t signLength = value < 0 ? 1 : 0;
  std::string result = digits.substr(0, signLength);
  std::size_t digitCount = digits.size() - signLength;
  for (std::size_t at = 0; at < digitCount; ++at) {
    if (at > 0 && (digitCount - at) % 3 == 0)
      result += ',';
    result += digits[signLength + at];
  }
  return result;
}
