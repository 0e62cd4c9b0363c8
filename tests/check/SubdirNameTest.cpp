#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "check/CheckMessages.h"
#include "check/ErrorReport.h"
#include "check/SubdirName.h"

namespace {

using Messages = std::vector<std::string>;

struct NameResult {
  bool Ok = false;
  Messages Errors;
};

// Runs the rules on their own, as line 7 of a file.
NameResult CheckName(std::string_view text, bool stopAfterFirstGroup) {
  RunCheck("[SUBS]\r\n");
  ResetErrorReport();
  NameResult result;
  {
    ReportCapture capture;
    // From the file's bytes, as the validators pass it.
    result.Ok =
        CheckSubdirName(PlaceText(KeepText(text)), 7, stopAfterFirstGroup);
  }
  result.Errors = ReportedErrors();
  ErrorLogEnabled = false;
  return result;
}

const std::string FirstBackslash =
    "The first character of a subdirectory can not be a \"\\\". Error in line "
    "7.";
const std::string LastBackslash =
    "The last character of a subdirectory can not be a \"\\\". Error in line 7";

// A single name ends without a full stop; a name within a path with one.
std::string TooLong(int length) {
  return "Subdirectory is " + std::to_string(length) +
         " characters long. Max length is 8. Error in line 7";
}
std::string TooLongInPath(int length) {
  return TooLong(length) + ".";
}

}  // namespace

TEST(CheckSubdirName, AppliesEveryRuleGroup) {
  struct Case {
    std::string Text;
    Messages WantErrors;
  };
  const Case cases[] = {
      {"APPS", {}},
      {"", {}},
      {"ABCDEFGH", {}},
      {"ABCDEFGHI", {TooLong(9)}},
      {"APPS\\DATA", {}},
      {"APPS\\\\DATA", {}},
      {"APPS\\ABCDEFGH", {}},
      {"APPS\\ABCDEFGHI", {TooLongInPath(9)}},
      {"ABCDEFGHI\\APPS", {TooLongInPath(9)}},
      {"ABCDEFGHI\\ABCDEFGHIJ", {TooLongInPath(9), TooLongInPath(10)}},
      {"A\\B\\C\\D\\E\\F\\G\\H\\I\\J\\K\\L\\M\\N\\O\\P\\Q\\R\\S\\T\\U", {}},
      {"\\APPS", {FirstBackslash}},
      {"APPS\\", {LastBackslash}},
      {"\\", {FirstBackslash, LastBackslash}},
      {"\\ABCDEFGHI", {FirstBackslash, TooLongInPath(9)}},
      {"MY APP", {BadChar(3, 7, false)}},
      {"APP.X", {BadChar(4, 7, false)}},
      {"C:\\APPS", {BadChar(2, 7, false)}},
      {"MY FILE.TXT",
       {BadChar(3, 7, false), BadChar(8, 7, false), TooLong(11)}},
      // Read as upper-cased: small letters pass, as their capitals do.
      {"apps", {}},
      {"\x81", {BadChar(1, 7, false)}},
      {"\x9A", {BadChar(1, 7, false)}},
      {"\\A B\\", {FirstBackslash, LastBackslash, BadChar(3, 7, false)}},
  };
  for (const Case& c : cases) {
    NameResult result = CheckName(c.Text, false);
    EXPECT_EQ(c.WantErrors, result.Errors) << "Text: " << c.Text;
    EXPECT_EQ(c.WantErrors.empty(), result.Ok) << "Text: " << c.Text;
  }
}

// The long-name messages of `text`, found name by name.
Messages LongNames(const std::string& text) {
  Messages want;
  const bool inPath = text.find('\\') != std::string::npos;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != '\\')
      continue;
    const int length = static_cast<int>(at - start);
    if (length > 8)
      want.push_back(inPath ? TooLongInPath(length) : TooLong(length));
    start = at + 1;
  }
  return want;
}

// Names of every length up to 12 in paths up to three chunks of sixteen
// long, cut at every fifth character, so that names start, end and cross
// chunk boundaries everywhere: each name over 8 characters draws its
// message, in order.
TEST(CheckSubdirName, FindsEveryLongNameWhereverItLies) {
  std::uint32_t seed = 7;
  for (int round = 0; round < 400; ++round) {
    std::string text;
    while (text.size() < 48) {
      seed = seed * 1103515245u + 12345u;
      text += std::string(1 + (seed >> 16) % 12, 'A') + "\\";
    }
    for (std::size_t cut = 1; cut < text.size(); cut += 5) {
      const std::string part = text.substr(0, cut);
      if (part.back() == '\\')
        continue;
      // A name seen as long where none is would drop the line unreported.
      const NameResult result = CheckName(part, false);
      EXPECT_EQ(LongNames(part), result.Errors) << part;
      EXPECT_EQ(result.Errors.empty(), result.Ok) << part;
    }
  }
}

TEST(CheckSubdirName, CanStopAfterTheFirstGroupThatReports) {
  struct Case {
    std::string Text;
    Messages WantErrors;
  };
  const Case cases[] = {
      {"APPS", {}},
      {"\\", {FirstBackslash}},
      {"\\APPS\\", {FirstBackslash}},
      {"\\A B", {FirstBackslash}},
      {"A B\\", {LastBackslash}},
      {"MY LONG DIR.X",
       {BadChar(3, 7, false), BadChar(8, 7, false), BadChar(12, 7, false)}},
      {"ABCDEFGHI\\ABCDEFGHIJ", {TooLongInPath(9), TooLongInPath(10)}},
  };
  for (const Case& c : cases) {
    NameResult result = CheckName(c.Text, true);
    EXPECT_EQ(c.WantErrors, result.Errors) << "Text: " << c.Text;
    EXPECT_EQ(c.WantErrors.empty(), result.Ok) << "Text: " << c.Text;
  }
}

TEST(ValidNameChars, HoldsExactlyTheAllowedCodes) {
  struct Range {
    int First;
    int Last;
  };
  // "!", "#" to ")", "-", the digits, "@" and the capitals, "\", "^", "_",
  // "{", "}", "~".
  const Range allowed[] = {{0x21, 0x21}, {0x23, 0x29}, {0x2D, 0x2D},
                           {0x30, 0x39}, {0x40, 0x5A}, {0x5C, 0x5C},
                           {0x5E, 0x5F}, {0x7B, 0x7B}, {0x7D, 0x7E}};
  for (int code = 0; code < 256; ++code) {
    bool want = false;
    for (const Range& range : allowed)
      want = want || (code >= range.First && code <= range.Last);
    EXPECT_EQ(want, IsValidNameChar(static_cast<char>(code)))
        << "code " << code;
  }
  EXPECT_EQ(52u, ValidNameChars.size());
  EXPECT_EQ('\\', ValidNameChars.front());
}
