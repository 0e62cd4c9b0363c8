/*
 * Checks how the editor setting is chosen and split, how LaunchEditor hands over the terminal, and
 * which boxes it shows when the editor cannot run. The fixture first puts the program's globals
 * into a known state and makes an INI file in a scratch directory. A test then sets up the
 * setting, the current directory and a KeyScript, installs the WatchHandOver hooks where it needs
 * them, and calls LaunchEditor. Small shell scripts act as editors and leave their arguments in a
 * file, while HandOver keeps what the hooks saw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EditorHandOff.h"
#include "app/ScriptedKeys.h"
#include "ini/IniFileName.h"
#include "platform/Paths.h"
#include "platform/ScratchDir.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

namespace {

// Writes each argument it gets on a line of "<script>.args".
constexpr const char* RecordingEditor =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";

// What the screen and cursor were when the terminal was handed over.
struct HandOver {
  // The hooks capture nothing, so what they see goes into static members. Only SetUp empties
  // Calls: launches within one test add up.
  static inline std::vector<std::string> Calls;
  // SetUp does not reset this or CursorAtSuspend, so they mean something only once Calls holds a
  // "suspend".
  static inline ScreenImage AtSuspend{};
  static inline bool CursorAtSuspend = false;
};

class EditorHandOffTest : public testing::Test {
 protected:
  void SetUp() override {
    CommandLine = {};
    ColorScheme = {};
    AllocScreenSlots(1);
    // Dots in 0x70 differ from both the blank screen given to the editor and the boxes. A restored
    // screen can thus be told from a cleared one, and a cell that still reads 0x70 lies outside
    // box and shadow.
    Screen.fill(Cell{'.', 0x70});
    CursorVisible = false;
    HandOver::Calls.clear();
    EditorPath.clear();
    SetIniFile("SETUP.INI", Dir.Touch("SETUP.INI"));
  }
  void TearDown() override {
    CommandLine = {};
    ResetIniFile();
  }
  // Suspend and Resume as the terminal would see them.
  static void WatchHandOver() {
    Platform.Suspend = [] {
      HandOver::Calls.push_back("suspend");
      // Copied at this moment because LaunchEditor has put the checker's screen back by the time
      // it returns.
      HandOver::AtSuspend = Screen;
      HandOver::CursorAtSuspend = CursorVisible;
    };
    Platform.Resume = [] { HandOver::Calls.push_back("resume"); };
  }
  ScratchDir Dir;
  // Both variables start unset, so the environment of whoever runs the tests cannot choose the
  // editor.
  EnvGuard Visual{"VISUAL", std::nullopt};
  EnvGuard Editor{"EDITOR", std::nullopt};
};

}  // namespace

TEST_F(EditorHandOffTest, RunsTheEditorOnTheFullPathWithoutAShell) {
  std::string editor = Dir.Touch("ed.sh", RecordingEditor, 0755);
  // Through a shell, this name would run touch twice. The current directory is set to Dir.Path
  // below so that the files would appear where the test looks for them.
  std::string tricky = Dir.Touch("a;touch pwned $(touch pwned2).ini");
  SetIniFile("a;touch pwned $(touch pwned2).ini", tricky);
  // The two blanks must count as one separator: an empty argument would show as an empty line
  // between --flag and -x.
  CommandLine.Editor = editor + " --flag  -x";
  CommandLine.EditorGiven = true;
  CurrentDirGuard inDir(Dir.Path);
  KeyScript script({});
  WatchHandOver();
  ScreenImage before = Screen;

  EXPECT_EQ(EditorOutcome::EditorStarted, LaunchEditor());
  EXPECT_EQ("--flag\n-x\n" + tricky + "\n", Dir.Read("ed.sh.args"));
  EXPECT_FALSE(FileExists(Dir.Path + "/pwned"));
  EXPECT_FALSE(FileExists(Dir.Path + "/pwned2"));
  EXPECT_EQ(editor, EditorPath);
  EXPECT_EQ((std::vector<std::string>{"suspend", "resume"}), HandOver::Calls);
  // Meanwhile: a blank bright white on black screen with the cursor shown.
  for (const Cell& cell : HandOver::AtSuspend)
    ASSERT_EQ(Cell({' ', 0x0F}), cell);
  EXPECT_TRUE(HandOver::CursorAtSuspend);
  // Afterwards: the checker's screen and its hidden cursor.
  EXPECT_TRUE(Screen == before);
  EXPECT_FALSE(CursorVisible);
  EXPECT_TRUE(KeyScript::Shown.empty()) << "no key is waited for";
}

TEST_F(EditorHandOffTest, GivesTheEditorAFullPathEvenForARelativeName) {
  std::string editor = Dir.Touch("ed.sh", RecordingEditor, 0755);
  // Passed bare, a name with a leading dash could be taken for an option; a full path begins with
  // a slash.
  Dir.Touch("-n.INI");
  CommandLine.Editor = editor;
  CommandLine.EditorGiven = true;
  CurrentDirGuard inDir(Dir.Path);
  KeyScript script({});
  // With an empty path, the full one has to come from the name and the current directory.
  const std::pair<std::string, std::string> names[] = {{"-n.INI", "-n.INI"},
                                                       {"-n.INI", ""}};
  for (const auto& [name, path] : names) {
    SetIniFile(name, path);
    EXPECT_EQ(EditorOutcome::EditorStarted, LaunchEditor());
    EXPECT_EQ(Dir.Path + "/-n.INI\n", Dir.Read("ed.sh.args")) << path;
  }
}

TEST_F(EditorHandOffTest, ChoosesTheEditorSetting) {
  struct Case {
    bool Given;
    std::string Option;
    std::optional<std::string> Visual;
    std::optional<std::string> Editor;
    std::vector<std::string> Want;
  };
  // --editor goes before VISUAL, and VISUAL before EDITOR. An empty VISUAL is passed over, blanks
  // around the words are dropped, and E.EXE is the default when no setting holds a word.
  const Case cases[] = {
      {true, "vim -n", "emacs", "nano", {"vim", "-n"}},
      {false, "", "emacs -nw", "nano", {"emacs", "-nw"}},
      {false, "", std::nullopt, " nano  -w ", {"nano", "-w"}},
      {false, "", "", "nano", {"nano"}},
      {true, "  ", std::nullopt, std::nullopt, {"E.EXE"}},
      {false, "", std::nullopt, std::nullopt, {"E.EXE"}},
  };
  for (const Case& c : cases) {
    CommandLine.EditorGiven = c.Given;
    CommandLine.Editor = c.Option;
    EnvGuard visual("VISUAL", c.Visual);
    EnvGuard editor("EDITOR", c.Editor);
    EXPECT_EQ(c.Want, EditorCommand())
        << c.Option << "|" << c.Visual.value_or("-") << "|"
        << c.Editor.value_or("-");
  }
}

TEST_F(EditorHandOffTest, EditorInTheCurrentDirectoryWinsOverPath) {
  std::string tools = Dir.MakeDir("tools");
  Dir.Touch("tools/E.EXE", RecordingEditor, 0755);
  std::string cwd = Dir.MakeDir("cwd");
  Dir.Touch("cwd/E.EXE", RecordingEditor, 0755);
  CurrentDirGuard inCwd(cwd);
  EnvGuard path("PATH", tools);
  KeyScript script({});
  EXPECT_EQ(EditorOutcome::EditorStarted, LaunchEditor());
  EXPECT_EQ(cwd + "/E.EXE", EditorPath);
  EXPECT_EQ(Dir.Path + "/SETUP.INI\n", Dir.Read("cwd/E.EXE.args"));
  // The script writes at least the INI file's path whenever it runs, so empty text means that this
  // copy was not started.
  EXPECT_EQ("", Dir.Read("tools/E.EXE.args"));
}

TEST_F(EditorHandOffTest, MissingEditorIsToldUntilEnter) {
  struct Case {
    std::string Option;
    std::string WantText;
    int WantCol;
  };
  // The last message has 21 + 45 + 1 = 67 characters and is cut to 57. It starts at column 12
  // instead of 27, and so ends at column 68, inside the box, which reaches column 70.
  const Case cases[] = {
      {"", "Can not find editor, E.EXE.", 27},
      {"nosuch-editor -f", "Can not find editor, nosuch-editor.", 27},
      {"/opt/" + std::string(40, 'x'),
       ("Can not find editor, /opt/" + std::string(40, 'x') + ".")
           .substr(0, 57),
       12},
  };
  std::string empty = Dir.MakeDir("empty");
  CurrentDirGuard inDir(empty);
  EnvGuard path("PATH", empty);
  for (const Case& c : cases) {
    CommandLine.EditorGiven = !c.Option.empty();
    CommandLine.Editor = c.Option;
    // The first two keys must be ignored, even the code right next to Esc; AllRead then shows that
    // the wait went on until Enter.
    KeyScript script(Keys({'x', KeyEsc + 1, KeyEnter}));
    WatchHandOver();
    ScreenImage before = Screen;
    EXPECT_EQ(EditorOutcome::EditorNotFound, LaunchEditor()) << c.Option;
    EXPECT_TRUE(KeyScript::AllRead()) << c.Option;
    const ScreenImage& shown = KeyScript::LastShown();
    EXPECT_EQ(c.WantText, TextAt(shown, c.WantCol, 17,
                                 static_cast<int>(c.WantText.size())));
    EXPECT_EQ("Press ENTER to continue.", TextAt(shown, 29, 18, 24));
    // The box's corners are at 10,16 and 70,20. Its shadow lies two columns to the right and one
    // row down, so on row 21 it runs from column 12 to 72 and column 11 is untouched.
    EXPECT_EQ(0x5F, AttrAt(shown, 10, 16));
    EXPECT_EQ(0x5F, AttrAt(shown, 70, 20));
    EXPECT_EQ(0x70, AttrAt(shown, 71, 16));
    EXPECT_EQ(0x07, AttrAt(shown, 71, 20));
    EXPECT_EQ(0x07, AttrAt(shown, 72, 21));
    EXPECT_EQ(0x07, AttrAt(shown, 12, 21));
    EXPECT_EQ(0x70, AttrAt(shown, 11, 21));
    EXPECT_TRUE(Screen == before) << "the box is removed again";
    EXPECT_TRUE(HandOver::Calls.empty()) << "nothing was run";
  }
}

TEST_F(EditorHandOffTest, EditorThatCannotStartIsTold) {
  // Without execute permission the file is found but cannot be started, which leads to a different
  // message from a missing editor.
  Dir.Touch("E.EXE", "not a program", 0644);
  CurrentDirGuard inDir(Dir.Path);
  KeyScript script(Keys({'q', KeyEnter}));
  WatchHandOver();
  ScreenImage before = Screen;
  // EditorStarted is also the outcome here: the terminal was handed over and taken back before the
  // failure was told.
  EXPECT_EQ(EditorOutcome::EditorStarted, LaunchEditor());
  EXPECT_EQ((std::vector<std::string>{"suspend", "resume"}), HandOver::Calls);
  const ScreenImage& shown = KeyScript::LastShown();
  EXPECT_EQ("Unable to call editor.", TextAt(shown, 29, 17, 22));
  EXPECT_EQ("Press ENTER to continue.", TextAt(shown, 29, 18, 24));
  // Box 22..58 x 16..19; its shadow 23..60 x 17..20 shows one column left
  // of the box's bottom-left corner and two on the right.
  struct CellCase {
    int Col, Row;
    int Want;
  };
  const CellCase cells[] = {
      {22, 16, 0x5F}, {58, 19, 0x5F}, {59, 16, 0x70}, {59, 17, 0x07},
      {60, 20, 0x07}, {61, 20, 0x70}, {23, 20, 0x07}, {22, 20, 0x70},
      {23, 21, 0x70}, {21, 19, 0x70},
  };
  for (const CellCase& cell : cells)
    EXPECT_EQ(cell.Want, AttrAt(shown, cell.Col, cell.Row))
        << cell.Col << "," << cell.Row;
  EXPECT_TRUE(KeyScript::AllRead());
  EXPECT_TRUE(Screen == before);
}

TEST_F(EditorHandOffTest, EscInItsMessagesEndsTheProgram) {
  std::string empty = Dir.MakeDir("empty");
  EnvGuard path("PATH", empty);
  struct Case {
    const char* What;
    const char* Program;  // in the current directory when not null
  };
  // The order matters: E.EXE stays in the directory once the second case has made it, so "not
  // found" has to come first.
  const Case cases[] = {{"not found", nullptr}, {"cannot start", "E.EXE"}};
  for (const Case& c : cases) {
    if (c.Program != nullptr)
      Dir.Touch(std::string("empty/") + c.Program, "", 0644);
    CurrentDirGuard inDir(empty);
    // The block runs in a child process, so the program's exit there does not end the test binary.
    EXPECT_EXIT(
        {
          KeyScript script(Keys({KeyEsc}));
          KeyScript::EchoRowWhenDone = 8;
          LaunchEditor();
        },
        testing::ExitedWithCode(0), "Program Aborted by User Depressing ESC")
        << c.What;
  }
}

// A setting a shell would refuse (a quote never closed) is named in a box,
// and nothing runs: not the editor, nor a stray file the rest would name.
TEST_F(EditorHandOffTest, UnclosedQuoteInTheSettingIsToldAndNothingRuns) {
  Dir.Touch("ed.sh", RecordingEditor, 0755);
  struct Case {
    bool Given;
    std::string Option;
    std::optional<std::string> Visual;
    std::optional<std::string> Editor;
    std::string WantText;
  };
  const std::string editor = Dir.Path + "/ed.sh";
  // The settings of lower rank hold a plain "vi", so falling through to the next one would not
  // give the expected text. In the first two cases a runnable program stands before the open
  // quote, and it must not be started either.
  const Case cases[] = {
      {true, editor + " '-c", "vi", "vi", "Unclosed quote in --editor."},
      {false, "", editor + " \"+set ff", "vi", "Unclosed quote in VISUAL."},
      {false, "", std::nullopt, "'" + editor, "Unclosed quote in EDITOR."},
  };
  for (const Case& c : cases) {
    CommandLine.EditorGiven = c.Given;
    CommandLine.Editor = c.Option;
    EnvGuard visual("VISUAL", c.Visual);
    EnvGuard editorVariable("EDITOR", c.Editor);
    KeyScript script(Keys({'x', KeyEnter}));
    WatchHandOver();
    ScreenImage before = Screen;
    // A refused setting gives the same outcome as a missing editor; only the text in the box tells
    // them apart.
    EXPECT_EQ(EditorOutcome::EditorNotFound, LaunchEditor()) << c.WantText;
    EXPECT_TRUE(KeyScript::AllRead()) << c.WantText;
    EXPECT_EQ(c.WantText, TextAt(KeyScript::LastShown(), 27, 17,
                                 static_cast<int>(c.WantText.size())));
    EXPECT_TRUE(Screen == before) << "the box is removed again";
    EXPECT_TRUE(HandOver::Calls.empty()) << "nothing was run";
    EXPECT_EQ("", Dir.Read("ed.sh.args")) << c.WantText;
  }
}
