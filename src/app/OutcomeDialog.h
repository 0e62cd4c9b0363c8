#pragma once
#include <cstdint>
#include <string>

/// What the user asked for after a check with critical errors.
enum class OutcomeChoice {
  PrintDetails,  ///< Enter: print the summary report as the details.
  NextFile,      ///< Esc: go on to the file chooser.
  EditFile,      ///< "E" or "e": edit the file, then check it again.
};

/// "1 critical error found." for one error, "N critical errors found."
/// otherwise.
std::string ErrorCountLine(std::int32_t count);

/// Shows the box with ErrorCountLine(ErrorCount) and the two lines of keys,
/// reads keys until Enter, Esc, "E" or "e" arrives (others are ignored
/// without any sign), restores the screen and returns the choice.
OutcomeChoice OutcomeDialog();
