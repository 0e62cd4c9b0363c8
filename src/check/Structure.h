#pragma once

/// Raised by a validator that has dealt with the last line of the file; the
/// walk ends as soon as it is raised. Cleared when the walk starts.
extern bool LastLineReached;

/// Reports missing required headings, a first line that is not a heading and
/// a last line that is one.
void CheckStructure();
/// Walks LineList from the first line, reports text before the first
/// heading, upper-cases every heading line and hands it to its validator.
void DispatchHeadings();
/// Reports a floppy installation without any floppy file list.
void CheckFloppyRule();
