#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lsp/LspMessages.h"

namespace {

// The text of the diagnostics goes out through this writer: escapes at
// either end and side by side, and UTF-8 as it stands.
TEST(LspMessages, AppendJsonStringEscapesWhatJsonNeeds) {
  struct Case {
    std::string_view Text, Want;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"plain text", R"("plain text")"},
      {"\"quoted\"", R"("\"quoted\"")"},
      {"a\\b\\", R"("a\\b\\")"},
      {std::string_view("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\r\n", R"("\u000d\u000a")"},
      {"caf\u00e9 \u2591\x7f", "\"caf\u00e9 \u2591\x7f\""},
  };
  for (const Case& c : cases) {
    std::string out = "[";
    AppendJsonString(out, c.Text);
    EXPECT_EQ(out, "[" + std::string(c.Want)) << c.Text;
  }
}

}  // namespace
