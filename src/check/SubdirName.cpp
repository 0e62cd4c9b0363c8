#include "check/SubdirName.h"

#include <array>
#include <string>

#include "check/ErrorReport.h"
#include "util/Numbers.h"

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

}  // namespace

bool IsValidNameChar(char c) {
  return ValidNameTable[static_cast<unsigned char>(c)];
}

bool ReportInvalidChars(std::string_view text, std::int32_t line) {
  bool valid = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsValidNameChar(text[i]))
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

namespace {

/// True when `text` draws no message: every character valid, no "\" at
/// either end, and no part between them longer than 8. One pass, for the
/// common case; a name that fails is checked again in full.
bool IsPlainSubdirName(std::string_view text) {
  if (!text.empty() && (text.front() == '\\' || text.back() == '\\'))
    return false;
  std::size_t partLength = 0;
  for (char c : text) {
    if (!IsValidNameChar(c))
      return false;
    partLength = c == '\\' ? 0 : partLength + 1;
    if (partLength > MaxNameLength)
      return false;
  }
  return true;
}

}  // namespace

bool CheckSubdirName(std::string_view text, std::int32_t line,
                     bool stopAfterFirstGroup) {
  if (IsPlainSubdirName(text))
    return true;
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
  if (text.find('\\') == std::string_view::npos) {
    if (text.size() > MaxNameLength) {
      report(CheckRule::SubdirNameTooLong,
             "Subdirectory is " +
                 FormatInteger(static_cast<std::int64_t>(text.size())) +
                 " characters long. Max length is 8.",
             LineEnd::NoFullStop);
    }
    return ok;
  }
  std::size_t start = 0;
  for (;;) {
    std::size_t sep = text.find('\\', start);
    std::size_t end = sep == std::string_view::npos ? text.size() : sep;
    std::size_t length = end - start;
    if (length > MaxNameLength) {
      report(CheckRule::SubdirNameTooLong,
             "Subdirectory is " +
                 FormatInteger(static_cast<std::int64_t>(length)) +
                 " characters long. Max length is 8.",
             LineEnd::FullStop);
    }
    if (sep == std::string_view::npos)
      break;
    start = sep + 1;
  }
  return ok;
}
