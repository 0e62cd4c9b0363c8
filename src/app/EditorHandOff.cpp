#include "app/EditorHandOff.h"

#include <cstdlib>
#include <string_view>

#include "app/CommandLine.h"
#include "app/MessageBoxes.h"
#include "ini/IniFileName.h"
#include "platform/ChildProcess.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"
#include "util/Strings.h"

std::string EditorPath;

namespace {

constexpr std::string_view DefaultEditor = "E.EXE";

struct Rect {
  int Left, Top, Right, Bottom;
};
// The shadows are not the same offset from their boxes: the one under
// "Unable to call editor." starts a column further left.
struct BoxPlace {
  Rect Box;
  Rect Shadow;
};
constexpr BoxPlace NotFoundBox = {{10, 16, 70, 20}, {12, 17, 72, 21}};
constexpr BoxPlace UnableBox = {{22, 16, 58, 19}, {23, 17, 60, 20}};

void DrawBox(const BoxPlace& place) {
  PaintShadow(place.Shadow.Left, place.Shadow.Top, place.Shadow.Right,
              place.Shadow.Bottom, ShadowAttr);
  ClearBox(place.Box.Left, place.Box.Top, place.Box.Right, place.Box.Bottom,
           ColorScheme.BoxAttr);
}

// Shows the box until Enter; Esc ends the program.
void WaitForEnter() {
  for (;;) {
    KeyWord key = Platform.ReadKey();
    if (key == KeyEnter)
      break;
    if (key == KeyEsc) {
      RestoreScreen(1);
      FatalExit(2);
    }
  }
  RestoreScreen(1);
}

// A one-line message and "Press ENTER to continue." until Enter.
void ShowEditorMessage(const std::string& text) {
  SaveScreen(1);
  DrawBox(NotFoundBox);
  // A long text is centred in the box rather than run over its edge.
  if (27 + static_cast<int>(text.size()) <= NotFoundBox.Box.Right) {
    WriteAt(text, 27, 17, ColorScheme.BoxAttr);
  } else {
    std::size_t room = static_cast<std::size_t>(NotFoundBox.Box.Right -
                                                NotFoundBox.Box.Left - 3);
    WriteCentered(NotFoundBox.Box.Left, NotFoundBox.Box.Right, 17,
                  ColorScheme.BoxAttr, text.substr(0, room));
  }
  WriteAt("Press ENTER to continue.", 29, 18, ColorScheme.BoxAttr);
  WaitForEnter();
}

void ShowUnableToCall() {
  SaveScreen(1);
  DrawBox(UnableBox);
  WriteAt("Unable to call editor.", 29, 17, ColorScheme.BoxAttr);
  WriteAt("Press ENTER to continue.", 29, 18, ColorScheme.BoxAttr);
  WaitForEnter();
}

// A named editor is found as the system finds commands, so that no file
// beside the INI file (on FAT media every file is executable) can stand in
// for it. Only the last resort, E.EXE, is also looked for in the current
// directory and the checker's own, as it always was.
bool FindEditor(const std::string& program, std::string& path) {
  if (program != DefaultEditor)
    return FindCommand(program, path);
  if (program.find('/') == std::string::npos) {
    std::string cwd = CurrentDirectory();
    std::string inCwd = AddSlash(cwd) + program;
    if (!cwd.empty() && FileExists(inCwd)) {
      path = inCwd;
      return true;
    }
  }
  return FindOnPath(program, path);
}

}  // namespace

EditorSettingRecord EditorSetting() {
  const char* visual = std::getenv("VISUAL");
  const char* editor = std::getenv("EDITOR");
  struct Setting {
    std::string_view Name;
    std::string_view Text;
  };
  const Setting settings[] = {
      {"--editor",
       CommandLine.EditorGiven ? std::string_view(CommandLine.Editor) : ""},
      {"VISUAL", visual != nullptr ? visual : ""},
      {"EDITOR", editor != nullptr ? editor : ""},
  };
  for (const Setting& setting : settings) {
    EditorSettingRecord chosen;
    chosen.Words = SplitCommandWords(setting.Text, &chosen.UnclosedQuote);
    if (!chosen.Words.empty()) {
      chosen.Name = setting.Name;
      return chosen;
    }
  }
  return {{std::string(DefaultEditor)}, "", false};
}

std::vector<std::string> EditorCommand() {
  return EditorSetting().Words;
}

EditorOutcome LaunchEditor() {
  EditorSettingRecord setting = EditorSetting();
  if (setting.UnclosedQuote) {
    ShowEditorMessage("Unclosed quote in " + std::string(setting.Name) + ".");
    return EditorOutcome::EditorNotFound;
  }
  std::vector<std::string>& argv = setting.Words;
  if (!FindEditor(argv[0], EditorPath)) {
    ShowEditorMessage("Can not find editor, " + argv[0] + ".");
    return EditorOutcome::EditorNotFound;
  }
  argv[0] = EditorPath;
  // The full path as one argument: no name can reach a shell, be cut, or
  // (beginning with "/") be taken for one of the editor's options.
  argv.push_back(AbsolutePath(IniFilePath.empty() ? IniFileName : IniFilePath));

  SaveScreen(1);
  ClearBox(1, 1, ScreenWidth, ScreenHeight, EditorScreenAttr);
  CursorVisible = true;
  // Suspend paints this blank screen on the normal screen, where the
  // editor draws.
  Platform.Suspend();
  Failure failure;
  bool started = RunCommand(argv, failure);
  CursorVisible = false;
  RestoreScreen(1);
  Platform.Resume();
  if (!started)
    ShowUnableToCall();
  return EditorOutcome::EditorStarted;
}
