#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/PageViewer.h"
#include "app/SavePages.h"
#include "app/SystemName.h"
#include "platform/ScratchDir.h"
#include "screen/Screen.h"
#include "util/SystemError.h"

namespace {

// `count` numbered lines on one page, then "\f" and a short second page.
std::string NumberedPages(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i)
    bytes += "line " + std::to_string(i) + "\r\n";
  return bytes + "\f\r\nsecond page\r\n";
}

constexpr KeyWord KeySlash = 0x352F;
constexpr KeyWord KeyLowerN = 0x316E;
constexpr KeyWord KeyUpperN = 0x314E;

void Type(PageViewerRecord& viewer, const std::string& text) {
  for (char c : text)
    PageViewerKey(viewer, static_cast<KeyWord>(static_cast<unsigned char>(c)));
}

}  // namespace

TEST(PageViewerKey, ScrollsWithinThePages) {
  // 40 lines, the rule, a blank line and "second page": 43 lines, so the
  // lowest top that fills the 22 rows is 21.
  struct Case {
    std::size_t Top;
    KeyWord Key;
    std::size_t WantTop;
  };
  const Case cases[] = {
      {0, KeyDown, 1},      {0, KeyUp, 0},         {5, KeyUp, 4},
      {0, KeyPageDown, 21}, {10, KeyPageDown, 21}, {21, KeyDown, 21},
      {30, KeyPageUp, 8},   {10, KeyPageUp, 0},    {15, KeyHome, 0},
      {3, KeyEnd, 21},      {42, KeyDown, 42},     {42, KeyEnd, 42},
      {42, KeyUp, 41},      {0, 0x1F00, 0},        {7, KeyMouse, 7},
  };
  for (const Case& c : cases) {
    PageViewerRecord viewer;
    OpenPageViewer(viewer, NumberedPages(40), 0);
    viewer.Top = c.Top;
    PageViewerKey(viewer, c.Key);
    EXPECT_EQ(c.WantTop, viewer.Top)
        << "top " << c.Top << ", key " << std::hex << c.Key;
    EXPECT_FALSE(viewer.Closed);
  }
}

TEST(PageViewerKey, EscAndQClose) {
  for (KeyWord key : {KeyEsc, KeyWord{0x1051}, KeyWord{0x1071}}) {
    PageViewerRecord viewer;
    OpenPageViewer(viewer, NumberedPages(3), 0);
    PageViewerKey(viewer, key);
    EXPECT_TRUE(viewer.Closed) << std::hex << key;
  }
}

TEST(OpenPageViewer, StartsAtThePageOfTheFirstNewByte) {
  std::string bytes = NumberedPages(40);
  PageViewerRecord viewer;
  OpenPageViewer(viewer, bytes, bytes.find('\f') + 1);
  EXPECT_EQ(41u, viewer.Top);
  EXPECT_EQ(2, ViewerPage(viewer));
  OpenPageViewer(viewer, bytes, 0);
  EXPECT_EQ(0u, viewer.Top);
  EXPECT_EQ(1, ViewerPage(viewer));
}

TEST(PageViewerKey, SearchesAndShowsTheHit) {
  PageViewerRecord viewer;
  OpenPageViewer(viewer, NumberedPages(40), 0);
  PageViewerKey(viewer, KeySlash);
  Type(viewer, "LINE 3");
  EXPECT_TRUE(viewer.Typing);
  EXPECT_EQ(" Find: LINE 3_", ViewerKeyLine(viewer).substr(0, 14));
  PageViewerKey(viewer, KeyEnter);
  EXPECT_FALSE(viewer.Typing);
  EXPECT_EQ(PageHit({3, 0}), viewer.Hit);
  EXPECT_EQ(0u, viewer.Top) << "line 3 is in view already";

  PageViewerKey(viewer, KeyLowerN);
  EXPECT_EQ(PageHit({30, 0}), viewer.Hit);
  EXPECT_EQ(21u, viewer.Top) << "brought into view";
  PageViewerKey(viewer, KeyUpperN);
  EXPECT_EQ(PageHit({3, 0}), viewer.Hit);
  EXPECT_EQ(3u, viewer.Top);

  PageViewerKey(viewer, KeySlash);
  Type(viewer, "nowherex");
  PageViewerKey(viewer, KeyBackspace);
  PageViewerKey(viewer, KeyEnter);
  EXPECT_FALSE(viewer.Hit);
  EXPECT_EQ("Not found: nowhere", viewer.Message);
  EXPECT_EQ(3u, viewer.Top);

  // Esc leaves the search line and keeps the viewer open.
  PageViewerKey(viewer, KeySlash);
  PageViewerKey(viewer, KeyEsc);
  EXPECT_FALSE(viewer.Typing);
  EXPECT_FALSE(viewer.Closed);
}

