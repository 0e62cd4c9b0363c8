/*
 * Keeps the state of a file-choosing dialog and changes it one event at a time; drawing is done
 * elsewhere from the same ChooserRecord. OpenChooser has to run first, since it resets the record
 * and fills both lists. After that ChooserKey takes each key word, deals with what works from
 * anywhere (mouse, Esc, Tab, F1, hot keys) and hands the rest to the handler of the focused part.
 * Directory changes, whether typed or picked from a list, go through ListInto, which replaces
 * directory, mask and lists together. The dialog ends when Result leaves Running, with ChosenPath
 * set if a file was taken.
 */
#include "app/ChooserDialog.h"

#include <algorithm>

#include "platform/Paths.h"
#include "util/CodePage437.h"
#include "util/SystemError.h"

// Without its two "~" marks each label is 8 characters long, the same as ChooserButtonWidth. The
// mouse test in MouseEvent relies on that, so a new label has to be padded to the same length.
const std::array<ChooserButton, 3> ChooserButtons = {{
    {"   ~O~K   ", 22, ChooserFocus::OkButton, KeyAltO, 'O'},
    {" ~C~ancel ", 35, ChooserFocus::CancelButton, KeyAltC, 'C'},
    {"  ~H~elp  ", 48, ChooserFocus::HelpButton, KeyAltH, 'H'},
}};

