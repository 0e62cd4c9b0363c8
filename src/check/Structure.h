#pragma once

/// Reports missing required headings, a first line that is not a heading and
/// a last line that is one.
void CheckStructure();
/// Reports a floppy installation without any floppy file list.
void CheckFloppyRule();