TEST(ViewerKeyLine, FillsTheRowWithWhereTheViewIsAtItsEnd) {
  // 43 lines: page 1 is lines 0 to 40 (its rule the last), page 2 from 41.
  std::string bytes = NumberedPages(40);
  struct Case {
    std::size_t Top;
    std::string Where;
  };
  const Case cases[] = {
      {0, "Page 1 of 2  51% "},     {19, "Page 1 of 2  95% "},
      {20, "Pages 1-2 of 2  97% "}, {21, "Pages 1-2 of 2  100% "},
      {41, "Page 2 of 2  100% "},
  };
  for (const Case& c : cases) {
    PageViewerRecord viewer;
    OpenPageViewer(viewer, bytes, 0);
    viewer.Top = c.Top;
    std::string line = ViewerKeyLine(viewer);
    ASSERT_EQ(80u, line.size());
    EXPECT_EQ(c.Where, line.substr(80 - c.Where.size())) << c.Top;
    EXPECT_EQ(
        " \x18\x19 PgUp PgDn  / Find  n N Next  S Save  h Help  Esc Close",
        line.substr(0, 58));
  }
  PageViewerRecord viewer;
  OpenPageViewer(viewer, bytes, 0);
  viewer.Message = "START" + std::string(100, 'm');
  std::string line = ViewerKeyLine(viewer);
  ASSERT_EQ(80u, line.size());
  EXPECT_EQ(" STARTmm", line.substr(0, 8)) << "a long message keeps its start";
  EXPECT_EQ("m\xAF Page 1 of 2  51% ", line.substr(80 - 20))
      << "and is cut at its end, with a mark";
  // The search line has the whole row: a long text is never cut.
  viewer.Message.clear();
  PageViewerKey(viewer, KeySlash);
  Type(viewer, std::string(MaxSearchLength + 5, 'x'));
  line = ViewerKeyLine(viewer);
  ASSERT_EQ(80u, line.size());
  EXPECT_EQ(" Find: " + std::string(MaxSearchLength, 'x') + "_",
            line.substr(0, 8 + MaxSearchLength));
}

// The keys pager users press first, with and without a number before them.
TEST(PageViewerKey, PagerKeysAndNumbers) {
  // 43 lines, 22 rows: the lowest top that fills the view is 21; page 2
  // starts at line 41.
  struct Case {
    std::size_t Top;
    std::string Keys;  ///< Typed characters (Enter as '\r').
    std::size_t WantTop;
  };
  const Case cases[] = {
      {0, "j", 1},     {5, "k", 4},    {0, "\r", 1},   {0, " ", 21},
      {0, "f", 21},    {30, "b", 8},   {0, "d", 11},   {15, "u", 4},
      {3, "u", 0},     {15, "g", 0},   {15, "<", 0},   {3, "G", 21},
      {3, ">", 21},    {0, "2g", 41},  {0, "2G", 41},  {0, "9g", 41},
      {30, "1G", 0},   {30, "0g", 0},  {0, "50%", 21}, {0, "10%", 4},
      {0, "100%", 21}, {10, "0%", 0},  {10, "%", 0},   {5, "3jg", 0},
      {0, "12", 0},    {0, "2xG", 21},
  };
  for (const Case& c : cases) {
    PageViewerRecord viewer;
    OpenPageViewer(viewer, NumberedPages(40), 0);
    viewer.Top = c.Top;
    for (char ch : c.Keys)
      PageViewerKey(viewer, ch == '\r' ? KeyEnter : static_cast<KeyWord>(ch));
    EXPECT_EQ(c.WantTop, viewer.Top) << "top " << c.Top << ", " << c.Keys;
    EXPECT_FALSE(viewer.Closed) << c.Keys;
  }
  // The number typed so far is shown, and any other key forgets it.
  PageViewerRecord viewer;
  OpenPageViewer(viewer, NumberedPages(40), 0);
  Type(viewer, "12");
  EXPECT_EQ(" 12  g: page 12  %: 12% of the report",
            ViewerKeyLine(viewer).substr(0, 37));
  PageViewerKey(viewer, KeyDown);
  EXPECT_EQ("", viewer.Count);
}

