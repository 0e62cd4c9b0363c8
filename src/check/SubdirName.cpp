#include "check/SubdirName.h"

#include <array>
#include <string>

#include "check/ErrorReport.h"
#include "util/Numbers.h"
#include "util/Strings.h"

const std::string_view ValidNameChars =
    "\\!#$%&')(-0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_{}~";

namespace {

constexpr std::size_t MaxNameLength = 8;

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
    ReportErrorInLine(CheckRule::InvalidNameCharacter,
                      "Character in position " +
                          FormatInteger(static_cast<std::int64_t>(i + 1)) +
                          " is not a valid character.",
                      LineEnd::FullStop, line);
    valid = false;
  }
  return valid;
}

bool CheckSubdirName(std::string_view text, std::int32_t line,
                     bool stopAfterFirstGroup) {
  bool ok = true;
  bool groupReported = false;
  auto report = [&](CheckRule rule, const std::string& sentence, LineEnd end) {
    ReportErrorInLine(rule, sentence, end, line);
    ok = false;
    groupReported = true;
  };
  auto stop = [&] { return stopAfterFirstGroup && groupReported; };

  if (!text.empty() && text.front() == '\\') {
    report(CheckRule::SubdirStartsWithBackslash,
           "The first character of a subdirectory can not be a \"\\\".",
           LineEnd::FullStop);
  }
  if (stop())
    return ok;
  if (!text.empty() && text.back() == '\\') {
    report(CheckRule::SubdirEndsWithBackslash,
           "The last character of a subdirectory can not be a \"\\\".",
           LineEnd::NoFullStop);
  }
  if (stop())
    return ok;
  if (!ReportInvalidChars(text, line)) {
    ok = false;
    groupReported = true;
  }
  if (stop())
    return ok;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != '\\')
      continue;
    if (at - start > MaxNameLength) {
      // A name alone draws its message without the full stop, a name in a
      // path with it.
      report(CheckRule::SubdirNameTooLong,
             "Subdirectory is " +
                 FormatInteger(static_cast<std::int64_t>(at - start)) +
                 " characters long. Max length is 8.",
             text.find('\\') == std::string_view::npos ? LineEnd::NoFullStop
                                                       : LineEnd::FullStop);
    }
    start = at + 1;
  }
  return ok;
}
