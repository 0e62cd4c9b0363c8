#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

/// A fresh directory under /tmp, removed with everything in it at the end.
struct ScratchDir {
  ScratchDir() {
    char pattern[] = "/tmp/inicheck-scratch-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
      ADD_FAILURE() << "mkdtemp failed";
    // The physical path, as the current directory reports it.
    std::error_code ec;
    Path = std::filesystem::canonical(pattern, ec).string();
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  /// The full path of `name` (relative to Path).
  std::string File(const std::string& name) const { return Path + "/" + name; }
  /// Writes `text` to `name` (relative to Path) and returns its full path.
  std::string Touch(const std::string& name, const std::string& text = "x",
                    mode_t mode = 0644) const {
    std::string full = Path + "/" + name;
    std::ofstream(full, std::ios::binary) << text;
    EXPECT_EQ(0, chmod(full.c_str(), mode)) << full;
    return full;
  }
  /// Makes the directory `name` (relative to Path) and returns its path.
  std::string MakeDir(const std::string& name) const {
    std::string full = Path + "/" + name;
    EXPECT_EQ(0, mkdir(full.c_str(), 0755)) << full;
    return full;
  }
  /// The bytes of `name` (relative to Path); empty when it cannot be read.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Path;
};

/// Makes `dir` the current directory until the end of the scope.
struct CurrentDirGuard {
  explicit CurrentDirGuard(const std::string& dir) {
    Saved = std::filesystem::current_path(Ec).string();
    EXPECT_EQ(0, chdir(dir.c_str())) << dir;
  }
  ~CurrentDirGuard() { EXPECT_EQ(0, chdir(Saved.c_str())) << Saved; }
  CurrentDirGuard(const CurrentDirGuard&) = delete;
  CurrentDirGuard& operator=(const CurrentDirGuard&) = delete;
  std::error_code Ec;
  std::string Saved;
};

/// Sets (or with nullopt unsets) an environment variable until the end of
/// the scope.
struct EnvGuard {
  EnvGuard(const char* name, std::optional<std::string> value) : Name(name) {
    if (const char* old = std::getenv(name))
      Saved = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    if (Saved)
      setenv(Name, Saved->c_str(), 1);
    else
      unsetenv(Name);
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  const char* Name;
  std::optional<std::string> Saved;
};
