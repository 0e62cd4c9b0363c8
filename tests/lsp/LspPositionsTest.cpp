#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/LspPositions.h"

TEST(LspPositions, LinesEndAsTheCheckerEndsThem) {
  struct Case {
    const char* Text;
    std::vector<std::string> Lines;
  };
  const Case cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\n", {"a", "b", "c", ""}},
      {"\r\r\n\n", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::size_t> starts = LineStartsOf(c.Text);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < starts.size(); ++i)
      lines.emplace_back(LineOf(c.Text, starts, i));
    EXPECT_EQ(lines, c.Lines) << c.Text;
    EXPECT_EQ(LineOf(c.Text, starts, starts.size()), "");
  }
}

// "é" is two bytes of UTF-8 and one UTF-16 unit; the emoji four bytes and
// two units (a surrogate pair); each is one character, one byte of the file.
TEST(LspPositions, CharactersAndUnitsEachWay) {
  const std::string line = "a\u00e9\U0001F600b";
  struct Case {
    std::size_t Characters;
    std::uint32_t Utf16, Utf8;
  };
  const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 3},
                        {3, 4, 7}, {4, 5, 8}, {9, 5, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(PositionAfter(line, c.Characters, PositionEncoding::Utf16),
              c.Utf16);
    EXPECT_EQ(PositionAfter(line, c.Characters, PositionEncoding::Utf8),
              c.Utf8);
    std::size_t whole = std::min<std::size_t>(c.Characters, 4);
    EXPECT_EQ(CharactersBefore(line, c.Utf16, PositionEncoding::Utf16), whole);
    EXPECT_EQ(CharactersBefore(line, c.Utf8, PositionEncoding::Utf8), whole);
  }
  // A position inside a character does not count it.
  EXPECT_EQ(CharactersBefore(line, 3, PositionEncoding::Utf16), 2u);
  EXPECT_EQ(CharactersBefore(line, 5, PositionEncoding::Utf8), 2u);
  EXPECT_EQ(OffsetBefore(line, 4, PositionEncoding::Utf16), 7u);
  EXPECT_EQ(OffsetBefore(line, 99, PositionEncoding::Utf16), line.size());
}

TEST(LspPositions, FileBytesAreOneByteACharacter) {
  EXPECT_EQ(FileBytesOfText("A\u00e9\u2591\r\n"), "A\x82\xb0\r\n");
  EXPECT_EQ(FileBytesOfText("\u20ac\U0001F600"), "??");
}
