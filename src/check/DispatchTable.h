#pragma once

/// Raised by a validator that has dealt with the last line of the file; the
/// walk ends as soon as it is raised. Cleared when the walk starts.
extern bool LastLineReached;

/// Walks LineList from the first line, reports text before the first
/// heading, upper-cases every heading line and hands it to its validator
/// through the dispatch table.
void DispatchHeadings();
