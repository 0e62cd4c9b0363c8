#include "ini/IniFileName.h"

std::string IniFileName;
std::string IniFilePath;

void SetIniFile(std::string_view name, std::string_view path) {
  IniFileName = std::string(name.substr(0, MaxIniFileName));
  IniFilePath = std::string(path);
}

void ResetIniFile() {
  IniFileName.clear();
  IniFilePath.clear();
}