TEST(PageViewerKey, SearchesBackwardRepeatsAndSaysWhenItGoesRound) {
  PageViewerRecord viewer;
  OpenPageViewer(viewer, NumberedPages(40), 0);
  // "?" from the top: back past the start, to the last "line 3" (39).
  PageViewerKey(viewer, KeyWord{'?'});
  EXPECT_EQ(" Find back: _", ViewerKeyLine(viewer).substr(0, 13));
  Type(viewer, "line 3");
  PageViewerKey(viewer, KeyEnter);
  EXPECT_EQ(PageHit({39, 0}), viewer.Hit);
  EXPECT_EQ("Search went past the start: from the end", viewer.Message);
  // n goes on the way the search went, N the other way.
  PageViewerKey(viewer, KeyLowerN);
  EXPECT_EQ(PageHit({38, 0}), viewer.Hit);
  EXPECT_EQ("", viewer.Message);
  PageViewerKey(viewer, KeyUpperN);
  EXPECT_EQ(PageHit({39, 0}), viewer.Hit);
  PageViewerKey(viewer, KeyUpperN);
  EXPECT_EQ(PageHit({3, 0}), viewer.Hit);
  EXPECT_EQ("Search went past the end: from the top", viewer.Message);
  // "/" with an empty text repeats the last search, going on.
  PageViewerKey(viewer, KeySlash);
  PageViewerKey(viewer, KeyEnter);
  EXPECT_EQ(PageHit({30, 0}), viewer.Hit);
  EXPECT_EQ("line 3", viewer.SearchText);
  // "?" with an empty text: the same text, going back.
  PageViewerKey(viewer, KeyWord{'?'});
  PageViewerKey(viewer, KeyEnter);
  EXPECT_EQ(PageHit({3, 0}), viewer.Hit);
  // Not found keeps the text searched for.
  PageViewerKey(viewer, KeySlash);
  Type(viewer, "nowhere");
  PageViewerKey(viewer, KeyEnter);
  EXPECT_EQ("Not found: nowhere", viewer.Message);
}

// h and F1 show the box of every key; the next key only closes it.
TEST(PageViewerKey, HelpBoxListsEveryKeyAndTheNextKeyClosesIt) {
  for (KeyWord key : {KeyWord{'h'}, KeyF1}) {
    PageViewerRecord viewer;
    OpenPageViewer(viewer, NumberedPages(40), 0);
    PageViewerKey(viewer, key);
    EXPECT_TRUE(viewer.HelpShown) << std::hex << key;
    PageViewerKey(viewer, KeyEsc);
    EXPECT_FALSE(viewer.HelpShown);
    EXPECT_FALSE(viewer.Closed) << "the key that closes the box does no more";
    EXPECT_EQ(0u, viewer.Top);
  }
  std::string keys;
  for (const ViewerHelpLine& line : ViewerHelpLines()) {
    EXPECT_FALSE(line.Text.empty()) << line.Keys;
    EXPECT_LE(line.Keys.size(), 16u) << "the keys column of the box";
    EXPECT_LE(line.Text.size(), 48u) << line.Text;
    keys += line.Keys + ", ";
  }
  for (const char* name :
       {"Up, k", "Down, j, Enter", "PgUp, b", "PgDn, Space, f", "Home, g, <",
        "End, G, >", "N g, N G", "N %", "h, F1", "Esc, q, Q"})
    EXPECT_NE(std::string::npos, keys.find(name)) << name;
}

