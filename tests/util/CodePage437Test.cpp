#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "util/CodePage437.h"

namespace {

// The system's own converter, as an independent source for the upper half.
std::string IconvToUtf8(unsigned char c) {
  iconv_t cd = iconv_open("UTF-8", "IBM437");
  if (cd == reinterpret_cast<iconv_t>(-1))
    return "";
  char in[1] = {static_cast<char>(c)};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1))
    return "";
  return std::string(out, sizeof out - outLeft);
}

}  // namespace

TEST(CodePage437, UpperHalfMatchesTheSystemConverter) {
  ASSERT_NE("", IconvToUtf8(0x80)) << "iconv has no IBM437";
  for (int c = 0x80; c <= 0xFF; ++c) {
    auto byte = static_cast<unsigned char>(c);
    EXPECT_EQ(IconvToUtf8(byte),
              CodePage437ToUtf8(std::string(1, static_cast<char>(byte))))
        << "byte " << std::hex << c;
  }
}

TEST(CodePage437, ControlCodesShowAsTheirScreenGlyphs) {
  struct Case {
    unsigned char Byte;
    char32_t Want;
  };
  const Case cases[] = {{0x00, U' '},      {0x01, U'\u263A'}, {0x0C, U'\u2640'},
                        {0x0D, U'\u266A'}, {0x1B, U'\u2190'}, {0x1F, U'\u25BC'},
                        {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},
                        {0x7F, U'\u2302'}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.Want, CodePage437Glyph(c.Byte)) << "byte " << int{c.Byte};
  }
}

TEST(CodePage437, AppendUtf8EncodesEachLength) {
  struct Case {
    char32_t Code;
    std::string Want;
  };
  const Case cases[] = {{0x41, "A"},
                        {0x7F, "\x7F"},
                        {0x80, "\xC2\x80"},
                        {0x7FF, "\xDF\xBF"},
                        {0x800, "\xE0\xA0\x80"},
                        {0x2591, "\xE2\x96\x91"},
                        {0xFFFF, "\xEF\xBF\xBF"},
                        {0x10000, "\xF0\x90\x80\x80"},
                        {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
  for (const Case& c : cases) {
    std::string out;
    AppendUtf8(out, c.Code);
    EXPECT_EQ(c.Want, out) << "code " << std::hex
                           << static_cast<unsigned>(c.Code);
  }
}

// The table made when compiling against the encoder, for every byte: a
// wrong length or byte there garbles every message that quotes it.
TEST(CodePage437, GlyphUtf8TableMatchesTheEncoder) {
  for (int c = 0; c <= 0xFF; ++c) {
    auto byte = static_cast<unsigned char>(c);
    std::string want;
    AppendUtf8(want, CodePage437Glyph(byte));
    EXPECT_EQ(want, CodePage437GlyphUtf8(byte)) << "byte " << std::hex << c;
  }
}

TEST(CodePage437, Utf8NamesBecomeCodePage437) {
  struct Case {
    std::string Utf8;
    std::string Want;
  };
  const Case cases[] = {
      {"SETUP.INI", "SETUP.INI"},
      {"\xC3\x9C"
       "ber-caf\xC3\xA9.INI",
       "\x9A"
       "ber-caf\x82.INI"},
      {"Stra\xC3\x9F"
       "e",
       "Stra\xE1"
       "e"},
      {"\xE2\x82\xAC"
       "uro",
       "?uro"},                   // the euro sign: not in 437
      {"\xF0\x9F\x98\x80", "?"},  // four bytes, one character
      {"\xFF"
       "x",
       "\xFF"
       "x"},                             // not UTF-8: stays
      {"caf\xC3", "caf\xC3"},            // cut inside a character
      {"\xC0\xAF", "\xC0\xAF"},          // overlong form
      {"\xED\xA0\x80", "\xED\xA0\x80"},  // a surrogate
      {"a\nb", "a\nb"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.Want, Utf8ToCodePage437(c.Utf8)) << c.Utf8;
}

// The way back by table, against a search of the glyphs, for every code
// of the first plane and a few beyond it.
TEST(CodePage437, EveryCodeFindsTheByteOfItsGlyph) {
  auto search = [](char32_t code) {
    if (code < 0x80)
      return static_cast<int>(code);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      if (CodePage437Glyph(static_cast<unsigned char>(byte)) == code)
        return byte;
    }
    return -1;
  };
  for (char32_t code = 0; code < 0x10000; ++code)
    ASSERT_EQ(search(code), CodePage437Byte(code))
        << std::hex << static_cast<unsigned>(code);
  for (char32_t code : {U'\U00010000', U'\U0001F600', U'\U0010FFFF'})
    EXPECT_EQ(-1, CodePage437Byte(code)) << std::hex << unsigned{code};
}

// Runs of ASCII go out whole: a character beyond it at each place of a
// text longer than two runs of eight, and at both ends.
TEST(CodePage437, Utf8TextBeyondAsciiAtEveryPlace) {
  const std::string ascii = "ABCDEFGHIJKLMNOPQRSTU";
  for (std::size_t at = 0; at <= ascii.size(); ++at) {
    std::string text = ascii.substr(0, at) + "\xE2\x96\x91" + ascii.substr(at);
    std::string want = ascii.substr(0, at) + "\xB0" + ascii.substr(at);
    EXPECT_EQ(want, Utf8ToCodePage437(text)) << at;
    text = ascii.substr(0, at) + "\xFF\xC3\xA9" + ascii.substr(at);
    want = ascii.substr(0, at) + "\xFF\x82" + ascii.substr(at);
    EXPECT_EQ(want, Utf8ToCodePage437(text)) << at;
  }
}