namespace {

// Has to hold each ChooserFocus value once: MoveFocus searches it with no end test and would run
// past the array for a missing one.
constexpr ChooserFocus TabOrder[] = {
    ChooserFocus::NameField,    ChooserFocus::FileList,
    ChooserFocus::DirList,      ChooserFocus::OkButton,
    ChooserFocus::CancelButton, ChooserFocus::HelpButton,
};
constexpr std::size_t TabCount = std::size(TabOrder);

// Folds A to Z alone and leaves bytes from 0x80 up as they are, so the bytes of a multi-byte UTF-8
// character are not disturbed.
unsigned char AsciiLower(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Names ignoring ASCII case, then byte order, so the order never depends on
// the locale and equal-looking names still sort the same way every time.
bool NameLess(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = AsciiLower(static_cast<unsigned char>(a[i]));
    unsigned char y = AsciiLower(static_cast<unsigned char>(b[i]));
    if (x != y)
      return x < y;
  }
  // Equal as far as the shorter name goes, so the shorter one comes first: "app" before "app2".
  if (a.size() != b.size())
    return a.size() < b.size();
  // Reached when the names differ at most in case. "SETUP.INI" then sorts before "Setup.ini",
  // because 'E' is a smaller byte than 'e'.
  return a < b;
}

// Only regular files are checked: anything else may never end at Step 1.
constexpr const char* NotRegularFileText = "not a regular file";

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

// Lists `dir` into the two lists; false with Message set when unreadable.
bool ListInto(ChooserRecord& chooser, const std::string& dir,
              const std::string& mask) {
  // The directory is read into a local list first, so a failure leaves the record's directory,
  // mask, lists and selection as they were, with just Message changed.
  std::vector<DirectoryEntry> entries;
  Failure failure;
  if (!ListDirectory(dir, entries, failure)) {
    chooser.Message = failure.Message;
    return false;
  }
  // Callers may pass the record's own Dir or Mask as arguments; these lines then assign a string
  // to itself, which is harmless. Clearing either one before this point would lose the argument.
  chooser.Dir = dir;
  chooser.Mask = mask;
  // Fresh lists also put Selected and Top back to 0; an index kept from a longer list could point
  // past the end of the new one.
  chooser.Files = {};
  chooser.Dirs = {};
  for (const DirectoryEntry& entry : entries) {
    if (entry.IsDirectory) {
      chooser.Dirs.Items.push_back(entry.Name);
    } else if (entry.IsRegular && MatchesMask(entry.Name, mask)) {
      // A FIFO, socket or device would stall the check at Step 1.
      chooser.Files.Items.push_back(entry.Name);
    }
  }
  // Sorting comes before ".." is inserted, so ".." stays on top even of a name such as "!old",
  // whose first byte is smaller than '.'.
  std::sort(chooser.Files.Items.begin(), chooser.Files.Items.end(), NameLess);
  std::sort(chooser.Dirs.Items.begin(), chooser.Dirs.Items.end(), NameLess);
  if (dir != "/")
    chooser.Dirs.Items.insert(chooser.Dirs.Items.begin(), "..");
  return true;
}

void ClearName(ChooserRecord& chooser) {
  chooser.Name.clear();
  chooser.Caret = 0;
}

// Both fields are set together, so a Confirmed result comes with its path.
void Choose(ChooserRecord& chooser, std::string fullPath) {
  chooser.ChosenPath = std::move(fullPath);
  chooser.Result = ChooserResult::Confirmed;
}

void ChooseSelectedFile(ChooserRecord& chooser) {
  const ChooserList& files = chooser.Files;
  // "No Files" is not a file: choosing it does nothing.
  if (files.Items.empty())
    return;
  Choose(chooser, JoinPath(chooser.Dir, files.Items[files.Selected]));
}

// The parent entry ".." takes the same way as a subdirectory, through JoinPath. When the directory
// cannot be listed the old lists stay, and ListInto has already put the reason in Message, so its
// return value is not needed here.
void EnterSelectedDir(ChooserRecord& chooser) {
  const ChooserList& dirs = chooser.Dirs;
  if (dirs.Items.empty())
    return;
  ListInto(chooser, JoinPath(chooser.Dir, dirs.Items[dirs.Selected]),
           chooser.Mask);
}

// OK: the typed name decides; an empty field takes the file in the list.
void Confirm(ChooserRecord& chooser) {
  // Typed in code page 437, as the screen shows it; the system's names are
  // UTF-8.
  const std::string& typed = chooser.Name;
  std::string name = CodePage437ToUtf8(typed);
  if (name.empty()) {
    ChooseSelectedFile(chooser);
    return;
  }
  if (HasWildcard(name)) {
    std::size_t slash = name.rfind('/');
    std::string dir = chooser.Dir;
    std::string mask = name;
    if (slash != std::string::npos) {
      dir = JoinPath(chooser.Dir, name.substr(0, slash + 1));
      mask = name.substr(slash + 1);
    }
    // The field is emptied only after a successful listing; otherwise the typed text stays to be
    // corrected.
    if (ListInto(chooser, dir, mask))
      ClearName(chooser);
    return;
  }
  std::string fullPath = JoinPath(chooser.Dir, name);
  Failure failure;
  switch (StatPath(fullPath, failure)) {
  case PathKind::Directory:
    // A typed directory is entered rather than chosen, and the mask in force stays.
    if (ListInto(chooser, fullPath, chooser.Mask))
      ClearName(chooser);
    return;
  case PathKind::File:
    Choose(chooser, fullPath);
    return;
  case PathKind::Other:
    chooser.Message = name + ": " + NotRegularFileText;
    return;
  case PathKind::Missing:
    // Told by the name as typed, not the full path.
    chooser.Message = SystemError(typed, failure.Errnum);
    return;
  }
}

// Does nothing for the focus values that are not buttons. The focus itself is left alone, so a hot
// key pressed in the Name field leaves the user there.
void PressButton(ChooserRecord& chooser, ChooserFocus button) {
  if (button == ChooserFocus::OkButton) {
    Confirm(chooser);
  } else if (button == ChooserFocus::CancelButton) {
    chooser.Result = ChooserResult::Cancelled;
  } else if (button == ChooserFocus::HelpButton) {
    chooser.HelpShown = true;
  }
}

void MoveFocus(ChooserRecord& chooser, std::size_t step) {
  std::size_t at = 0;
  while (TabOrder[at] != chooser.Focus)
    ++at;
  // Steps are unsigned, so going back is done by going round: Shift+Tab passes 5, and from
  // OkButton at index 3 that gives (3 + 5) % 6 = 2, DirList.
  chooser.Focus = TabOrder[(at + step) % TabCount];
}

// Scrolls by the least that brings the selection into view. With 9 rows, Top 0 and Selected 12,
// Top becomes 4 and rows 4 to 12 are shown.
void KeepVisible(ChooserList& list) {
  std::size_t rows = static_cast<std::size_t>(ChooserListRows);
  if (list.Selected < list.Top)
    list.Top = list.Selected;
  if (list.Selected >= list.Top + rows)
    list.Top = list.Selected - rows + 1;
}

struct ListMove {
  KeyWord Key;
  long Step;
};
// Larger than a real list, so the clamp in MoveInList turns it into the first or last item, yet
// small enough to add to an index without overflowing a 32-bit long.
constexpr long Far = 1L << 30;
constexpr ListMove ListMoves[] = {
    {KeyUp, -1},
    {KeyDown, 1},
    {KeyPageUp, -ChooserListRows},
    {KeyPageDown, ChooserListRows},
    {KeyHome, -Far},
    {KeyEnd, Far},
};

// True when `key` moved in `list`.
bool MoveInList(ChooserList& list, KeyWord key) {
  for (const ListMove& move : ListMoves) {
    if (move.Key != key)
      continue;
    // An empty list still counts as having taken the key. Going on would make `last` -1 and call
    // std::clamp with its bounds reversed, which is undefined.
    if (list.Items.empty())
      return true;
    long last = static_cast<long>(list.Items.size()) - 1;
    // Page steps stop at the ends instead of going round: in a list of 20, Page Down from item 15
    // aims at 24 and lands on 19.
    long at =
        std::clamp(static_cast<long>(list.Selected) + move.Step, 0L, last);
    list.Selected = static_cast<std::size_t>(at);
    KeepVisible(list);
    return true;
  }
  return false;
}

// Pairs a key with its effect on the Name field. Lambdas without captures convert to plain
// function pointers, which lets them share the table with Confirm.
struct FieldEdit {
  KeyWord Key;
  void (*Apply)(ChooserRecord& chooser);
};
constexpr FieldEdit FieldEdits[] = {
    {KeyLeft,
     [](ChooserRecord& c) {
       if (c.Caret > 0)
         --c.Caret;
     }},
    {KeyRight,
     [](ChooserRecord& c) {
       if (c.Caret < c.Name.size())
         ++c.Caret;
     }},
    {KeyHome, [](ChooserRecord& c) { c.Caret = 0; }},
    {KeyEnd, [](ChooserRecord& c) { c.Caret = c.Name.size(); }},
    {KeyBackspace,
     [](ChooserRecord& c) {
       // The caret moves back before the erase, so the character to its left goes: in "abc" with
       // the caret at 3, index 2 is erased and the caret ends at 2.
       if (c.Caret > 0)
         c.Name.erase(--c.Caret, 1);
     }},
    {KeyDelete,
     [](ChooserRecord& c) {
       if (c.Caret < c.Name.size())
         c.Name.erase(c.Caret, 1);
     }},
    {KeyEnter, Confirm},
};

void NameFieldKey(ChooserRecord& chooser, KeyWord key) {
  for (const FieldEdit& edit : FieldEdits) {
    if (edit.Key == key) {
      edit.Apply(chooser);
      return;
    }
  }
  // Editing keys have been handled above, so what is left is text. TypedChar gives 0 for a key
  // without a character; at the length limit further characters are dropped without a message.
  if (unsigned char c = TypedChar(key);
      c != 0 && chooser.Name.size() < MaxChooserNameLength) {
    // One byte is one character here, as the field holds code page 437, so text and caret both
    // grow by one and Caret stays within 0..Name.size().
    chooser.Name.insert(chooser.Caret, 1, static_cast<char>(c));
    ++chooser.Caret;
  }
}

bool StartsWithIgnoringCase(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size())
    return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(static_cast<unsigned char>(name[i])) !=
        AsciiLower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// The first name from `from` on (going round) that begins with `prefix`.
bool SelectByPrefix(ChooserList& list, std::string_view prefix,
                    std::size_t from) {
  // With no items the loop body does not run, so the remainder is never taken by zero. `from` may
  // equal the count, as it does when the last item is selected, and then wraps to 0.
  std::size_t count = list.Items.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = (from + i) % count;
    if (StartsWithIgnoringCase(list.Items[at], prefix)) {
      list.Selected = at;
      KeepVisible(list);
      return true;
    }
  }
  return false;
}

