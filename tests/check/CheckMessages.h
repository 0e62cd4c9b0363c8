#pragma once
#include <string>

/// The message about a character of a name that is not allowed, at 1-based
/// `position`, on `line`; with `numbered`, after "`line`: " as
/// ValidatorErrors and ReportedErrorsWithLines list it.
inline std::string BadChar(int position, int line, bool numbered = true) {
  std::string text = "Character in position " + std::to_string(position) +
                     " is not a valid character. Error in line " +
                     std::to_string(line) + ".";
  return numbered ? std::to_string(line) + ": " + text : text;
}
