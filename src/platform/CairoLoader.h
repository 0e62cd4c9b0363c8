#pragma once
#include <string_view>

#include "util/SystemError.h"

// cairo, and the X11, font and image libraries it pulls in, serve only the
// PDF target, so they are loaded when a PDF target is opened and not when
// the program starts. The cairo functions that PdfPrinter.cpp calls are
// defined in CairoLoader.cpp and call through to the loaded library.

/// The library PDF output loads.
extern const char* const CairoLibraryName;

/// Loads CairoLibraryName and the functions PDF output calls; once they are
/// loaded, later calls return true at once. Returns false with `failure`
/// (ELIBACC, "`name`: PDF output needs the cairo library: <the loader's
/// reason>") when the library or one of its functions is missing; nothing
/// is loaded then, and a later call tries again.
bool LoadCairo(std::string_view name, Failure& failure);

/// LoadCairo from `file` instead of CairoLibraryName, whether or not a
/// library is loaded already; on failure whatever was loaded before stays.
/// For tests of a machine without cairo.
bool LoadCairoFrom(const char* file, std::string_view name, Failure& failure);
