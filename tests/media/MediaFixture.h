#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/ScratchDir.h"

/// A file to put on a fixture disk: its name and size (its bytes are a
/// repeated letter, so every run writes the same disks).
struct FixtureFile {
  std::string Name;
  std::uint64_t Size = 0;
};

/// A distribution set built in a scratch directory: disk folders, or FAT
/// floppy images made with mformat and filled with mcopy.
struct MediaFixture {
  ScratchDir Dir;
  std::string Set = Dir.MakeDir("set");

  /// Writes `file` into `dir` and returns its path.
  std::string Write(const std::string& dir, const FixtureFile& file) const {
    std::string path = dir + "/" + file.Name;
    std::ofstream(path, std::ios::binary)
        << std::string(static_cast<std::size_t>(file.Size), 'x');
    return path;
  }
  /// The folder `name` in the set, holding `files`.
  void Folder(const std::string& name,
              const std::vector<FixtureFile>& files) const {
    std::string dir = Set + "/" + name;
    EXPECT_EQ(0, mkdir(dir.c_str(), 0755)) << dir;
    for (const FixtureFile& file : files)
      Write(dir, file);
  }
  /// The image `name` in the set, of mformat's `format` ("360", "1440",
  /// ...), holding `files`; false when mtools failed.
  bool Image(const std::string& name, const std::string& format,
             const std::vector<FixtureFile>& files) const {
    std::string image = Set + "/" + name;
    if (!Run("mformat -C -i " + Quoted(image) + " -f " + format + " ::"))
      return false;
    std::string staging = Dir.MakeDir("staging-" + name);
    std::string copies;
    for (const FixtureFile& file : files)
      copies += " " + Quoted(Write(staging, file));
    return files.empty() || Run("mcopy -i " + Quoted(image) + copies + " ::");
  }
  static std::string Quoted(const std::string& text) {
    return "'" + text + "'";
  }
  static bool Run(const std::string& command) {
    return std::system(("LC_ALL=C " + command + " >/dev/null 2>&1").c_str()) ==
           0;
  }
};