// Type-ahead, as the sorted list boxes of text-mode toolkits have it: the
// letters typed so far, else the new one alone from the next name.
void TypeAhead(ChooserRecord& chooser, ChooserList& list, char typed) {
  // With "alpha", "beta", "bravo" and alpha selected, 'b' goes to beta and a following 'r'
  // searches "br" and goes to bravo. Typing 'b' twice also reaches bravo: "bb" matches nothing, so
  // the second 'b' is searched alone from the item after beta.
  std::string prefix = chooser.TypedAhead + typed;
  if (list.Items.empty())
    return;
  // A first letter looks from the next name, so it can be typed again.
  std::size_t from = list.Selected + (chooser.TypedAhead.empty() ? 1 : 0);
  if (SelectByPrefix(list, prefix, from)) {
    chooser.TypedAhead = prefix;
  } else if (SelectByPrefix(list, std::string(1, typed), list.Selected + 1)) {
    chooser.TypedAhead = std::string(1, typed);
  } else {
    // Nothing begins with the letter, so the selection stays and the next letter starts a new
    // search.
    chooser.TypedAhead.clear();
  }
}

// Shared by both lists, which differ in what Enter does. A space is neither searched for nor a
// movement key, so it has no effect.
void ListKey(ChooserRecord& chooser, ChooserList& list, KeyWord key,
             void (*enter)(ChooserRecord&)) {
  if (key == KeyEnter) {
    enter(chooser);
  } else if (unsigned char c = TypedChar(key); c != 0 && c != ' ') {
    TypeAhead(chooser, list, static_cast<char>(c));
  } else {
    MoveInList(list, key);
  }
}

