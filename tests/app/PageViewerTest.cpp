#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/PageViewer.h"
#include "app/SavePages.h"
#include "app/SystemName.h"
#include "platform/ScratchDir.h"
#include "screen/ColorScheme.h"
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
      {0, KeyDown, 1},
      {0, KeyUp, 0},
      {5, KeyUp, 4},
      {0, KeyPageDown, 21},
      {10, KeyPageDown, 21},
      {21, KeyDown, 21},
      {30, KeyPageUp, 8},
      {10, KeyPageUp, 0},
      {15, KeyHome, 0},
      {3, KeyEnd, 21},
      {42, KeyDown, 42},
      {42, KeyEnd, 42},
      {42, KeyUp, 41},
      {0, 0x1F00, 0},
      {7, KeyMouse, 7},
      // The mouse wheel: three lines a step, within the same bounds.
      {0, KeyWheelDown, 3},
      {20, KeyWheelDown, 21},
      {7, KeyWheelUp, 4},
      {2, KeyWheelUp, 0},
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

namespace {

// Three pages of 30 lines, "p1 line 00" to "p3 line 29", each line named in
// `marked` ending in " XYZ". Laid out: page 1 on lines 0-29, a rule, page 2
// on 31-60, a rule, page 3 on 62-91; 92 lines, so the lowest top that fills
// the 22 rows is 70 ("p3 line 08").
std::string MarkedPages(const std::vector<std::string>& marked) {
  std::string bytes;
  for (int page = 1; page <= 3; ++page) {
    if (page > 1)
      bytes += "\f";
    for (int i = 0; i < 30; ++i) {
      std::string label = "p" + std::to_string(page) + " line " +
                          (i < 10 ? "0" : "") + std::to_string(i);
      bool mark =
          std::find(marked.begin(), marked.end(), label) != marked.end();
      bytes += label + (mark ? " XYZ" : "") + "\r\n";
    }
  }
  return bytes;
}

// The layout line that begins with `label`.
std::size_t LineLabelled(const PageViewerRecord& viewer,
                         const std::string& label) {
  const PageLineList& lines = viewer.Layout.Lines;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (lines[at].Text.starts_with(label))
      return at;
  }
  ADD_FAILURE() << "no line " << label;
  return 0;
}

constexpr std::string_view WentPastEnd =
    "Search went past the end: from the top";
constexpr std::string_view WentPastStart =
    "Search went past the start: from the end";

// One key of a search and where it leaves the view.
struct SearchStep {
  std::string Keys;     ///< Typed one by one; "\r" is Enter.
  std::string WantHit;  ///< The line of the hit; empty: none.
  std::string WantTop;  ///< The line on the first page row.
  std::string_view WantMessage;
};

}  // namespace

