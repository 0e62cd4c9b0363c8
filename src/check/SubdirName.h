#pragma once
#include <cstdint>
#include <string_view>

#include "util/Strings.h"

/// The 52 characters allowed in a subdirectory name, in table order.
extern const std::string_view ValidNameChars;
/// True when `c` is one of ValidNameChars (exact byte comparison).
bool IsValidNameChar(char c);

/// Reports InvalidNameCharacter, about line `line` and at the character,
/// for every character of `text` that is outside ValidNameChars
/// once upper-cased (the text is read as if upper-cased, not copied), in
/// position order; returns true when there was none.
bool ReportInvalidChars(std::string_view text, std::int32_t line);

/// True when `text` writes a drive out (holds ":") where "%D", the drive
/// chosen at installation, belongs.
inline bool NamesFixedDrive(std::string_view text) {
  return text.find(':') != std::string_view::npos &&
         !ContainsIgnoringCase(text, "%D");
}

/// The drive that `text` writes out: its first ":" and the character
/// before it. REQUIRES: NamesFixedDrive(text).
inline std::string_view DrivePart(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::size_t start = colon == 0 ? 0 : colon - 1;
  return text.substr(start, colon + 1 - start);
}

/// Checks `text`, read as if upper-cased, against the subdirectory-name rules:
/// leading "\", trailing "\", invalid characters, names over 8 characters,
/// in that order. Reports each violation with `line` in the message; with
/// `stopAfterFirstGroup`, no group after the first that reported is applied.
/// Returns true when nothing was reported.
bool CheckSubdirName(std::string_view text, std::int32_t line,
                     bool stopAfterFirstGroup);
