#pragma once

// Single-value validators; the cursor protocol of SingleValueHeadings.h.

/// [EXIT]: the exit path, "%D" for its drive.
void CheckExit();
/// [BACKUPEXT]: the backup extension, at most 3 valid name characters.
void CheckBackupExt();