namespace {

// The key names of each entry of the manual page's "Page viewer" list: the
// line after each .TP, its font macro's words joined with the quotes and
// blanks gone.
std::vector<std::string> ManualViewerKeys() {
  std::string page =
      ReadFileBytes(std::string(TEST_DATA_DIR) + "/../../docs/inicheck.1");
  std::size_t start = page.find(".SS Page viewer\n");
  std::size_t end = page.find("\n.SS ", start + 1);
  std::vector<std::string> keys;
  if (start == std::string::npos)
    return keys;
  std::string section = page.substr(start, end - start);
  for (std::size_t at = section.find(".TP"); at != std::string::npos;
       at = section.find("\n.TP", at + 1)) {
    std::size_t line = section.find('\n', at + 1) + 1;
    std::string text = section.substr(line, section.find('\n', line) - line);
    text = text.substr(text.find(' ') + 1);
    std::string joined;
    for (char c : text) {
      if (c != '"' && c != ' ')
        joined += c;
    }
    keys.push_back(joined);
  }
  return keys;
}

}  // namespace

TEST(ViewerHelpLines, TheManualPageListsTheSameKeys) {
  std::vector<std::string> help;
  for (const ViewerHelpLine& line : ViewerHelpLines()) {
    std::string keys = line.Keys;
    keys.erase(std::remove(keys.begin(), keys.end(), ' '), keys.end());
    help.push_back(keys);
  }
  EXPECT_EQ(help, ManualViewerKeys());
}

