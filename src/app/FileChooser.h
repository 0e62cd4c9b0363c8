#pragma once

/// Lets the user pick the INI file and stores it in IniFileName (and its
/// full path in IniFilePath). Returns only with a name; cancelling ends the
/// program through FatalExit(1).
void ChooseIniFile();
