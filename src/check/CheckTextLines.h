#pragma once

// Validators; one implementation for both headings, each with its record.
// The cursor protocol is that of check/SectionShape.h.

/// [PAUSE]: up to 5 lines of at most 70 characters.
void CheckPause();
/// [EXITMESSAGE]: up to 24 lines of at most 80 characters.
void CheckExitMessage();
