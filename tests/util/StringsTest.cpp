/*
 * Checks the text helpers: trimming, code page 437 upper-casing, searching without regard to case,
 * padding, DOS path splitting and command-line word splitting. UpperCaseChar is compared with a
 * table over all 256 byte values, and the string versions are then compared with it or with
 * UpperCase, so a wrong fold shows first in the table test. Generated texts of varying length and
 * start position cover the block edges that a few fixed examples would miss.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "util/Strings.h"

TEST(Trim, RemovesControlCharactersAndBlanksAtBothEnds) {
  EXPECT_EQ("[SIZE]", Trim("  \t[SIZE] \r"));
  // The explicit length 5 keeps the leading NUL in the view; built from the pointer alone, it
  // would be empty.
  EXPECT_EQ("a b", Trim(std::string_view("\0a b\x1F", 5)));
  EXPECT_EQ("", Trim("   "));
  // Bytes from 0x80 up are letters here, not control characters, even where plain char is signed
  // and they compare below a blank.
  EXPECT_EQ("\x80x\xFF", Trim(" \x80x\xFF "));
}

TEST(UpperCase, FoldsAsciiAndCodePage437Letters) {
  EXPECT_EQ("ABC XYZ 09[]", UpperCase("abc xyz 09[]"));
  struct Fold {
    unsigned char From;
    unsigned char To;
  };
  // Lower-case letters with no accented capital in the code page fold to the plain letter, as 0x83
  // to 0x41, which is 'A'.
  const Fold folds[] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0x41}, {0x84, 0x8E}, {0x85, 0x41},
      {0x86, 0x8F}, {0x87, 0x80}, {0x88, 0x45}, {0x89, 0x45}, {0x8A, 0x45},
      {0x8B, 0x49}, {0x8C, 0x49}, {0x8D, 0x49}, {0x91, 0x92}, {0x93, 0x4F},
      {0x94, 0x99}, {0x95, 0x4F}, {0x96, 0x55}, {0x97, 0x55}, {0x98, 0x59},
      {0xA0, 0x41}, {0xA1, 0x49}, {0xA2, 0x4F}, {0xA3, 0x55}, {0xA4, 0xA5},
      {0xA6, 0x41}, {0xA7, 0x4F},
  };
  int folded = 0;
  for (int c = 0; c < 256; ++c) {
    unsigned char want = static_cast<unsigned char>(c);
    if (c >= 'a' && c <= 'z')
      want = static_cast<unsigned char>(c - 32);
    for (const Fold& fold : folds) {
      if (fold.From == c)
        want = fold.To;
    }
    if (want != c)
      ++folded;
    EXPECT_EQ(want, UpperCaseChar(static_cast<unsigned char>(c)))
        << "code " << c;
  }
  // 26 ASCII letters plus the 27 table rows. A row entered twice or folding to itself would lower
  // the count.
  EXPECT_EQ(26 + 27, folded);
}

// Every byte value at every position folds as UpperCaseChar, and appending
// keeps what the text held before.
TEST(UpperCase, FoldsEveryByteAndAppendKeepsWhatWasThere) {
  // Since 7 is odd, each run of 256 steps holds every byte value once, and round shifts the
  // sequence by one: 0, 7, 14, then 1, 8, 15.
  std::string text;
  for (int round = 0; round < 3; ++round) {
    for (int c = 0; c < 256; ++c)
      text.push_back(static_cast<char>((c * 7 + round) & 0xFF));
  }
  // Moving the start shifts every byte against any fixed-size block and also changes the length of
  // the tail.
  for (std::size_t start = 0; start < 40; ++start) {
    std::string_view part = std::string_view(text).substr(start);
    std::string want;
    for (char c : part)
      want.push_back(
          static_cast<char>(UpperCaseChar(static_cast<unsigned char>(c))));
    std::string got = "old contents";
    AppendUpperCase(got, part);
    EXPECT_EQ("old contents" + want, got) << "from position " << start;
    EXPECT_EQ(want, UpperCase(part)) << "from position " << start;
  }
}

// The comparisons see the text as UpperCase would make it: code page 437
// letters fold too, so "\x83" (a with circumflex) matches "A".
TEST(FindIgnoringCase, MatchesTheUpperCasedText) {
  struct Case {
    std::string_view Text;
    std::string_view Upper;
    std::size_t Want;
  };
  // The second text must already be upper case, as it is not folded: "path" is not found even in
  // "PATH". An empty one matches at 0.
  const Case cases[] = {
      {"path=c:\\dos", "PATH", 0},
      {"set Path=x", "PATH", 4},
      {"files = 20", "FILES", 0},
      {"x%d:\\", "%D", 1},
      {"\x83\x88", "AE", 0},
      {"pat", "PATH", std::string_view::npos},
      {"", "A", std::string_view::npos},
      {"abc", "", 0},
      {"PATH", "path", std::string_view::npos},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Want, FindIgnoringCase(c.Text, c.Upper)) << c.Text;
    // Equality needs the whole text to match, so of these rows only the one with "AE" expects
    // true.
    EXPECT_EQ(UpperCase(c.Text) == c.Upper, EqualsIgnoringCase(c.Text, c.Upper))
        << c.Text;
  }
}

// Texts of every length up to three chunks of sixteen, from letters that
// fold and their neighbours, against a search of the upper-cased copy.
TEST(FindIgnoringCase, AgreesWithSearchingTheUpperCasedCopy) {
  constexpr std::string_view Letters = "pPaAtThH%dD\x83\x85 =:";
  // The fixed seed gives the same texts on every run, so a failure can be repeated. Unsigned
  // arithmetic wraps without undefined behaviour, and the index comes from the upper bits because
  // the low bits of such a generator repeat after short cycles.
  std::uint32_t seed = 1;
  for (std::size_t size = 0; size <= 48; ++size) {
    for (int round = 0; round < 20; ++round) {
      std::string text;
      for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        text += Letters[(seed >> 16) % Letters.size()];
      }
      for (std::string_view upper : {"PATH", "%D", "A", "TH", "HAP"}) {
        EXPECT_EQ(UpperCase(text).find(upper), FindIgnoringCase(text, upper))
            << text << " / " << upper;
      }
    }
  }
}

// PutUpperCase writes the text upper-cased and, after it, at most blanks
// over the next 15 characters; it may read 15 bytes past the text.
TEST(PutUpperCase, WritesTheTextAndOnlyBlanksAfterIt) {
  const std::string source =
      "abc\x83\x87xyz{|}~ 09AZaz\x81\x94\xE1 mixed Case text, long enough";
  // The bound keeps the permitted 15-byte read past the text inside source.
  for (std::size_t size = 0; size + 15 <= source.size(); ++size) {
    const std::string_view text(source.data(), size);
    // The filler 'x' shows stray writes: of the 40 extra characters the first 15 may turn blank,
    // and the last 25 must stay as they were.
    std::string out(size + 40, 'x');
    char* end = PutUpperCase(out.data(), text);
    EXPECT_EQ(out.data() + size, end);
    EXPECT_EQ(UpperCase(text), out.substr(0, size));
    for (std::size_t i = size; i < out.size(); ++i) {
      const bool mayBeBlank = i < size + 15;
      EXPECT_TRUE(out[i] == 'x' || (mayBeBlank && out[i] == ' '))
          << "size " << size << ", position " << i;
    }
  }
}

TEST(PadRight, PadsButNeverCuts) {
  EXPECT_EQ("ab   ", PadRight("ab", 5));
  EXPECT_EQ("abcde", PadRight("abcde", 5));
  EXPECT_EQ("abcdefg", PadRight("abcdefg", 5));
}

TEST(SplitPath, SplitsAtTheLastSeparatorAndFirstDot) {
  struct Case {
    const char* Path;
    const char* Dir;
    const char* Name;
    const char* Ext;
  };
  // A colon ends the directory just as a backslash does, and a dot inside the directory does not
  // start the extension. The name is cut to 8 characters and the extension to 4 with its dot, so
  // "X.TOOLONG" gives ".TOO".
  const Case cases[] = {
      {"C:\\WORK\\SETUP.TXT", "C:\\WORK\\", "SETUP", ".TXT"},
      {"SETUP", "", "SETUP", ""},
      {"A:NAME.EXE", "A:", "NAME", ".EXE"},
      {"INSTALL.EXE.OLD", "", "INSTALL", ".EXE"},
      {"LONGFILENAME.INI", "", "LONGFILE", ".INI"},
      {"X.TOOLONG", "", "X", ".TOO"},
      {"DIR.X\\FILE", "DIR.X\\", "FILE", ""},
      {"=NAME", "", "=NAME", ""},
      {".BAT", "", "", ".BAT"},
  };
  for (const Case& c : cases) {
    PathParts parts = SplitPath(c.Path);
    EXPECT_EQ(c.Dir, parts.Dir) << c.Path;
    EXPECT_EQ(c.Name, parts.Name) << c.Path;
    EXPECT_EQ(c.Ext, parts.Ext) << c.Path;
  }
  // The directory is 70 letters plus the backslash, 71 in all, and is cut to 67.
  std::string longDir = std::string(70, 'D') + "\\F.X";
  EXPECT_EQ(67u, SplitPath(longDir).Dir.size());
}

// Unlike SplitPath, this goes by the last dot and leaves the dot out: "A.EXE.OLD" gives "OLD",
// where SplitPath would take ".EXE".
TEST(JustExtension, TakesUpToThreeCharactersAfterTheLastDot) {
  EXPECT_EQ("EXE", JustExtension("SETUP.EXE"));
  EXPECT_EQ("EXE", JustExtension("SETUP.EXEX"));
  EXPECT_EQ("OLD", JustExtension("A.EXE.OLD"));
  EXPECT_EQ("", JustExtension("README"));
  EXPECT_EQ("", JustExtension("DIR.X\\FILE"));
  EXPECT_EQ("", JustExtension("FILE."));
}

TEST(AddBackSlash, AppendsUnlessEmptyOrEndingInSeparator) {
  EXPECT_EQ("", AddBackSlash(""));
  // A backslash after "C:" would turn the drive's current directory into its root, so the colon
  // counts as a separator.
  EXPECT_EQ("C:", AddBackSlash("C:"));
  EXPECT_EQ("C:\\DOS\\", AddBackSlash("C:\\DOS"));
  EXPECT_EQ("C:\\DOS\\", AddBackSlash("C:\\DOS\\"));
}

TEST(SplitCommandWords, QuotesAsAShellReadsThemAndNothingElse) {
  struct Case {
    std::string Text;
    std::vector<std::string> Want;
    bool WantUnclosed = false;
  };
  // Adjacent quoted pieces join into one word, so 'it''s' becomes its. Inside double quotes a
  // backslash goes away before a quote or dollar sign but stays before q. Empty quotes still make
  // a word, while empty text makes none. An unclosed quote keeps the words read so far and sets
  // the flag.
  const Case cases[] = {
      {"vim -c \"set ff=dos\"", {"vim", "-c", "set ff=dos"}},
      {"  nano\t-w  ", {"nano", "-w"}},
      {"'my editor' 'it''s'", {"my editor", "its"}},
      {"a\\ b c\\\\d", {"a b", "c\\d"}},
      {"\"x\\\"y\\$z\\q\"", {"x\"y$z\\q"}},
      {"'$HOME' `date` $(id) ;|&*", {"$HOME", "`date`", "$(id)", ";|&*"}},
      {"e ''", {"e", ""}},
      {"\"\"", {""}},
      {"'unclosed text", {"unclosed text"}, true},
      {"vim \"-c set", {"vim", "-c set"}, true},
      {"vim \"ends in\\\"", {"vim", "ends in\""}, true},
      {"it\\'s", {"it's"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // Starting from the opposite value proves that the call writes the flag in both cases.
    bool unclosed = !c.WantUnclosed;
    EXPECT_EQ(c.Want, SplitCommandWords(c.Text, &unclosed)) << c.Text;
    EXPECT_EQ(c.WantUnclosed, unclosed) << c.Text;
  }
}
