#pragma once
#include <string>
#include <string_view>

/// True when `path` is not empty and names an existing file that is not a
/// directory.
bool FileExists(const std::string& path);

/// Reads the whole of `path` (a file, device or FIFO) into `bytes`, read-only.
/// Returns 0, or the errno of the failed open or read (`bytes` then empty).
int ReadWholeFile(const std::string& path, std::string& bytes);

/// Finds the file a DOS-style path names on this case-sensitive file system.
/// "\" and "/" both separate names; a leading drive ("C:") stands for the
/// root when a separator follows it and for the current directory otherwise.
/// Each name is taken exactly where it exists, else the first entry in byte
/// order that matches ignoring ASCII case. Returns the path found, or the
/// path with "/" separators as it stands when a name cannot be found.
std::string ResolveDosPath(std::string_view dosPath);

/// `path` made absolute against the current directory (no symlinks resolved);
/// `path` itself when the current directory cannot be read.
std::string AbsolutePath(const std::string& path);
