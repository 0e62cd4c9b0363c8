#pragma once
#include <cstddef>

/// Step 2: prints the Headings Check page, one
/// row per heading in id order, ending with a form feed.
void PrintHeadingsCheck();

/// Writes the blanks that centre a title of `length` characters on the
/// page: 40 - length / 2 of them, none when that is less than 1.
void PrintCenteringBlanks(std::size_t length);

/// Prints the first line of a check's page: "Check INI - File: " and
/// IniFileName, centred.
void PrintFileTitle();