// A search finds the nearest place from the view it starts in, whichever
// page that is and however the view got there, shows it (moving the view
// only when the hit is outside it) and says when it went round the report.
TEST(PageViewerKey, SearchesFromEveryPlaceOfTheView) {
  struct Case {
    const char* Name;
    std::vector<std::string> Marked;
    std::string StartTop;  ///< The line on the first page row at the start.
    std::vector<SearchStep> Steps;
  };
  const Case cases[] = {
      {"hit on the first visible line",
       {"p1 line 10", "p1 line 12"},
       "p1 line 10",
       {{"/XYZ\r", "p1 line 10", "p1 line 10", ""},
        {"n", "p1 line 12", "p1 line 10", ""},
        {"N", "p1 line 10", "p1 line 10", ""}}},
      // View 10-31: its last row is page 2's first line.
      {"hit on the last visible line",
       {"p2 line 00", "p2 line 01"},
       "p1 line 10",
       {{"/XYZ\r", "p2 line 00", "p1 line 10", ""},
        {"n", "p2 line 01", "p2 line 01", ""},
        {"N", "p2 line 00", "p2 line 00", ""}}},
      {"back from the first visible line goes above it",
       {"p1 line 09", "p1 line 10"},
       "p1 line 10",
       {{"?XYZ\r", "p1 line 09", "p1 line 09", ""}}},
      {"back with the only hit on the first visible line goes round to it",
       {"p1 line 10"},
       "p1 line 10",
       {{"?XYZ\r", "p1 line 10", "p1 line 10", WentPastStart}}},
      {"the report's first line from the top",
       {"p1 line 00", "p2 line 20"},
       "p1 line 00",
       {{"/XYZ\r", "p1 line 00", "p1 line 00", ""},
        {"N", "p2 line 20", "p2 line 20", WentPastStart}}},
      {"the report's first line from the end",
       {"p1 line 00"},
       "p3 line 08",
       {{"/XYZ\r", "p1 line 00", "p1 line 00", WentPastEnd}}},
      {"the report's last line from the top",
       {"p3 line 29"},
       "p1 line 00",
       {{"/XYZ\r", "p3 line 29", "p3 line 08", ""},
        {"n", "p3 line 29", "p3 line 08", WentPastEnd}}},
      {"the report's last line going back from the top",
       {"p1 line 05", "p3 line 29"},
       "p1 line 00",
       {{"?XYZ\r", "p3 line 29", "p3 line 08", WentPastStart},
        {"n", "p1 line 05", "p1 line 05", ""},
        {"n", "p3 line 29", "p3 line 08", WentPastStart}}},
      {"n and N going round both ways",
       {"p1 line 03", "p3 line 20"},
       "p1 line 00",
       {{"/XYZ\r", "p1 line 03", "p1 line 00", ""},
        {"n", "p3 line 20", "p3 line 08", ""},
        {"n", "p1 line 03", "p1 line 03", WentPastEnd},
        {"N", "p3 line 20", "p3 line 08", WentPastStart},
        {"N", "p1 line 03", "p1 line 03", ""}}},
      // After "?" n goes back and N on.
      {"n and N after a search going back",
       {"p1 line 03", "p3 line 20"},
       "p2 line 00",
       {{"?XYZ\r", "p1 line 03", "p1 line 03", ""},
        {"n", "p3 line 20", "p3 line 08", WentPastStart},
        {"N", "p1 line 03", "p1 line 03", WentPastEnd}}},
      {"a search started on page 2",
       {"p1 line 10", "p2 line 10", "p3 line 10"},
       "p2 line 00",
       {{"/XYZ\r", "p2 line 10", "p2 line 00", ""},
        {"n", "p3 line 10", "p3 line 08", ""},
        {"n", "p1 line 10", "p1 line 10", WentPastEnd}}},
      {"a search going back started on page 3",
       {"p1 line 10", "p2 line 10", "p3 line 10"},
       "p3 line 00",
       {{"?XYZ\r", "p2 line 10", "p2 line 10", ""},
        {"n", "p1 line 10", "p1 line 10", ""}}},
      {"a text that is nowhere leaves the view",
       {},
       "p2 line 00",
       {{"/XYZ\r", "", "p2 line 00", "Not found: XYZ"}}},
  };
  for (const Case& c : cases) {
    PageViewerRecord viewer;
    OpenPageViewer(viewer, MarkedPages(c.Marked), 0);
    viewer.Top = LineLabelled(viewer, c.StartTop);
    for (const SearchStep& step : c.Steps) {
      for (char key : step.Keys) {
        PageViewerKey(viewer, key == '\r'
                                  ? KeyEnter
                                  : static_cast<KeyWord>(
                                        static_cast<unsigned char>(key)));
      }
      std::string where = std::string(c.Name) + ", after " + step.Keys;
      if (step.WantHit.empty()) {
        EXPECT_FALSE(viewer.Hit) << where;
      } else {
        ASSERT_TRUE(viewer.Hit) << where;
        EXPECT_EQ(PageHit({LineLabelled(viewer, step.WantHit), 11}), viewer.Hit)
            << where;
      }
      EXPECT_EQ(LineLabelled(viewer, step.WantTop), viewer.Top) << where;
      EXPECT_EQ(step.WantMessage, viewer.Message) << where;
    }
  }
}

