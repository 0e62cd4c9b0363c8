#pragma once
#include <string>
#include <string_view>

/// Longest IniFileName kept; a longer name is cut to it.
constexpr std::size_t MaxIniFileName = 40;

/// The name of the INI file being checked, as shown and printed: in code
/// page 437 (Utf8ToCodePage437), at most 40 characters; empty when no file
/// has been chosen yet.
extern std::string IniFileName;
/// The path the file is opened by: always the whole path, so a name cut to
/// 40 characters never makes the file unreadable. Empty: use IniFileName.
extern std::string IniFilePath;

/// The IniFilePath that means standard input.
constexpr std::string_view StandardInputPath = "-";

/// Sets IniFileName to the first 40 characters of `name` (the system's
/// UTF-8) in code page 437, and IniFilePath to `path` (`name` when empty).
void SetIniFile(std::string_view name, std::string_view path);
/// Empties both.
void ResetIniFile();
