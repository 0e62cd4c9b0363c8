// Compares ParseInteger on arbitrary text with a model built on
// std::from_chars, and checks where a failure is reported: the text before
// the error position is either good or merely ends too early.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "util/Numbers.h"
#include "util/Strings.h"

namespace {

// Aborting makes the fuzzer treat the input as a crash and keep it.
void Expect(bool holds, const char* invariant) {
  if (holds)
    return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

// True for an empty text, so a caller that needs at least one digit must test for that itself.
bool AllOf(std::string_view text, bool (*accept)(char)) {
  for (char c : text) {
    if (!accept(c))
      return false;
  }
  return true;
}
bool IsDecimal(char c) {
  return c >= '0' && c <= '9';
}
bool IsHex(char c) {
  return IsDecimal(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The value the text stands for, or nothing when it is not a number.
std::optional<std::int32_t> ModelValue(std::string_view text) {
  // Only leading spaces are skipped; a tab or a trailing space fails the digit test further down.
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos)
    return std::nullopt;
  text.remove_prefix(start);
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The sign comes before the dollar: "-$10" is -16, while "$-10" is no number. A lone sign leaves
  // the text empty here, hence the test before front().
  bool hex = !text.empty() && text.front() == '$';
  if (hex)
    text.remove_prefix(1);
  if (text.empty() || !AllOf(text, hex ? IsHex : IsDecimal))
    return std::nullopt;
  // Leading zeros must not count towards the length limit below. A text of zeros alone becomes
  // empty and is 0.
  std::size_t nonZero = text.find_first_not_of('0');
  text.remove_prefix(nonZero == std::string_view::npos ? text.size() : nonZero);
  if (text.empty())
    return 0;
  // Eight hex digits fill 32 bits and ten decimal digits fit easily in 64, so from_chars cannot
  // overflow and its result needs no test.
  if (text.size() > (hex ? 8u : 10u))
    return std::nullopt;
  std::uint64_t magnitude = 0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude,
                  hex ? 16 : 10);
  // Hex digits give the 32 bits themselves: $FFFFFFFF is -1 and -$FFFFFFFF is 1. Negating unsigned
  // avoids signed overflow at $80000000.
  if (hex) {
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }
  // In 64 bits the sign can be applied before the range test, so -2147483648 passes and 2147483648
  // does not.
  std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude)
                                : static_cast<std::int64_t>(magnitude);
  if (value < INT32_MIN || value > INT32_MAX)
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ParsedInteger parsed = ParseInteger(text);
  std::optional<std::int32_t> model = ModelValue(text);

  ParsedInteger folded = ParseInteger(text, DigitCase::UpperCase);
  ParsedInteger ofUpper = ParseInteger(UpperCase(text));
  Expect(folded.Value == ofUpper.Value && folded.ErrorPos == ofUpper.ErrorPos,
         "reading as upper-cased is reading the upper-cased text");

  Expect(model.has_value() == (parsed.ErrorPos == 0),
         "accepts exactly the texts that are numbers");
  if (model) {
    Expect(parsed.Value == *model, "the value is the number written");
    ParsedInteger again = ParseInteger(FormatInteger(parsed.Value));
    Expect(again.ErrorPos == 0 && again.Value == parsed.Value,
           "the decimal text of the value reads back to it");
    return 0;
  }
  Expect(parsed.Value == 0, "a failure gives the value 0");
  // Positions count from 1 and 0 means success, so an empty text must fail at 1.
  Expect(parsed.ErrorPos >= 1 && parsed.ErrorPos <= size + 1,
         "the error position lies in the text or just after it");
  if (parsed.ErrorPos <= size) {
    // The prefix stops just before the reported character. If "-x" fails at 2, the prefix "-" may
    // fail only at 2, just after its end; an earlier position would mean the first report came too
    // late.
    ParsedInteger prefix = ParseInteger(text.substr(0, parsed.ErrorPos - 1));
    Expect(prefix.ErrorPos == 0 || prefix.ErrorPos == parsed.ErrorPos,
           "the text before the error position is good or ends too early");
  }
  return 0;
}
