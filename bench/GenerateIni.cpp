// Writes the benchmark's INI file on standard output.
//   GenerateIni LINES [SEED] > FILE.INI
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "IniGenerator.h"

namespace {

// The whole text must be digits: "12x" stops at the x and fails, and so do an empty text, a sign,
// a leading space and a value beyond 64 bits.
bool ParseCount(const char* text, std::uint64_t& value) {
  std::string_view view = text;
  auto [end, ec] =
      std::from_chars(view.data(), view.data() + view.size(), value);
  return ec == std::errc() && end == view.data() + view.size();
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t lines = 0;
  std::uint64_t seed = 1;
  if (argc < 2 || argc > 3 || !ParseCount(argv[1], lines) ||
      (argc == 3 && !ParseCount(argv[2], seed))) {
    std::fputs("usage: GenerateIni LINES [SEED] > FILE.INI\n", stderr);
    return 64;
  }
  std::string text = GenerateIni(lines, seed);
  std::fwrite(text.data(), 1, text.size(), stdout);
  // The result of fwrite is not looked at; a failed write shows here, in the flush or the stream's
  // error flag, and gives status 1.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