void FileListKey(ChooserRecord& chooser, KeyWord key) {
  ListKey(chooser, chooser.Files, key, ChooseSelectedFile);
}

void DirListKey(ChooserRecord& chooser, KeyWord key) {
  ListKey(chooser, chooser.Dirs, key, EnterSelectedDir);
}

void ButtonKey(ChooserRecord& chooser, KeyWord key) {
  unsigned char c = static_cast<unsigned char>(key & 0xFF);
  if (key == KeyEnter || c == ' ')
    PressButton(chooser, chooser.Focus);
}

// Indexed by ChooserFocus.
constexpr void (*FocusKeyHandlers[])(ChooserRecord&, KeyWord) = {
    NameFieldKey, FileListKey, DirListKey, ButtonKey, ButtonKey, ButtonKey,
};

// A button's hot key: Alt+letter anywhere, the plain letter on the buttons
// (in the Name field letters are typed, in the lists they search).
const ChooserButton* HotKeyButton(const ChooserRecord& chooser, KeyWord key) {
  unsigned char c = AsciiLower(static_cast<unsigned char>(key & 0xFF));
  bool typing = chooser.Focus == ChooserFocus::NameField ||
                chooser.Focus == ChooserFocus::FileList ||
                chooser.Focus == ChooserFocus::DirList;
  for (const ChooserButton& button : ChooserButtons) {
    // The whole key word is compared here, while the plain letter below is compared by its low
    // byte and in either case.
    if (key == button.AltKey)
      return &button;
    if (!typing && c == AsciiLower(static_cast<unsigned char>(button.HotKey))) {
      return &button;
    }
  }
  return nullptr;
}

// The right and bottom limits are exclusive: a button at column 22, 8 wide, covers columns 22 to
// 29.
bool Inside(int col, int row, int left, int top, int width, int height) {
  return col >= left && col < left + width && row >= top && row < top + height;
}

// Moves the rows shown of `list` by `step` (back when negative), the
// selection kept among them.
void ScrollList(ChooserList& list, long step) {
  auto rows = static_cast<long>(ChooserListRows);
  // The last Top that still fills the screen: 11 for 20 items in 9 rows, and 0 for a list that
  // fits.
  long last = std::max(0L, static_cast<long>(list.Items.size()) - rows);
  long top = std::clamp(static_cast<long>(list.Top) + step, 0L, last);
  list.Top = static_cast<std::size_t>(top);
  auto selected = static_cast<long>(list.Selected);
  // The selection is pulled to the nearest visible row. Scrolling 20 items from Top 0 to 3 moves a
  // selection at 2 to 3. An empty list is left out because its upper bound would be -1, below the
  // lower one.
  if (!list.Items.empty())
    list.Selected = static_cast<std::size_t>(std::clamp(
        selected, top,
        std::min(top + rows, static_cast<long>(list.Items.size())) - 1));
}

// A click on a list item selects it; a double click acts as Enter. A click
// on a scroll mark (the last column of the first or last row) moves the list
// a screen.
void ClickList(ChooserRecord& chooser, ChooserList& list, ChooserFocus focus,
               int listCol, void (*act)(ChooserRecord&)) {
  chooser.Focus = focus;
  auto rows = static_cast<std::size_t>(ChooserListRows);
  // The marks share their column with the names, so a click there scrolls only while DrawList
  // would show a mark in that row; otherwise it selects the row like any other column.
  bool markCol = LastMouse.Col == listCol + ChooserListWidth - 1;
  if (markCol && LastMouse.Row == ChooserListTopRow && list.Top > 0) {
    ScrollList(list, -static_cast<long>(rows));
    return;
  }
  if (markCol && LastMouse.Row == ChooserListTopRow + ChooserListRows - 1 &&
      list.Top + rows < list.Items.size()) {
    ScrollList(list, static_cast<long>(rows));
    return;
  }
  // MouseEvent has already checked that the row lies inside the list, so the difference cannot be
  // negative.
  std::size_t at =
      list.Top + static_cast<std::size_t>(LastMouse.Row - ChooserListTopRow);
  if (at >= list.Items.size())
    return;
  list.Selected = at;
  // Comes last, as `act` may end the dialog or replace the contents of `list`.
  if (LastMouse.DoubleClick)
    act(chooser);
}

