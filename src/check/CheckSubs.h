#pragma once

/// [SUBS]: one subdirectory name or path per line.
/// On entry: Current is on the heading line, LineNumber is its number.
/// On return: Current is on the next heading line, or on the last line with
/// LastLineReached raised.
void CheckSubs();