TEST(OfferedPagesName, ReplacesTheExtension) {
  struct Case {
    std::string Ini;
    std::string Want;
  };
  const Case cases[] = {
      {"BROKEN.INI", "BROKEN.PRN"},
      {"setup.ini", "setup.prn"},
      {"examples/SETUP.INI", "examples/SETUP.PRN"},
      {"dir.d/SETUP", "dir.d/SETUP.PRN"},
      {"NOEXT", "NOEXT.PRN"},
      {"/abs/a.b.Ini", "/abs/a.b.prn"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.Want, OfferedPagesName(c.Ini)) << c.Ini;
}

TEST(SaveBoxKey, TypingReplacesTheOfferedName) {
  struct Case {
    std::vector<KeyWord> Keys;
    std::string WantName;
    SaveBoxState WantState;
  };
  const Case cases[] = {
      {{'a', 'b'}, "ab", SaveBoxState::Naming},
      {{KeyBackspace, 'X'}, "BROKEN.PRX", SaveBoxState::Naming},
      {{KeyEnter}, "BROKEN.PRN", SaveBoxState::Submitted},
      {{'a', KeyBackspace, KeyEnter}, "", SaveBoxState::Naming},
      {{'x', KeyEsc}, "x", SaveBoxState::Cancelled},
      {{KeyLeft, KeyMouse, 0x3B00}, "BROKEN.PRN", SaveBoxState::Naming},
  };
  for (const Case& c : cases) {
    SaveBoxRecord box = OpenSaveBox("BROKEN.INI");
    for (KeyWord key : c.Keys)
      SaveBoxKey(box, key);
    EXPECT_EQ(c.WantName, box.Name) << "first key " << std::hex << c.Keys[0];
    EXPECT_EQ(c.WantState, box.State) << "first key " << std::hex << c.Keys[0];
  }
}

// The name is an input line: the caret moves over it and editing happens
// at the caret, one character (not one byte) at a time.
TEST(SaveBoxKey, EditsAtTheCaret) {
  struct Case {
    const char* Ini;
    std::vector<KeyWord> Keys;
    std::string WantName;
    std::size_t WantCaret;
  };
  const Case cases[] = {
      {"AB.INI", {KeyLeft, KeyLeft, KeyLeft, 'x'}, "AB.xPRN", 4},
      {"AB.INI", {KeyHome, 'x'}, "xAB.PRN", 1},
      {"AB.INI", {KeyHome, KeyDelete, KeyDelete}, ".PRN", 0},
      {"AB.INI", {KeyHome, KeyBackspace}, "AB.PRN", 0},
      {"AB.INI", {KeyHome, KeyRight, KeyBackspace}, "B.PRN", 0},
      {"AB.INI", {KeyDelete}, "AB.PRN", 6},
      {"AB.INI", {KeyHome, KeyLeft, KeyEnd, KeyRight, 'x'}, "AB.PRNx", 7},
      {"AB.INI", {KeyLeft, KeyLeft, KeyBackspace, 'Q'}, "AB.QRN", 4},
      // A character of several bytes is one step of the caret.
      {"\u00dc\u65e5.INI", {KeyHome, KeyRight, KeyDelete}, "\u00dc.PRN", 1},
      {"\u00dc\u65e5.INI",
       {KeyHome, KeyRight, KeyRight, 'x'},
       "\u00dc\u65e5x.PRN",
       3},
      {"bad\xff\xfe.INI",
       {KeyHome, KeyRight, KeyRight, KeyRight, KeyDelete},
       "bad\xfe.PRN",
       3},
  };
  for (const Case& c : cases) {
    SaveBoxRecord box = OpenSaveBox(c.Ini);
    for (KeyWord key : c.Keys)
      SaveBoxKey(box, key);
    EXPECT_EQ(c.WantName, box.Name)
        << c.Ini << " key " << std::hex << c.Keys[0];
    EXPECT_EQ(c.WantCaret, box.Caret)
        << c.Ini << " key " << std::hex << c.Keys[0];
  }
}

TEST(HomeNamed, TildeSlashAtTheStartIsTheHomeDirectory) {
  struct Case {
    std::string Name;
    std::string Home;
    std::string Want;
  };
  const Case cases[] = {
      {"~/a.prn", "/home/u", "/home/u/a.prn"},
      {"~/a.prn", "/home/u/", "/home/u/a.prn"},
      {"~/a.prn", "", "~/a.prn"},
      {"~a.prn", "/home/u", "~a.prn"},
      {"x/~/a.prn", "/home/u", "x/~/a.prn"},
      {"~", "/home/u", "~"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.Want, HomeNamed(c.Name, c.Home)) << c.Name << " " << c.Home;
}

// The box shows code page 437, but the file it writes is named byte for
// byte as offered or typed: a character the screen lacks is shown as "?" and
// kept, and editing a name that is not UTF-8 changes only what was edited.
TEST(SaveBox, WritesUnderTheSystemsName) {
  struct Case {
    std::string Ini;
    std::vector<KeyWord> Keys;
    std::string WantShown;
    std::string WantPath;
  };
  const Case cases[] = {
      {"\u00dcber-caf\u00e9.INI",
       {},
       "\x9a"
       "ber-caf\x82.PRN",
       "\u00dcber-caf\u00e9.PRN"},
      {"dir/\u65e5.ini", {}, "dir/?.prn", "dir/\u65e5.prn"},
      {"bad\xff.INI", {}, "bad\xff.PRN", "bad\xff.PRN"},
      {"a.INI", {0x82, 'x', 0xE1}, "\x82x\xe1", "\u00e9x\u00df"},
      {"\u00dcber.INI",
       {KeyBackspace},
       "\x9a"
       "ber.PR",
       "\u00dcber.PR"},
      // Typed where code page 437 has no form: shown "?", written as typed.
      {"a.INI", {'x', KeyOtherCharacter, 'y'}, "x?y", "x\u65e5y"},
      // Editing a name that is not UTF-8 keeps its other bytes.
      {"bad\xff\xfe.INI",
       {KeyBackspace, KeyBackspace, 'Q'},
       "bad\xff\xfe.PQ",
       "bad\xff\xfe.PQ"},
      {"bad\xff.INI",
       {KeyBackspace, KeyBackspace, KeyBackspace, KeyBackspace, KeyBackspace},
       "bad",
       "bad"},
      // An unfinished UTF-8 sequence is one byte a character.
      {"x\xe6\x97.INI",
       {KeyBackspace, KeyBackspace, KeyBackspace, KeyBackspace, KeyBackspace},
       "x\xe6",
       "x\xe6"},
      {"\u65e5\u00e9.INI",
       {KeyBackspace, KeyBackspace, KeyBackspace, KeyBackspace, KeyBackspace},
       "?",
       "\u65e5"},
  };
  LastCharacter = U'\u65e5';
  for (const Case& c : cases) {
    SaveBoxRecord box = OpenSaveBox(c.Ini);
    for (KeyWord key : c.Keys)
      SaveBoxKey(box, key);
    EXPECT_EQ(c.WantShown, ShownName(box.Name)) << c.Ini;
    EXPECT_EQ(c.WantPath, SaveBoxPath(box)) << c.Ini;
  }
}

TEST(SaveBoxKey, AsksBeforeReplacing) {
  struct Case {
    KeyWord Key;
    SaveBoxState WantState;
    bool WantAgreed;
  };
  const Case cases[] = {
      {0x1579, SaveBoxState::Submitted, true},
      {0x1559, SaveBoxState::Submitted, true},
      {0x316E, SaveBoxState::Naming, false},
      {KeyEsc, SaveBoxState::Naming, false},
      {KeyEnter, SaveBoxState::Asking, false},
  };
  for (const Case& c : cases) {
    SaveBoxRecord box;
    box.Name = "x.prn";
    box.State = SaveBoxState::Asking;
    SaveBoxKey(box, c.Key);
    EXPECT_EQ(c.WantState, box.State) << std::hex << c.Key;
    EXPECT_EQ(c.WantAgreed, box.ReplaceAgreed) << std::hex << c.Key;
  }
}

TEST(WritePagesFile, WritesThePrinterBytesOrAPdf) {
  ScratchDir dir;
  const std::string pages = "A\r\n\f\r\nB \x1b\x82\r\n\f\r\n";
  Failure failure;
  ASSERT_TRUE(WritePagesFile(dir.File("pages.prn"), pages, failure))
      << failure.Message;
  EXPECT_EQ(pages, ReadFileBytes(dir.File("pages.prn")));
  ASSERT_TRUE(WritePagesFile(dir.File("pages.PDF"), pages, failure))
      << failure.Message;
  EXPECT_EQ("%PDF-", ReadFileBytes(dir.File("pages.PDF")).substr(0, 5));
  std::string sub = dir.File("sub");
  ASSERT_EQ(0, mkdir(sub.c_str(), 0755));
  EXPECT_FALSE(WritePagesFile(sub, pages, failure));
  EXPECT_EQ(sub + ": Is a directory", failure.Message);
  EXPECT_EQ(EISDIR, failure.Errnum);
  // A FIFO that nobody reads fails at once instead of hanging the screen.
  std::string fifo = dir.File("fifo");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
  EXPECT_FALSE(WritePagesFile(fifo, pages, failure));
  EXPECT_EQ(ENXIO, failure.Errnum);
}

// On a terminal taller than 25 rows the viewer fills it: title on the top
// row, key line on the last, page lines on every row between.
TEST(DrawPageViewer, FillsATallTerminal) {
  struct Case {
    int TerminalRows;
    std::size_t Rows;
  };
  for (Case c : {Case{24, 22}, Case{25, 22}, Case{26, 24}, Case{60, 58}})
    EXPECT_EQ(c.Rows, ViewerRowsFor(c.TerminalRows)) << c.TerminalRows;

  PageViewerRecord viewer;
  OpenPageViewer(viewer, NumberedPages(40), 0);
  viewer.Rows = ViewerRowsFor(40);
  PageViewerKey(viewer, KeyPageDown);
  EXPECT_EQ(5u, viewer.Top) << "43 lines, 38 rows: the lowest top is 5";
  DrawPageViewer(viewer);
  ASSERT_EQ(40, TallScreen.Rows);
  auto rowText = [](int row) {
    std::string text;
    for (int col = 0; col < ScreenWidth; ++col)
      text += static_cast<char>(
          TallScreen
              .Cells[static_cast<std::size_t>((row - 1) * ScreenWidth + col)]
              .Char);
    return text;
  };
  EXPECT_EQ("line 5", rowText(2).substr(0, 6));
  EXPECT_EQ("second page", rowText(39).substr(0, 11));
  EXPECT_EQ(ViewerKeyLine(viewer), rowText(40));
  // Back on a 25-row terminal the 80x25 screen is drawn again.
  viewer.Rows = ViewerRowsFor(25);
  DrawPageViewer(viewer);
  EXPECT_EQ(0, TallScreen.Rows);
  EXPECT_EQ(ViewerKeyLine(viewer), RowText(25));
}
