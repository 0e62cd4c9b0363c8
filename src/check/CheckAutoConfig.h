#pragma once

// On entry: Current is on the heading line, LineNumber is its number.
// On return: Current is on the next heading line, or on the last line with
// LastLineReached raised.

/// [AUTO]: AUTOEXEC.BAT lines, "%D" for drives.
void CheckAuto();
/// [CONFIG]: CONFIG.SYS lines, BUFFERS and FILES numbers.
void CheckConfig();
