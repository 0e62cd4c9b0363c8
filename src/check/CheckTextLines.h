#pragma once

// On entry: Current is on the heading line, LineNumber is its number.
// On return: Current is on the next heading line, or on the last line with
// LastLineReached raised.

/// [PAUSE]: up to 5 lines of at most 70 characters.
void CheckPause();
/// [EXITMESSAGE]: up to 24 lines of at most 80 characters.
void CheckExitMessage();
