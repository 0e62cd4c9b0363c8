#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/PageViewer.h"
#include "app/SavePages.h"
#include "platform/ScratchDir.h"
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

TEST(ViewerKeyLine, FillsTheRowWithThePageAtItsEnd) {
  PageViewerRecord viewer;
  std::string bytes = NumberedPages(40);
  OpenPageViewer(viewer, bytes, bytes.size());
  std::string line = ViewerKeyLine(viewer);
  ASSERT_EQ(80u, line.size());
  EXPECT_EQ("Page 2 of 2 ", line.substr(68));
  viewer.Message = std::string(100, 'm') + "END";
  line = ViewerKeyLine(viewer);
  ASSERT_EQ(80u, line.size());
  EXPECT_EQ("mEND Page 2 of 2 ", line.substr(63))
      << "a long message keeps its end";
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
    SaveBoxRecord box;
    box.Name = "BROKEN.PRN";
    for (KeyWord key : c.Keys)
      SaveBoxKey(box, key);
    EXPECT_EQ(c.WantName, box.Name) << "first key " << std::hex << c.Keys[0];
    EXPECT_EQ(c.WantState, box.State) << "first key " << std::hex << c.Keys[0];
  }
}

// The box shows code page 437, but the file it writes is named as the
// system names files (UTF-8).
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
  };
  for (const Case& c : cases) {
    SaveBoxRecord box = OpenSaveBox(c.Ini);
    for (KeyWord key : c.Keys)
      SaveBoxKey(box, key);
    EXPECT_EQ(c.WantShown, box.Name) << c.Ini;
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
