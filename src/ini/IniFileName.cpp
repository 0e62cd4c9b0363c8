#include "ini/IniFileName.h"

#include "util/CodePage437.h"

std::string IniFileName;
std::string IniFilePath;

void SetIniFile(std::string_view name, std::string_view path) {
  // The system's names are UTF-8; the screen and the printer are code page
  // 437, and a name cut in the middle of a UTF-8 sequence would be garbage.
  IniFileName = Utf8ToCodePage437(name).substr(0, MaxIniFileName);
  IniFilePath = std::string(path.empty() ? name : path);
}

void ResetIniFile() {
  IniFileName.clear();
  IniFilePath.clear();
}
