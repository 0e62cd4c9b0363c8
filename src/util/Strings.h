#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "util/Slack.h"

// Strings are code page 437 bytes; nothing here decodes UTF-8 or looks at
// the locale.

/// `text` without every character of code 32 or less at both ends.
/// The part of `text` from `at` (its end when `at` is past it), at most
/// `count` long: a view into `text` even when nothing is left.
inline std::string_view ClampedPart(
    std::string_view text, std::size_t at,
    std::size_t count = std::string_view::npos) {
  return text.substr(at < text.size() ? at : text.size(), count);
}
inline std::string_view Trim(std::string_view text) {
  // Inline: every line and every number field goes through here.
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
    ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
    --end;
  return text.substr(begin, end - begin);
}

/// The upper-case form of every code page 437 character, by its code.
extern const std::array<unsigned char, 256> UpperCaseTable;
/// The upper-case form of one code page 437 character: a-z and the accented
/// letters that fold to a capital; every other character is returned as is.
inline unsigned char UpperCaseChar(unsigned char c) {
  return UpperCaseTable[c];
}
/// `text` with UpperCaseChar applied to every character.
std::string UpperCase(std::string_view text);
/// Appends `text` with UpperCaseChar applied to every character to `out`.
void AppendUpperCase(std::string& out, std::string_view text);
/// Puts `text` with UpperCaseChar applied into `out`, reusing its storage.
void UpperCaseInto(std::string& out, std::string_view text);
/// Applies UpperCaseChar to `size` bytes at `data`, in place.
void UpperCaseInPlace(char* data, std::size_t size);
/// Writes `text` with UpperCaseChar applied at `out` and returns where it
/// ends; may write blanks over the PutUpperCaseSlack characters after it.
/// REQUIRES: PutUpperCaseSlack readable bytes follow `text` (a text in a
/// FileBytes block) and `out` has room for them.
char* PutUpperCase(char* out, std::string_view text);

// Comparisons that ignore case look each character of the text up in the
// upper-casing table; the text is never copied. `upper` must be upper-case.

/// True when UpperCase(text) equals `upper`.
bool EqualsIgnoringCase(std::string_view text, std::string_view upper);
/// The first position at which UpperCase(text) holds `upper`, or npos.
std::size_t FindIgnoringCase(std::string_view text, std::string_view upper);
/// True when UpperCase(text) holds `upper` anywhere.
inline bool ContainsIgnoringCase(std::string_view text,
                                 std::string_view upper) {
  return FindIgnoringCase(text, upper) != std::string_view::npos;
}

/// `text` followed by blanks up to `width`; a longer text is returned whole.
std::string PadRight(std::string_view text, std::size_t width);

/// The three parts of a DOS path, each cut to its maximum length.
struct PathParts {
  std::string Dir;   ///< Up to and including the last "\" or ":"; max 67.
  std::string Name;  ///< Up to the first "." after Dir; max 8.
  std::string Ext;   ///< From that "." on, "." included; max 4.
};
/// Splits `path` into directory, name and extension.
PathParts SplitPath(std::string_view path);

/// The text after the last "." of `fileText`, cut to 3 characters; empty when
/// there is no "." or a "\" follows the last ".".
std::string_view JustExtension(std::string_view fileText);

/// `dir` with "\" appended unless it is empty or ends in "\" or ":".
std::string AddBackSlash(std::string_view dir);
/// The same for this platform's paths: appends "/" unless `dir` is empty or
/// already ends in "/".
std::string AddSlash(std::string_view dir);

/// True when `text` contains `part` anywhere.
inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
/// True when `text` is not empty and begins with "[".
inline bool IsHeadingText(std::string_view text) {
  return !text.empty() && text.front() == '[';
}

/// `text` split into words as a shell splits a command, and nothing else of
/// a shell: blanks, tabs and line ends separate words; '...' keeps
/// everything inside as it is; "..." keeps everything but a backslash
/// before $, `, ", \ or a line end; a backslash outside quotes keeps the
/// next character. An unclosed quote runs to the end of `text`, and sets
/// `*unclosed` (when given), since a shell would refuse the command.
std::vector<std::string> SplitCommandWords(std::string_view text,
                                           bool* unclosed = nullptr);
