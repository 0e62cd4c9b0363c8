#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyWords.h"

// Where the chooser's parts stand: 1-based columns and rows of the screen.
constexpr int ChooserLeft = 18;
constexpr int ChooserTop = 3;
constexpr int ChooserRight = 63;
constexpr int ChooserBottom = 22;
constexpr int ChooserNameRow = 5;
constexpr int ChooserNameLabelCol = 21;
constexpr int ChooserNameFieldCol = 27;
constexpr int ChooserNameFieldWidth = 34;
constexpr int ChooserListLabelRow = 7;
constexpr int ChooserListTopRow = 8;
constexpr int ChooserListRows = 9;
constexpr int ChooserListWidth = 19;
constexpr int ChooserFileListCol = 21;
constexpr int ChooserDirListCol = 42;
constexpr int ChooserDirLineRow = 18;
constexpr int ChooserMessageRow = 19;
constexpr int ChooserButtonRow = 20;
constexpr int ChooserButtonWidth = 8;

/// The longest text the Name field takes.
constexpr std::size_t MaxChooserNameLength = 255;

/// The part of the chooser that takes the keys, in Tab order.
enum class ChooserFocus {
  NameField,
  FileList,
  DirList,
  OkButton,
  CancelButton,
  HelpButton,
};

/// One button: its label ("~X~" marks the hot key), where it stands and the
/// keys that press it from anywhere (Alt+letter) or outside the Name field.
struct ChooserButton {
  std::string_view Label;
  int Col;
  ChooserFocus Focus;
  KeyWord AltKey;  ///< Scan code of the letter, character 0.
  char HotKey;     ///< Upper-case letter.
};
extern const std::array<ChooserButton, 3> ChooserButtons;

/// A scrolling list of names.
struct ChooserList {
  std::vector<std::string> Items;  ///< Sorted by name.
  std::size_t Selected = 0;        ///< The highlighted item; 0 when empty.
  std::size_t Top = 0;             ///< The first item shown.
};

/// How the dialog ended; Confirmed keeps the toolkit-style code 3.
enum class ChooserResult : int { Running = 0, Cancelled = 1, Confirmed = 3 };

/// The whole state of one run of the chooser.
struct ChooserRecord {
  std::string Dir;             ///< Absolute, normalised; no trailing "/".
  std::string Mask = "*.INI";  ///< Files shown must match it, ignoring case.
  std::string Name;            ///< The Name field.
  std::size_t Caret = 0;       ///< Position in Name, 0..Name.size().
  ChooserList Files;           ///< Names of the files in Dir that match Mask.
  ChooserList Dirs;  ///< ".." first (unless Dir is "/"), then subdirectories.
  ChooserFocus Focus = ChooserFocus::NameField;
  std::string TypedAhead;  ///< Letters typed in a list, for its search.
  bool HelpShown = false;
  std::string Message;  ///< Why the last action failed; cleared by a key.
  ChooserResult Result = ChooserResult::Running;
  std::string ChosenPath;  ///< The full path of the file once Confirmed.
};

/// Starts `chooser` afresh, listing `dir` (absolute) with `mask`. When `dir`
/// cannot be read, the lists are empty and Message says why.
void OpenChooser(ChooserRecord& chooser, const std::string& dir,
                 const std::string& mask);

/// Selects (and scrolls to) the listed file that is the very file `path`
/// names; the selection stays when none is.
void SelectListedFile(ChooserRecord& chooser, const std::string& path);

/// Acts on one key word (KeyMouse: the event in LastMouse). Sets Result
/// when the dialog ends: Confirmed with ChosenPath, or Cancelled. In a
/// list, typed characters select the next name that begins with them
/// (ignoring case), the buttons then taking Alt with their letter only.
void ChooserKey(ChooserRecord& chooser, KeyWord key);