// The view gets to where the search starts by the user's own keys: the
// search starts from the view they left, not from where the last one was.
TEST(PageViewerKey, SearchesFromWhereTheKeysLeftTheView) {
  struct Case {
    const char* Name;
    std::vector<KeyWord> Moves;
    std::string WantTop;  ///< Where the moves leave the view.
    char Direction;       ///< '/' or '?'.
    std::string WantHit;
  };
  // Marks at line 05 of each page: page 1 at 5, page 2 at 36, page 3 at 67.
  const Case cases[] = {
      {"down a page", {KeyPageDown}, "p1 line 22", '/', "p2 line 05"},
      {"down a page, back", {KeyPageDown}, "p1 line 22", '?', "p1 line 05"},
      {"down a line past a hit",
       {KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown},
       "p1 line 06",
       '/',
       "p2 line 05"},
      {"down onto a hit",
       {KeyDown, KeyDown, KeyDown, KeyDown, KeyDown},
       "p1 line 05",
       '/',
       "p1 line 05"},
      {"to the end, up a page",
       {KeyEnd, KeyPageUp},
       "p2 line 17",
       '/',
       "p3 line 05"},
      {"to the end, up a page, back",
       {KeyEnd, KeyPageUp},
       "p2 line 17",
       '?',
       "p2 line 05"},
      {"to the end, up a line",
       {KeyEnd, KeyUp},
       "p3 line 07",
       '/',
       "p1 line 05"},
      {"down and home again",
       {KeyPageDown, KeyHome},
       "p1 line 00",
       '/',
       "p1 line 05"},
  };
  for (const Case& c : cases) {
    PageViewerRecord viewer;
    OpenPageViewer(viewer,
                   MarkedPages({"p1 line 05", "p2 line 05", "p3 line 05"}), 0);
    for (KeyWord key : c.Moves)
      PageViewerKey(viewer, key);
    EXPECT_EQ(LineLabelled(viewer, c.WantTop), viewer.Top) << c.Name;
    PageViewerKey(viewer, static_cast<KeyWord>(c.Direction));
    Type(viewer, "xyz");
    PageViewerKey(viewer, KeyEnter);
    ASSERT_TRUE(viewer.Hit) << c.Name;
    EXPECT_EQ(LineLabelled(viewer, c.WantHit), viewer.Hit->Line) << c.Name;
  }
}

// The hit is drawn in its colour on whichever page row it is, the first
// and the last included, and the other places in theirs.
TEST(DrawPageViewer, MarksTheHitOnEveryRowOfTheView) {
  const ViewerColorsRecord& colors = ViewerColorsFor(ColorScheme.SchemeLetter);
  struct Case {
    std::string Hit;  ///< The line searched to; the view's top is line 10.
    int WantRow;
  };
  const Case cases[] = {
      {"p1 line 10", ViewerTopRow},
      {"p1 line 20", ViewerTopRow + 10},
      {"p2 line 00", ViewerTopRow + ViewerRows - 1},
  };
  for (const Case& c : cases) {
    PageViewerRecord viewer;
    OpenPageViewer(viewer,
                   MarkedPages({"p1 line 10", "p1 line 20", "p2 line 00"}), 0);
    viewer.Top = 10;
    PageViewerKey(viewer, KeySlash);
    Type(viewer, "XYZ");
    PageViewerKey(viewer, KeyEnter);
    // n on from the first to the one wanted.
    while (viewer.Hit && viewer.Hit->Line != LineLabelled(viewer, c.Hit))
      PageViewerKey(viewer, KeyLowerN);
    ASSERT_EQ(10u, viewer.Top) << c.Hit << " is in view";
    DrawPageViewer(viewer);
    for (int row :
         {ViewerTopRow, ViewerTopRow + 10, ViewerTopRow + ViewerRows - 1}) {
      unsigned char want = row == c.WantRow ? colors.Hit : colors.OtherHit;
      for (int col = 12; col <= 14; ++col) {
        EXPECT_EQ(
            want,
            Screen[static_cast<std::size_t>((row - 1) * ScreenWidth + col - 1)]
                .Attr)
            << c.Hit << ": row " << row << ", column " << col;
      }
    }
  }
}
