#pragma once

// Validators of the headings that carry exactly one value line: one
// implementation, CheckSingleValue, with a record per heading. The cursor
// protocol is that of CheckSingleValue in check/SectionShape.h.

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
