#pragma once
#include <cstdint>
#include <string>

/// A large, realistic INI file of about `lines` lines (CR LF line ends): all
/// twenty headings, big [SUBS], [AUTO], [CONFIG], [HFILES] and floppy
/// sections, and about 1% of the data lines with a typical mistake. The same
/// `lines` and `seed` always give the same bytes.
std::string GenerateIni(std::uint64_t lines, std::uint64_t seed = 1);
