#pragma once
#include <string_view>

// Validators of the headings that carry exactly one value line.
// On entry: Current is on the heading line, LineNumber is its number.
// On return: Current is on the next heading line, on the value line when it
// is the last line, past the end after extra lines, or still on the heading
// with LastLineReached raised when the heading is the last line.

/// [TOPLINE]: the title, at most 78 characters.
void CheckTopLine();
/// [BOTLINE]: the company line, at most 78 characters.
void CheckBotLine();
/// [TYPE]: "H" or "F".
void CheckType();
/// [SIZE]: the required size in bytes, no commas.
void CheckSize();
/// [DISPLAYSUB]: "Y" or "N".
void CheckDisplaySub();
/// [OVERWRITE]: the extraction overwrite parameter, cut to 12 characters.
void CheckOverwrite();
