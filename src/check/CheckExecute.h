#pragma once

/// [EXECUTE]: PROGRAM,N|V,MESSAGE lines.
/// On entry: Current is on the heading line, LineNumber is its number.
/// On return: Current is on the next heading line, or on the last line with
/// LastLineReached raised.
void CheckExecute();
