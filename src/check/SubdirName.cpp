#include "check/SubdirName.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "check/ErrorReport.h"
#include "util/Strings.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

const std::string_view ValidNameChars =
    "\\!#$%&')(-0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_{}~";

namespace {

constexpr std::size_t MaxDosNameLength = 8;

const std::array<bool, 256> ValidNameTable = [] {
  std::array<bool, 256> table{};
  for (char c : ValidNameChars)
    table[static_cast<unsigned char>(c)] = true;
  return table;
}();
// The same once a character is upper-cased, for texts read as upper-cased.
const std::array<bool, 256> ValidUpperCasedTable = [] {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c)
    table[c] = ValidNameTable[UpperCaseChar(static_cast<unsigned char>(c))];
  return table;
}();

}  // namespace

bool IsValidNameChar(char c) {
  return ValidNameTable[static_cast<unsigned char>(c)];
}

bool ReportInvalidChars(std::string_view text, std::int32_t line) {
  bool valid = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ValidUpperCasedTable[static_cast<unsigned char>(text[i])])
      continue;
    ReportRuleIn(text.substr(i, 1), CheckRule::InvalidNameCharacter, {i + 1},
                 line);
    valid = false;
  }
  return valid;
}

namespace {

/// What one pass over a subdirectory text finds.
struct NameScan {
  bool AllValid = true;      ///< Every character valid once upper-cased.
  bool HasLongName = false;  ///< A name between "\" is over 8 characters.
};

NameScan ScanName(std::string_view text) {
  NameScan scan;
  for (char c : text)
    scan.AllValid &= ValidUpperCasedTable[static_cast<unsigned char>(c)];
#if defined(__SSE2__)
  // A name is too long where nine characters in a row are not "\".
  // Sixteen characters at a time, as bits, behind those of the chunk
  // before: bit i of `run` says bits i to i + 8 of the pair are all set. A
  // run that goes on past a chunk is found with the next one.
  const __m128i backslash = _mm_set1_epi8('\\');
  std::uint32_t before = 0;
  std::uint32_t runs = 0;
  for (std::size_t base = 0; base < text.size(); base += 16) {
    const __m128i chunk =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + base));
    auto names = static_cast<std::uint32_t>(
        ~_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, backslash)) & 0xFFFF);
    if (text.size() - base < 16)
      names &= (1u << (text.size() - base)) - 1;
    const std::uint32_t pair = before | names << 16;
    std::uint32_t run = pair & pair >> 1;  // two in a row
    run &= run >> 2;                       // four
    run &= run >> 4;                       // eight
    runs |= run & pair >> 8;               // nine
    before = names;
  }
  scan.HasLongName = runs != 0;
#else
  std::size_t run = 0;
  for (char c : text) {
    run = c == '\\' ? 0 : run + 1;
    scan.HasLongName |= run > MaxDosNameLength;
  }
#endif
  return scan;
}

/// Reports every name of `text` over MaxDosNameLength characters, in order.
void ReportLongNames(std::string_view text, std::int32_t line) {
  // A name alone draws its message without the full stop, a name in a path
  // with it.
  const LineEnd end = text.find('\\') == std::string_view::npos
                          ? LineEnd::NoFullStop
                          : LineEnd::FullStop;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != '\\')
      continue;
    if (at - start > MaxDosNameLength) {
      ReportRuleIn(text.substr(start, at - start), CheckRule::SubdirNameTooLong,
                   {at - start}, line, end);
    }
    start = at + 1;
  }
}

}  // namespace

bool CheckSubdirName(std::string_view text, std::int32_t line,
                     bool stopAfterFirstGroup) {
  const NameScan scan = ScanName(text);
  bool ok = true;
  auto stop = [&] { return stopAfterFirstGroup && !ok; };
  if (!text.empty() && text.front() == '\\') {
    ReportRuleIn(text.substr(0, 1), CheckRule::SubdirStartsWithBackslash, {},
                 line);
    ok = false;
  }
  if (stop())
    return ok;
  if (!text.empty() && text.back() == '\\') {
    ReportRuleIn(text.substr(text.size() - 1),
                 CheckRule::SubdirEndsWithBackslash, {}, line);
    ok = false;
  }
  if (stop())
    return ok;
  if (!scan.AllValid) {
    ReportInvalidChars(text, line);
    ok = false;
  }
  if (stop())
    return ok;
  if (scan.HasLongName) {
    ReportLongNames(text, line);
    ok = false;
  }
  return ok;
}