// The wheel over a list scrolls it, a few rows a step.
void WheelEvent(ChooserRecord& chooser, long step) {
  // Unlike a click, the wheel acts on the list under the pointer without moving the focus to it.
  constexpr long WheelRows = 3;
  int col = LastMouse.Col;
  int row = LastMouse.Row;
  if (Inside(col, row, ChooserFileListCol, ChooserListTopRow, ChooserListWidth,
             ChooserListRows))
    ScrollList(chooser.Files, step * WheelRows);
  else if (Inside(col, row, ChooserDirListCol, ChooserListTopRow,
                  ChooserListWidth, ChooserListRows))
    ScrollList(chooser.Dirs, step * WheelRows);
}

void MouseEvent(ChooserRecord& chooser) {
  int col = LastMouse.Col;
  int row = LastMouse.Row;
  if (Inside(col, row, ChooserNameFieldCol, ChooserNameRow,
             ChooserNameFieldWidth, 1)) {
    chooser.Focus = ChooserFocus::NameField;
    // The caret goes to the end of the text whichever cell was clicked.
    chooser.Caret = chooser.Name.size();
  } else if (Inside(col, row, ChooserFileListCol, ChooserListTopRow,
                    ChooserListWidth, ChooserListRows)) {
    ClickList(chooser, chooser.Files, ChooserFocus::FileList,
              ChooserFileListCol, ChooseSelectedFile);
  } else if (Inside(col, row, ChooserDirListCol, ChooserListTopRow,
                    ChooserListWidth, ChooserListRows)) {
    ClickList(chooser, chooser.Dirs, ChooserFocus::DirList, ChooserDirListCol,
              EnterSelectedDir);
  } else {
    // The buttons cover columns 22-29, 35-42 and 48-55, so at most one matches and the loop needs
    // no early exit. A click outside all parts changes nothing here.
    for (const ChooserButton& button : ChooserButtons) {
      if (Inside(col, row, button.Col, ChooserButtonRow, ChooserButtonWidth,
                 1)) {
        chooser.Focus = button.Focus;
        PressButton(chooser, button.Focus);
      }
    }
  }
}

}  // namespace

void OpenChooser(ChooserRecord& chooser, const std::string& dir,
                 const std::string& mask) {
  // The record is reset before `dir` and `mask` are read, so neither may refer to a string inside
  // it.
  chooser = {};
  // Set before listing, so that after a failure the record still names the directory Message is
  // about, with both lists empty.
  chooser.Dir = JoinPath("/", dir);
  chooser.Mask = mask;
  ListInto(chooser, chooser.Dir, mask);
}

// Searches the files already listed, so it belongs after OpenChooser; the first match wins.
void SelectListedFile(ChooserRecord& chooser, const std::string& path) {
  ChooserList& files = chooser.Files;
  for (std::size_t i = 0; i < files.Items.size(); ++i) {
    if (SamePathFile(JoinPath(chooser.Dir, files.Items[i]), path)) {
      files.Selected = i;
      KeepVisible(files);
      return;
    }
  }
}

void ChooserKey(ChooserRecord& chooser, KeyWord key) {
  chooser.Message.clear();
  // Type-ahead goes on only while letters follow one another in a list.
  bool inList = chooser.Focus == ChooserFocus::FileList ||
                chooser.Focus == ChooserFocus::DirList;
  if (!inList || TypedChar(key) == 0 || TypedChar(key) == ' ')
    chooser.TypedAhead.clear();
  // While help is shown, the next event only closes it: Esc does not cancel the dialog, and a
  // click presses nothing.
  if (chooser.HelpShown) {
    chooser.HelpShown = false;
    return;
  }
  if (key == KeyMouse) {
    MouseEvent(chooser);
  } else if (key == KeyWheelUp || key == KeyWheelDown) {
    WheelEvent(chooser, key == KeyWheelUp ? -1 : 1);
  } else if (key == KeyEsc) {
    chooser.Result = ChooserResult::Cancelled;
  } else if (key == KeyTab) {
    MoveFocus(chooser, 1);
  } else if (key == KeyShiftTab) {
    MoveFocus(chooser, TabCount - 1);
  } else if (key == KeyF1) {
    chooser.HelpShown = true;
  } else if (const ChooserButton* button = HotKeyButton(chooser, key)) {
    PressButton(chooser, button->Focus);
  } else {
    // Hot keys were tried before this, so Alt+O confirms even from the Name field. The index
    // relies on FocusKeyHandlers having one entry per ChooserFocus value, in the order of the
    // enum.
    FocusKeyHandlers[static_cast<std::size_t>(chooser.Focus)](chooser, key);
  }
}
