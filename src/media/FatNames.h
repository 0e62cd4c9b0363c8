#pragma once
#include <string>
#include <string_view>

/// The name as DOS looks it up: upper-cased (code page 437), the part
/// before the first "." cut to 8 characters and the part after it to 3,
/// a "." with nothing after it dropped. Two names name the same file on a
/// FAT disk when their keys are equal.
std::string DosNameKey(std::string_view name);

/// True when `name`, upper-cased, is a name a FAT disk can hold in its
/// directory: 1 to 8 characters of ValidNameChars, then optionally "." and
/// up to 3 more (longer parts are cut as DOS cuts them, so they pass).
bool IsValidFatName(std::string_view name);
