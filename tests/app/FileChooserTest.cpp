/*
 * Tests the INI file chooser against a real directory tree that the fixture builds before each
 * test. Most tests open a record, feed it keys one at a time with ChooserKey, and then read the
 * record's fields or the cells that DrawChooser leaves on the screen. The others queue their input
 * in a KeyScript, let RunChooser or ChooseIniFile consume it, and look at the screen images kept
 * in KeyScript::Shown. The mouse position travels apart from the key, in the global LastMouse, so
 * it has to be set before a mouse or wheel key is sent. The screen, the color scheme, the INI file
 * name and the last checked path are globals too, which is why the fixture resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ChooserDraw.h"
#include "app/FileChooser.h"
#include "app/RunCheck.h"
#include "app/ScriptedKeys.h"
#include "ini/IniFileName.h"
#include "platform/Paths.h"
#include "platform/ScratchDir.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

namespace {

// An Alt key has its code in the high byte and a zero low byte, so it can't be mistaken for the
// plain letter, which is sent as its character alone.
constexpr KeyWord AltO = 0x1800;
constexpr KeyWord AltC = 0x2E00;
constexpr KeyWord AltH = 0x2300;

// Joins two scripts, such as typed text followed by special keys. The left one is taken by value,
// so the caller's script is left as it was.
std::vector<ScriptedInput> operator+(std::vector<ScriptedInput> a,
                                     const std::vector<ScriptedInput>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A tree with INI files in several spellings, other files and directories.
class FileChooserTest : public testing::Test {
 protected:
  // SETUP.INI and setup.ini must be two separate files, so these tests need a file system that
  // tells case apart. "INI" has no dot: the mask "*.INI" passes over it, while "*" lists it.
  void SetUp() override {
    Dir.Touch("SETUP.INI");
    Dir.Touch("setup.ini");
    Dir.Touch("Other.Ini");
    Dir.Touch("notes.txt");
    Dir.Touch("INI");
    Dir.MakeDir("sub");
    Dir.Touch("sub/DEEP.INI");
    Dir.MakeDir("Empty");
    Dir.MakeDir("b.ini");  // a directory, never a file in the list
    ColorScheme = {};
    AllocScreenSlots(1);
    // A known character and attribute in every cell let the tests tell cells the dialog drew from
    // cells it left alone or put back.
    Screen.fill(Cell{'.', 0x70});
    ResetIniFile();
    LastCheckedPath.clear();
  }
  // Clears the globals a test may have changed, so that the next test in the same process doesn't
  // start with its file name or colors.
  void TearDown() override {
    ColorScheme = {};
    ResetIniFile();
    LastCheckedPath.clear();
  }
  // The subdirectory is relative to the scratch tree, and an empty one means the root of the tree.
  // The root is passed without a trailing slash because the tests compare chooser.Dir with
  // Dir.Path exactly.
  ChooserRecord Open(const std::string& subdir = "",
                     const std::string& mask = "*.INI") {
    ChooserRecord chooser;
    OpenChooser(chooser, subdir.empty() ? Dir.Path : Dir.Path + "/" + subdir,
                mask);
    return chooser;
  }
  ScratchDir Dir;
};

// Screen columns count from 1 but string offsets from 0, so column 21 is offset 20 in the substr
// calls below. CellAt and TextAt take the column itself.
std::string Row(int row) {
  return std::string(RowText(row));
}
// The text must not be longer than the width: the subtraction is unsigned and would wrap to a huge
// count. Pad(" sub/", 19) adds 14 spaces to 5 characters.
std::string Pad(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

}  // namespace

TEST_F(FileChooserTest, ListsMatchingFilesAndDirectoriesByName) {
  ChooserRecord chooser = Open();
  // The order ignores case, since "b.ini" comes before "Empty" among the directories, and names
  // that differ only in case put the capitals first. The parent entry ".." leads its list.
  EXPECT_EQ((std::vector<std::string>{"Other.Ini", "SETUP.INI", "setup.ini"}),
            chooser.Files.Items);
  EXPECT_EQ((std::vector<std::string>{"..", "b.ini", "Empty", "sub"}),
            chooser.Dirs.Items);
  EXPECT_EQ("", chooser.Message);

  DrawChooser(chooser);
  EXPECT_EQ(" Choose a file ", Row(3).substr(32, 15));
  EXPECT_EQ("Name:", Row(5).substr(20, 5));
  EXPECT_EQ("Files:", Row(7).substr(20, 6));
  EXPECT_EQ("Directories:", Row(7).substr(41, 12));
  // Each row is 19 columns of files, 2 between the lists and 19 of directories, which makes the 40
  // compared below. The fourth row has no file left, so its file half must be blank.
  const std::string wantRows[] = {
      Pad(" Other.Ini", 19) + "  " + Pad(" ../", 19),
      Pad(" SETUP.INI", 19) + "  " + Pad(" b.ini/", 19),
      Pad(" setup.ini", 19) + "  " + Pad(" Empty/", 19),
      Pad("", 19) + "  " + Pad(" sub/", 19),
  };
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(wantRows[r], Row(8 + r).substr(20, 40)) << "row " << 8 + r;
  EXPECT_EQ(Dir.Path + "/*.INI", Row(18).substr(20, Dir.Path.size() + 6));
  // Three buttons of 8 columns with gaps of 5 make 34. They start at columns 22, 35 and 48, so the
  // clicks at 24, 37 and 50 in these tests each land in the third cell of a button.
  EXPECT_EQ(
      std::string("   OK   ") + "     " + " Cancel " + "     " + "  Help  ",
      Row(ChooserButtonRow).substr(21, 34));
  // The window and its shadow, two columns right and one row below.
  EXPECT_EQ(0x07, CellAt(64, 4).Attr);
  EXPECT_EQ(0x07, CellAt(20, 23).Attr);
  // The frame starts at column 18 and its shadow at column 20, so column 19 of the shadow row must
  // keep the background attribute.
  EXPECT_EQ(0x70, CellAt(19, 23).Attr);
  EXPECT_EQ('.', CellAt(17, 3).Char);
}

TEST_F(FileChooserTest, NoFilesAndOkDoesNothing) {
  ChooserRecord chooser = Open("Empty");
  EXPECT_TRUE(chooser.Files.Items.empty());
  DrawChooser(chooser);
  EXPECT_EQ(Pad(" No Files", 19), Row(8).substr(20, 19));
  // Enter is tried on the name field, on the file list and on the OK button, which the three Tabs
  // reach in turn. It is left out on the directory list, where it would enter the selected
  // directory. The final 'o' is the button's own letter.
  const std::vector<KeyWord> okKeys = {KeyEnter, AltO,   KeyTab,   KeyEnter,
                                       KeyTab,   KeyTab, KeyEnter, 'o'};
  for (KeyWord key : okKeys) {
    ChooserKey(chooser, key);
    EXPECT_EQ(ChooserResult::Running, chooser.Result) << std::hex << key;
  }
  EXPECT_EQ(ChooserFocus::OkButton, chooser.Focus);
  ScriptedInput click = Click(24, ChooserButtonRow);
  // ChooserKey receives only a key word, so the position of the scripted click has to be copied to
  // LastMouse by hand.
  LastMouse = {click.Col, click.Row, false};
  ChooserKey(chooser, KeyMouse);
  EXPECT_EQ(ChooserResult::Running, chooser.Result);
}

TEST_F(FileChooserTest, ChoosesAFileInASubdirectoryWithoutChangingDirectory) {
  CurrentDirGuard inDir(Dir.Path);
  // Tab to the directories, down to "sub", enter it; back to the files.
  KeyScript script(Keys({KeyTab, KeyTab, KeyDown, KeyDown, KeyDown, KeyEnter,
                         KeyShiftTab, KeyEnter}));
  // The directories are "..", "b.ini", "Empty" and "sub", so three Downs from the first reach
  // "sub". Shift-Tab then goes back one part to the files, where DEEP.INI is the only entry.
  ChooseIniFile();
  EXPECT_TRUE(KeyScript::AllRead());
  // The name is relative to the current directory while the path is complete. Entering "sub" in
  // the dialog must not change the process's own directory.
  EXPECT_EQ("sub/DEEP.INI", IniFileName);
  EXPECT_EQ(Dir.Path + "/sub/DEEP.INI", IniFilePath);
  EXPECT_EQ(Dir.Path, CurrentDirectory());
  // The screen under the dialog is back.
  EXPECT_EQ(Cell({'.', 0x70}), CellAt(18, 3));
  EXPECT_EQ(Cell({'.', 0x70}), CellAt(64, 4));
  // While the dialog was in "sub" it showed that directory.
  const ScreenImage& inSub = KeyScript::Shown[7];
  EXPECT_EQ(" DEEP.INI", TextAt(inSub, 21, 8, 9));
  EXPECT_EQ(Dir.Path + "/sub/*.INI",
            TextAt(inSub, 21, 18, static_cast<int>(Dir.Path.size()) + 10));
}

// After a check the chooser opens with the file just checked selected, so
// Enter checks it again; a file not listed here leaves the first selected.
TEST_F(FileChooserTest, OpensWithTheFileJustCheckedSelected) {
  CurrentDirGuard inDir(Dir.Path);
  struct Case {
    std::string Checked;
    std::string WantChosen;
  };
  // The checked path may be relative, complete or roundabout: "./sub/../setup.ini" still selects
  // setup.ini. DEEP.INI exists but lies in another directory, and gone.ini doesn't exist, so both
  // fall back to the first file.
  const Case cases[] = {
      {"", "Other.Ini"},
      {"setup.ini", "setup.ini"},
      {Dir.Path + "/SETUP.INI", "SETUP.INI"},
      {"./sub/../setup.ini", "setup.ini"},
      {"sub/DEEP.INI", "Other.Ini"},
      {"gone.ini", "Other.Ini"},
  };
  for (const Case& c : cases) {
    LastCheckedPath = c.Checked;
    // The single Enter takes whatever is selected when the dialog opens, so the chosen name
    // reveals the selection.
    KeyScript script(Keys({KeyEnter}));
    ChooseIniFile();
    EXPECT_EQ(c.WantChosen, IniFileName) << c.Checked;
  }
}

TEST_F(FileChooserTest, ChosenNameOutsideTheCurrentDirectoryIsTheFullPath) {
  std::string elsewhere = Dir.MakeDir("elsewhere");
  CurrentDirGuard inDir(elsewhere);
  KeyScript script(Typed(Dir.Path + "/sub/DEEP.INI") + Keys({KeyEnter}));
  ChooseIniFile();
  EXPECT_EQ(Dir.Path + "/sub/DEEP.INI", IniFilePath);
  // The name is held to MaxIniFileName characters and IniFilePath keeps the whole path. Cutting
  // the expected value the same way makes the test hold for a scratch path of any length.
  EXPECT_EQ(IniFilePath.substr(0, MaxIniFileName), IniFileName);
  EXPECT_EQ(elsewhere, CurrentDirectory());
}

TEST_F(FileChooserTest, TypedMaskRefiltersTheList) {
  struct Case {
    std::string Typed;
    std::string WantDir;
    std::string WantMask;
    std::vector<std::string> WantFiles;
  };
  // Masks ignore case, so "*.ini" finds DEEP.INI and "?ETUP.*" finds both spellings. A directory
  // in front of the mask is entered and only the last part becomes the mask. Even "*" leaves
  // directories such as b.ini out of the files.
  const Case cases[] = {
      {"*.txt", Dir.Path, "*.txt", {"notes.txt"}},
      {"?ETUP.*", Dir.Path, "?ETUP.*", {"SETUP.INI", "setup.ini"}},
      {"sub/*.ini", Dir.Path + "/sub", "*.ini", {"DEEP.INI"}},
      {"*",
       Dir.Path,
       "*",
       {"INI", "notes.txt", "Other.Ini", "SETUP.INI", "setup.ini"}},
  };
  for (const Case& c : cases) {
    ChooserRecord chooser = Open();
    for (const ScriptedInput& input : Typed(c.Typed))
      ChooserKey(chooser, input.Key);
    EXPECT_EQ(c.Typed, chooser.Name);
    ChooserKey(chooser, KeyEnter);
    EXPECT_EQ(ChooserResult::Running, chooser.Result) << c.Typed;
    EXPECT_EQ(c.WantDir, chooser.Dir) << c.Typed;
    EXPECT_EQ(c.WantMask, chooser.Mask) << c.Typed;
    EXPECT_EQ(c.WantFiles, chooser.Files.Items) << c.Typed;
    // An accepted mask moves to chooser.Mask and empties the name field, ready for the next name.
    EXPECT_EQ("", chooser.Name) << c.Typed;
  }
}

TEST_F(FileChooserTest, TypedNameChoosesEntersOrComplains) {
  struct Case {
    std::string Typed;
    ChooserResult WantResult;
    std::string WantChosen;
    std::string WantDir;
    std::string WantMessage;
  };
  // Unlike a mask, a typed name must match in case, so "other.ini" is not found beside
  // "Other.Ini". The current mask doesn't limit it either: "sub/../INI" is confirmed, with its
  // path simplified, though "*.INI" doesn't list that file. A name that is a directory is entered
  // instead of chosen.
  const Case cases[] = {
      {"Other.Ini", ChooserResult::Confirmed, Dir.Path + "/Other.Ini", Dir.Path,
       ""},
      {"sub/../INI", ChooserResult::Confirmed, Dir.Path + "/INI", Dir.Path, ""},
      {"sub", ChooserResult::Running, "", Dir.Path + "/sub", ""},
      {"..", ChooserResult::Running, "",
       Dir.Path.substr(0, Dir.Path.rfind('/')), ""},
      {"other.ini", ChooserResult::Running, "", Dir.Path,
       "other.ini: No such file or directory"},
  };
  for (const Case& c : cases) {
    ChooserRecord chooser = Open();
    for (const ScriptedInput& input : Typed(c.Typed))
      ChooserKey(chooser, input.Key);
    ChooserKey(chooser, AltO);
    EXPECT_EQ(c.WantResult, chooser.Result) << c.Typed;
    EXPECT_EQ(c.WantChosen, chooser.ChosenPath) << c.Typed;
    EXPECT_EQ(c.WantDir, chooser.Dir) << c.Typed;
    EXPECT_EQ(c.WantMessage, chooser.Message) << c.Typed;
    if (!c.WantMessage.empty()) {
      DrawChooser(chooser);
      EXPECT_EQ(c.WantMessage,
                Row(ChooserMessageRow).substr(20, c.WantMessage.size()));
      EXPECT_EQ(0x4F, CellAt(21, ChooserMessageRow).Attr);
      ChooserKey(chooser, KeyLeft);
      EXPECT_EQ("", chooser.Message) << "a key clears the message";
    }
  }
}

TEST_F(FileChooserTest, NameFieldEditsAtTheCaret) {
  ChooserRecord chooser = Open();
  for (const ScriptedInput& input : Typed("SETUPINI"))
    ChooserKey(chooser, input.Key);
  for (KeyWord key : {KeyLeft, KeyLeft, KeyLeft})
    ChooserKey(chooser, key);
  ChooserKey(chooser, '.');
  for (KeyWord key : {KeyHome, KeyDelete, KeyEnd, KeyBackspace})
    ChooserKey(chooser, key);
  EXPECT_EQ("ETUP.IN", chooser.Name);
  EXPECT_EQ(7u, chooser.Caret);
  DrawChooser(chooser);
  EXPECT_EQ("ETUP.IN ", Row(ChooserNameRow).substr(26, 8));
  EXPECT_EQ(0x30, CellAt(27, ChooserNameRow).Attr);
  // The text starts at column 27, so a caret at 7 is drawn at column 34, one cell past the last
  // character.
  EXPECT_EQ(0x0F, CellAt(34, ChooserNameRow).Attr) << "the caret cell";
  EXPECT_EQ('\x10', CellAt(20, ChooserNameRow).Char) << "the focus mark";
}

TEST_F(FileChooserTest, CancelAndEscLeaveWithoutAFile) {
  // From the name field four Tabs, or two Shift-Tabs, reach the Cancel button. In the fifth script
  // the focus is on OK, where 'c' still cancels: with a button focused, the letters of the other
  // buttons work without Alt.
  const std::vector<ScriptedInput> scripts[] = {
      Keys({KeyEsc}),
      Keys({AltC}),
      Keys({KeyTab, KeyTab, KeyTab, KeyTab, KeyEnter}),
      Keys({KeyShiftTab, KeyShiftTab, ' '}),
      Keys({KeyTab, KeyTab, KeyTab, 'c'}),
      {Click(37, ChooserButtonRow)},
  };
  for (const std::vector<ScriptedInput>& keys : scripts) {
    KeyScript script(keys);
    ChooserRecord chooser = Open();
    EXPECT_EQ(ChooserResult::Cancelled, RunChooser(chooser));
    // Had the dialog ended too early, part of the script would be left unread.
    EXPECT_TRUE(KeyScript::AllRead());
    EXPECT_EQ("", chooser.ChosenPath);
  }
}

// The name field has the focus on opening, so the button letters c, o and h must arrive there as
// text and start nothing.
TEST_F(FileChooserTest, PlainLettersAreTypedInTheNameField) {
  ChooserRecord chooser = Open();
  for (KeyWord key : {KeyWord{'c'}, KeyWord{'o'}, KeyWord{'h'}})
    ChooserKey(chooser, key);
  EXPECT_EQ(ChooserResult::Running, chooser.Result);
  EXPECT_FALSE(chooser.HelpShown);
  EXPECT_EQ("coh", chooser.Name);
}

TEST_F(FileChooserTest, CancellingEndsTheProgramWithCheckInstallationComplete) {
  const std::vector<ScriptedInput> scripts[] = {Keys({KeyEsc}), Keys({AltC})};
  for (const std::vector<ScriptedInput>& keys : scripts) {
    // The block runs in a child process, so its exit doesn't end the test program, and the
    // settings it makes there don't reach the later tests. The text is matched against the child's
    // standard error.
    EXPECT_EXIT(
        {
          KeyScript script(keys);
          KeyScript::EchoRowWhenDone = 8;
          ChooseIniFile();
        },
        testing::ExitedWithCode(0), "Check Installation Complete");
  }
}

TEST_F(FileChooserTest, MonochromeSchemeUsesItsColumn) {
  struct Case {
    char Letter;
    int Col, Row;
    unsigned char Want;
    const char* What;
  };
  // The selected file is 0x1E under both letters; the other parts listed twice differ. The cells
  // are picked to miss special ones: column 40 lies beyond the caret of the empty name field, and
  // row 9 is the second directory, not the selected "..".
  const Case cases[] = {
      {'B', 18, 3, 0x70, "frame"},         {'B', 33, 3, 0x70, "title"},
      {'B', 19, 4, 0x70, "body"},          {'B', 21, 5, 0x70, "label"},
      {'B', 40, 5, 0x0F, "name field"},    {'B', 21, 8, 0x1E, "selected file"},
      {'B', 42, 9, 0x0F, "directory"},     {'B', 22, 20, 0x0F, "button"},
      {'B', 25, 20, 0x07, "hot key"},      {'C', 18, 3, 0x1F, "frame"},
      {'C', 21, 5, 0x1B, "label"},         {'C', 40, 5, 0x30, "name field"},
      {'C', 21, 8, 0x1E, "selected file"}, {'C', 42, 9, 0x30, "directory"},
      {'C', 22, 20, 0x4F, "button"},       {'C', 25, 20, 0x4E, "hot key"},
  };
  ChooserRecord chooser = Open();
  for (const Case& c : cases) {
    ColorScheme.SchemeLetter = c.Letter;
    DrawChooser(chooser);
    // The cast to int makes a failure print the attribute as a number and not as a character.
    EXPECT_EQ(c.Want, CellAt(c.Col, c.Row).Attr)
        << c.Letter << " " << c.What << std::hex << " got "
        << int{CellAt(c.Col, c.Row).Attr};
  }
  // The focused button: "O" of OK in the focused hot-key attribute.
  chooser.Focus = ChooserFocus::OkButton;
  ColorScheme.SchemeLetter = 'B';
  DrawChooser(chooser);
  EXPECT_EQ(0x70, CellAt(25, ChooserButtonRow).Attr);
  // The focus mark stands in the cell just left of the button, which starts at column 22.
  EXPECT_EQ('\x10', CellAt(21, ChooserButtonRow).Char);
}

TEST_F(FileChooserTest, ListsMoveAndScroll) {
  ScratchDir many;
  for (int i = 0; i < 20; ++i) {
    // The leading zero makes the order by name equal the order by number, so index 19 is F19.INI.
    std::string name =
        "F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".INI";
    many.Touch(name);
  }
  ChooserRecord chooser;
  OpenChooser(chooser, many.Path, "*.INI");
  ChooserKey(chooser, KeyTab);
  struct Step {
    KeyWord Key;
    std::size_t WantSelected;
    std::size_t WantTop;
  };
  // The list shows 9 rows. Page Down goes from 1 to 10 and moves the top only as far as needed, to
  // 10 - 8 = 2. End stops at top 20 - 9 = 11. Page Up goes from 19 to 10, which lies above the
  // top, so the top follows to 10. Moves past either end stay at that end.
  const Step steps[] = {
      {KeyUp, 0, 0},    {KeyDown, 1, 0},   {KeyPageDown, 10, 2},
      {KeyEnd, 19, 11}, {KeyDown, 19, 11}, {KeyPageUp, 10, 10},
      {KeyUp, 9, 9},    {KeyHome, 0, 0},   {KeyPageUp, 0, 0},
  };
  for (const Step& step : steps) {
    ChooserKey(chooser, step.Key);
    EXPECT_EQ(step.WantSelected, chooser.Files.Selected)
        << std::hex << step.Key;
    EXPECT_EQ(step.WantTop, chooser.Files.Top) << std::hex << step.Key;
  }
  ChooserKey(chooser, KeyEnd);
  DrawChooser(chooser);
  EXPECT_EQ(" F11.INI", Row(8).substr(20, 8));
  EXPECT_EQ(" F19.INI", Row(16).substr(20, 8));
  EXPECT_EQ(0x1E, CellAt(22, 16).Attr);
  EXPECT_EQ('\x18', CellAt(39, 8).Char) << "more above";
  // The last file is in view, so there must be no mark for more below.
  EXPECT_NE('\x19', CellAt(39, 16).Char);
  ChooserKey(chooser, KeyEnter);
  EXPECT_EQ(ChooserResult::Confirmed, chooser.Result);
  EXPECT_EQ(many.Path + "/F19.INI", chooser.ChosenPath);
}

// The wheel over a list scrolls it, the selection kept in view; a click on
// a scroll mark moves the list a screen. 20 files show 9 at a time.
TEST_F(FileChooserTest, WheelAndScrollMarksMoveTheList) {
  ScratchDir many;
  for (int i = 0; i < 20; ++i) {
    std::string name =
        "F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".INI";
    many.Touch(name);
  }
  struct Step {
    KeyWord Key;
    int Col, Row;
    std::size_t WantTop;
    std::size_t WantSelected;
  };
  // A wheel step moves the top by 3, up to 11, and drags the selection along only when it would
  // leave the view: after the wheel goes up to 8, item 11 stays selected. The wheel over the
  // directories or outside the window leaves the files alone. A click on a mark moves 9 rows, so
  // top 8 becomes 0 and the selection 8. Once the list is at its end that mark is gone, and the
  // same click selects the item in its row: 0 at the top, 11 + 8 = 19 at the bottom.
  const Step steps[] = {
      {KeyWheelUp, 25, 10, 0, 0},    {KeyWheelDown, 25, 10, 3, 3},
      {KeyWheelDown, 39, 16, 6, 6},  {KeyWheelDown, 25, 8, 9, 9},
      {KeyWheelDown, 25, 8, 11, 11}, {KeyWheelUp, 25, 8, 8, 11},
      {KeyWheelDown, 45, 10, 8, 11}, {KeyWheelDown, 10, 10, 8, 11},
      {KeyMouse, 39, 8, 0, 8},       {KeyMouse, 39, 8, 0, 0},
      {KeyMouse, 39, 16, 9, 9},      {KeyMouse, 39, 16, 11, 11},
      {KeyMouse, 39, 16, 11, 19},
  };
  ChooserRecord chooser;
  OpenChooser(chooser, many.Path, "*.INI");
  for (const Step& step : steps) {
    LastMouse = {step.Col, step.Row, false};
    ChooserKey(chooser, step.Key);
    EXPECT_EQ(step.WantTop, chooser.Files.Top)
        << std::hex << step.Key << std::dec << " at " << step.Col << ","
        << step.Row;
    EXPECT_EQ(step.WantSelected, chooser.Files.Selected)
        << std::hex << step.Key << std::dec << " at " << step.Col << ","
        << step.Row;
  }
  EXPECT_EQ(ChooserResult::Running, chooser.Result);
}

TEST_F(FileChooserTest, TabCyclesThroughEveryPart) {
  ChooserRecord chooser = Open();
  // The sixth Tab wraps from Help to the name field, and the Shift-Tab below crosses the same wrap
  // backwards.
  const ChooserFocus order[] = {
      ChooserFocus::FileList,   ChooserFocus::DirList,
      ChooserFocus::OkButton,   ChooserFocus::CancelButton,
      ChooserFocus::HelpButton, ChooserFocus::NameField,
  };
  for (ChooserFocus want : order) {
    ChooserKey(chooser, KeyTab);
    EXPECT_EQ(want, chooser.Focus);
  }
  ChooserKey(chooser, KeyShiftTab);
  EXPECT_EQ(ChooserFocus::HelpButton, chooser.Focus);
}

TEST_F(FileChooserTest, HelpShowsItsWindowUntilAKey) {
  const std::vector<ScriptedInput> opens[] = {
      Keys({AltH}),
      Keys({0x3B00}),
      Keys({KeyShiftTab, KeyEnter}),
      Keys({KeyShiftTab, KeyShiftTab, 'h'}),
      {Click(50, ChooserButtonRow)}};
  for (const std::vector<ScriptedInput>& keys : opens) {
    // The 'x' closes the help and Esc then cancels the chooser. The image at keys.size() is the
    // help waiting for 'x', and the next one is the chooser waiting for Esc.
    KeyScript script(keys + Keys({'x', KeyEsc}));
    ChooserRecord chooser = Open();
    EXPECT_EQ(ChooserResult::Cancelled, RunChooser(chooser));
    // Stops the test here on a wrong count, since the indexes used below would otherwise run past
    // the images.
    ASSERT_EQ(keys.size() + 2, KeyScript::Shown.size());
    const ScreenImage& help = KeyScript::Shown[keys.size()];
    EXPECT_EQ(" File Load Help ", TextAt(help, 32, 6, 16));
    const std::string want[] = {
        "Enter a filename (or file mask) in the Name ",
        "box, or TAB to the file list and select a   ",
        "file from the list by pressing Enter or     ",
        "double clicking the mouse.                  ",
        "                                            ",
        "To change directories, TAB to the Directories",
        "list and select one.                         ",
        "                                             ",
    };
    for (int r = 0; r < 8; ++r) {
      EXPECT_EQ(want[r],
                TextAt(help, 18, 7 + r, static_cast<int>(want[r].size())));
    }
    EXPECT_EQ(0x3F, AttrAt(help, 18, 7));
    // The key that closed the help did nothing else.
    const ScreenImage& after = KeyScript::Shown[keys.size() + 1];
    EXPECT_EQ(" Choose a file ", TextAt(after, 33, 3, 15));
    // A blank name field proves that the 'x' was used up by the help and not typed.
    EXPECT_EQ(std::string(ChooserNameFieldWidth, ' '),
              TextAt(after, ChooserNameFieldCol, ChooserNameRow,
                     ChooserNameFieldWidth));
  }
}

TEST_F(FileChooserTest, MouseSelectsWithAClickAndActsOnADoubleClick) {
  ChooserRecord chooser = Open();
  // The last member of LastMouse marks a double click. A single click only focuses the list and
  // selects the row.
  LastMouse = {ChooserFileListCol + 3, ChooserListTopRow + 1, false};
  ChooserKey(chooser, KeyMouse);
  EXPECT_EQ(ChooserFocus::FileList, chooser.Focus);
  EXPECT_EQ(1u, chooser.Files.Selected);
  EXPECT_EQ(ChooserResult::Running, chooser.Result);

  // Row 5 is past the three files, so the click must leave the selection where it was.
  LastMouse = {ChooserFileListCol + 3, ChooserListTopRow + 5,
               false};  // below the items
  ChooserKey(chooser, KeyMouse);
  EXPECT_EQ(1u, chooser.Files.Selected);

  LastMouse = {ChooserDirListCol + 1, ChooserListTopRow + 3, true};  // "sub/"
  ChooserKey(chooser, KeyMouse);
  EXPECT_EQ(Dir.Path + "/sub", chooser.Dir);
  EXPECT_EQ(ChooserFocus::DirList, chooser.Focus);

  LastMouse = {ChooserNameFieldCol + 5, ChooserNameRow, false};
  ChooserKey(chooser, KeyMouse);
  EXPECT_EQ(ChooserFocus::NameField, chooser.Focus);

  // The list now shows "sub", so its top row is DEEP.INI, and the double click confirms it.
  LastMouse = {ChooserFileListCol, ChooserListTopRow, true};
  ChooserKey(chooser, KeyMouse);
  EXPECT_EQ(ChooserResult::Confirmed, chooser.Result);
  EXPECT_EQ(Dir.Path + "/sub/DEEP.INI", chooser.ChosenPath);
}

TEST_F(FileChooserTest, DirectoryThatCannotBeReadKeepsTheListing) {
  ChooserRecord chooser = Open();
  // "Empty" goes away after it was listed.
  ASSERT_EQ(0, rmdir((Dir.Path + "/Empty").c_str()));
  // Two Tabs reach the directories and two Downs reach index 2, "Empty". Its failed reading must
  // leave the directory, the files and the selection as they were.
  for (KeyWord key : {KeyTab, KeyTab, KeyDown, KeyDown, KeyEnter})
    ChooserKey(chooser, key);
  EXPECT_EQ(Dir.Path, chooser.Dir);
  EXPECT_EQ("cannot read " + Dir.Path + "/Empty: No such file or directory",
            chooser.Message);
  EXPECT_EQ(3u, chooser.Files.Items.size());
  EXPECT_EQ(2u, chooser.Dirs.Selected);
}

// Letters in a list search it, as sorted list boxes do; there "c" is no
// longer Cancel (Alt-C still is).
TEST_F(FileChooserTest, LettersInAListSearchItsNames) {
  struct Case {
    std::string Keys;
    std::string Want;
  };
  // Letters add up to a prefix, whatever their case. One that fits no name leaves the selection
  // alone, as in "bx", while repeating a letter steps through its names and wraps: "cc" gives
  // cobra.ini and "ccc" is back at CAT.INI. The letters o and h match nothing and must not press a
  // button either.
  const Case cases[] = {
      {"b", "BETA.INI"},   {"bi", "BIG.INI"},   {"BI", "BIG.INI"},
      {"c", "CAT.INI"},    {"cc", "cobra.ini"}, {"ccc", "CAT.INI"},
      {"co", "cobra.ini"}, {"x", "ALPHA.INI"},  {"bx", "BETA.INI"},
      {"bxb", "BIG.INI"},  {"o", "ALPHA.INI"},  {"h", "ALPHA.INI"},
  };
  for (const Case& c : cases) {
    ChooserRecord chooser;
    chooser.Files.Items = {"ALPHA.INI", "BETA.INI", "BIG.INI", "CAT.INI",
                           "cobra.ini"};
    chooser.Focus = ChooserFocus::FileList;
    // Going through unsigned char keeps a negative char from being widened into the high byte of
    // the key word.
    for (char key : c.Keys)
      ChooserKey(chooser,
                 static_cast<KeyWord>(static_cast<unsigned char>(key)));
    EXPECT_EQ(c.Want, chooser.Files.Items[chooser.Files.Selected]) << c.Keys;
    EXPECT_EQ(ChooserResult::Running, chooser.Result) << c.Keys;
    EXPECT_FALSE(chooser.HelpShown) << c.Keys;
  }
  // A move forgets the letters typed; Alt-C still cancels from a list.
  ChooserRecord chooser;
  chooser.Files.Items = {"ALPHA.INI", "BETA.INI", "BIG.INI"};
  chooser.Focus = ChooserFocus::FileList;
  // The first 'b' selects BETA.INI and Up returns to ALPHA.INI. The search then starts afresh, so
  // "bi" reaches BIG.INI at index 2.
  ChooserKey(chooser, KeyWord{'b'});
  ChooserKey(chooser, KeyUp);
  ChooserKey(chooser, KeyWord{'b'});
  ChooserKey(chooser, KeyWord{'i'});
  EXPECT_EQ(2u, chooser.Files.Selected) << "\"bi\" after the move";
  ChooserKey(chooser, KeyAltC);
  EXPECT_EQ(ChooserResult::Cancelled, chooser.Result);
}
