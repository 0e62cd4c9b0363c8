/*
 * Reduces file names to the form DOS compares and tests whether a name fits a FAT directory,
 * splitting the upper-cased name at its first dot.
 */
#include "media/FatNames.h"

#include <algorithm>

#include "check/SubdirName.h"
#include "util/Strings.h"

namespace {

constexpr std::size_t BaseLength = 8;
constexpr std::size_t ExtensionLength = 3;

// A subdirectory's characters, but "\" separates names in a path.
bool AllValid(std::string_view part) {
  return std::all_of(part.begin(), part.end(),
                     [](char c) { return c != '\\' && IsValidNameChar(c); });
}

}  // namespace

std::string DosNameKey(std::string_view name) {
  std::string upper = UpperCase(name);
  std::string_view text = upper;
  std::size_t dot = text.find('.');
  // Without a dot `dot` is npos, so min gives 8. "install.text" becomes "INSTALL.TEX", and "A."
  // gives the same key as "A".
  std::string key(text.substr(0, std::min(dot, BaseLength)));
  if (dot != std::string_view::npos && dot + 1 < text.size()) {
    key += '.';
    key += text.substr(dot + 1, ExtensionLength);
  }
  return key;
}

bool IsValidFatName(std::string_view name) {
  std::string upper = UpperCase(name);
  std::string_view text = upper;
  std::size_t dot = text.find('.');
  std::string_view base = text.substr(0, dot);
  if (base.empty() || !AllValid(base))
    return false;
  if (dot == std::string_view::npos)
    return true;
  // An empty extension passes, as all_of is true for no characters: "NAME." is valid.
  std::string_view extension = text.substr(dot + 1);
  return AllValid(extension);
}
