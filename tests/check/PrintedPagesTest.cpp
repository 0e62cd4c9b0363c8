// Whole printed pages (Headings Check and Critical Error Check) of small INI
// files, compared with golden files beside them.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

// The shown name is passed apart from the fixture's path, so the pages do not depend on where the
// fixture lies or what it is called.
std::string Pages(const std::string& fixture, const std::string& name) {
  return RunAllSteps(ReadTestFile(fixture), name);
}

}  // namespace

TEST(PrintedPages, MatchTheGoldenFiles) {
  struct Case {
    const char* Fixture;  // under tests/data
    const char* Golden;
    const char* Name;  // IniFileName as shown
  };
  const Case cases[] = {
      {"pages/no-headings.ini", "pages/no-headings.prn", "NOHEAD.INI"},
      {"pages/text-before-heading.ini", "pages/text-before-heading.prn",
       "SETUP.INI"},
      {"pages/heading-last-line.ini", "pages/heading-last-line.prn",
       "SETUP.INI"},
      {"pages/lower-case-headings.ini", "pages/lower-case-headings.prn",
       "lower.ini"},
      {"pages/fifty-one-errors.ini", "pages/fifty-one-errors.prn", "STRAY.INI"},
      {"pages/line-ends-crlf.ini", "pages/line-ends.prn", "ENDS.INI"},
      {"../../examples/SETUP.INI", "pages/example-setup.prn", "SETUP.INI"},
      {"../../examples/BROKEN.INI", "pages/example-broken.prn", "BROKEN.INI"},
  };
  for (const Case& c : cases) {
    // Adds the fixture's path to a failure raised inside ExpectGolden, which is not given it.
    SCOPED_TRACE(c.Fixture);
    ExpectGolden(c.Golden, Pages(c.Fixture, c.Name));
  }
}

// All three runs show the same name, because the name is part of the page. The CR LF pages are
// also held to a golden file above, so equality here ties the LF and CR forms to that file too.
TEST(PrintedPages, LineEndStylesPrintTheSamePages) {
  std::string crlf = Pages("pages/line-ends-crlf.ini", "ENDS.INI");
  EXPECT_EQ(crlf, Pages("pages/line-ends-lf.ini", "ENDS.INI"));
  EXPECT_EQ(crlf, Pages("pages/line-ends-cr.ini", "ENDS.INI"));
}
