#pragma once
#include <string_view>

#include "util/SystemError.h"

// The printer stream laid out as the printer prints it (platform/PageWalk.h),
// written as a PDF: a 10-pitch, 6-lines-per-inch grid of the page's columns
// and lines centred on an A4 page, in a monospaced font, code page 437 bytes
// shown as their Unicode glyphs. A last page with nothing printed on it is
// left out.

/// Starts a document that is written to `fd` as it grows (`fd` stays the
/// caller's to close); failures are told as "`name`: reason". Returns false
/// with `failure` set on failure.
bool StartPdfDocument(int fd, std::string_view name, Failure& failure);

/// Writes the rest of the document to `fd` from now on, in place of the
/// descriptor it was started on; what was written so far must be on `fd`
/// already, byte for byte.
void MovePdfDocument(int fd);

/// Prints `bytes` of the printer stream; full pages are written out at once.
/// Returns false with `failure` set when writing failed.
bool WritePdfText(std::string_view bytes, Failure& failure);

/// Ends the last page and completes the document. Returns false with
/// `failure` set when writing failed. Safe to call when none was started.
bool FinishPdfDocument(Failure& failure);
