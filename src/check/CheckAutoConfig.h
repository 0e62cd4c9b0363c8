#pragma once

// Validators; the cursor protocol is that of check/SectionShape.h.

/// [AUTO]: AUTOEXEC.BAT lines, "%D" for drives.
void CheckAuto();
/// [CONFIG]: CONFIG.SYS lines, BUFFERS and FILES numbers.
void CheckConfig();
