#pragma once

// Single-value validators, as in check/SingleValueHeadings.h: the cursor
// protocol is that of CheckSingleValue in check/SectionShape.h.

/// [EXIT]: the exit path, "%D" for its drive.
void CheckExit();
/// [BACKUPEXT]: the backup extension, at most 3 valid name characters.
void CheckBackupExt();
