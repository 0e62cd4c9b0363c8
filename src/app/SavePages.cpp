/*
 * Runs a box over the page viewer that asks for a file name, then writes the pages there as a PDF
 * or as printer bytes. SaveCheckPages draws, reads a key and hands it to SaveBoxKey, which changes
 * only the record. When the state becomes Submitted, the loop turns the name into a path and
 * refuses it, asks about it or writes to it. A refusal or a failed write goes back to Naming with
 * a message. ReplaceAgreed carries a "Y" from the question to the next look at the target.
 */
#include "app/SavePages.h"

#include <algorithm>
#include <utility>

#include "app/SystemName.h"
#include "ini/IniFileName.h"
#include "platform/CairoLoader.h"
#include "platform/Descriptors.h"
#include "platform/Paths.h"
#include "platform/PdfPrinter.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "platform/ReplaceFile.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"
#include "util/CodePage437.h"
#include "util/Numbers.h"
#include "util/SystemError.h"

namespace {

// Screen cells: the field takes columns 13 to 67, inside the box's 10 to 70, and the text rows are
// BoxTop + 1 to BoxTop + 4.
constexpr int BoxLeft = 10;
constexpr int BoxTop = 9;
constexpr int BoxRight = 70;
constexpr int BoxBottom = 14;
constexpr int TextCol = 13;
constexpr int FieldWidth = 55;

// A key that is no answer leaves the question standing. "N" and Esc go back to the name instead of
// closing the box, so it takes a second Esc to cancel.
void AskingKey(SaveBoxRecord& box, KeyWord key) {
  unsigned char c = TypedChar(key);
  if (c == 'Y' || c == 'y') {
    box.ReplaceAgreed = true;
    box.State = SaveBoxState::Submitted;
  } else if (c == 'N' || c == 'n' || key == KeyEsc) {
    box.State = SaveBoxState::Naming;
  }
}

// The caret's place, kept within the name.
std::size_t CaretOf(const SaveBoxRecord& box) {
  // Counted in characters, not bytes; a Caret past the end is taken as the end.
  return std::min(box.Caret, NameCharacterCount(box.Name));
}

// The keys that move the caret or erase, as input lines take them.
struct NameEdit {
  KeyWord Key;
  void (*Apply)(SaveBoxRecord& box);
};
// Keys that are not in this table are tried as typed characters by NamingKey.
constexpr NameEdit NameEdits[] = {
    {KeyLeft,
     [](SaveBoxRecord& b) {
       // The index is unsigned, so it is tested before 1 is taken from it: at 0 it would wrap to a
       // huge number.
       if (std::size_t at = CaretOf(b); at > 0)
         b.Caret = at - 1;
     }},
    {KeyRight,
     [](SaveBoxRecord& b) {
       b.Caret = std::min(CaretOf(b) + 1, NameCharacterCount(b.Name));
     }},
    {KeyHome, [](SaveBoxRecord& b) { b.Caret = 0; }},
    {KeyEnd, [](SaveBoxRecord& b) { b.Caret = NameCharacterCount(b.Name); }},
    {KeyBackspace,
     [](SaveBoxRecord& b) {
       // Erasing before the caret moves the caret back with the text; Delete leaves it where it
       // is.
       if (std::size_t at = CaretOf(b); at > 0) {
         EraseNameCharacter(b.Name, at - 1);
         b.Caret = at - 1;
       }
     }},
    {KeyDelete,
     [](SaveBoxRecord& b) {
       if (std::size_t at = CaretOf(b); at < NameCharacterCount(b.Name))
         EraseNameCharacter(b.Name, at);
     }},
};

void NamingKey(SaveBoxRecord& box, KeyWord key) {
  if (key == KeyEsc) {
    box.State = SaveBoxState::Cancelled;
    return;
  }
  if (key == KeyEnter) {
    // Enter on an empty name does nothing, so a Submitted box has a name to write to.
    if (!box.Name.empty())
      box.State = SaveBoxState::Submitted;
    return;
  }
  const NameEdit* edit = nullptr;
  for (const NameEdit& e : NameEdits) {
    if (e.Key == key)
      edit = &e;
  }
  // Caret keys count as edits too and reach the resets below: after Left, the offered name is the
  // user's own, and typing inserts into it instead of replacing it.
  if (edit != nullptr) {
    edit->Apply(box);
  } else if (std::string typed = TypedNameBytes(key); !typed.empty()) {
    // The first character typed replaces the whole offer: "x" typed over "A.PRN" leaves "x", with
    // the caret after it.
    if (box.Offered) {
      box.Name.clear();
      box.Caret = 0;
    }
    std::size_t at = CaretOf(box);
    // The limit counts characters, so a name may have more than 255 bytes. At the limit the
    // character is dropped, but the resets below still happen.
    if (NameCharacterCount(box.Name) < MaxSaveNameLength) {
      InsertNameText(box.Name, at, typed);
      box.Caret = at + 1;
    }
  } else {
    // A key that neither edits nor types keeps the offer and the message as they are.
    return;
  }
  // An agreement and a link target belong to the name they were given for, so an edited name
  // starts without them.
  box.Offered = false;
  box.ReplaceAgreed = false;
  box.LinkTarget.clear();
  box.Message.clear();
}

// `text` cut to its last `width` characters, "..." marking the cut.
std::string FitEnd(const std::string& text, std::size_t width) {
  // Widths are bytes, so callers pass text with one byte per cell. "ABCDEFGH" at width 6 gives
  // "...FGH"; at width 3 or less there is no room for the dots and the bare end is returned.
  if (text.size() <= width)
    return text;
  return width <= 3 ? text.substr(text.size() - width)
                    : "..." + text.substr(text.size() - (width - 3));
}

// The question about a symbolic link on two rows: its name and where it
// leads, both shown as the screen can, then the question.
void DrawLinkQuestion(const SaveBoxRecord& box, int col, int row,
                      unsigned char attr) {
  constexpr std::string_view Middle = " is a link to ";
  std::size_t width = static_cast<std::size_t>(FieldWidth);
  // The name gets at most 55 / 3 = 18 cells. With the 14 of Middle and 1 for the colon, at least
  // 22 are left for the target, so the unsigned subtraction below cannot wrap.
  std::string name = FitEnd(ShownName(box.Name), width / 3);
  std::string target = FitEnd(ShownName(box.LinkTarget),
                              width - name.size() - Middle.size() - 1);
  WriteAt(name + std::string(Middle) + target + ":", col, row, attr);
  WriteAt("replace that file? (Y/N)", col, row + 1, attr);
}

// True when `path` names the very file the INI file is read from.
bool IsTheIniFile(const std::string& path) {
  return SamePathFile(path, IniFilePath.empty() ? IniFileName : IniFilePath);
}

// `name` tells write failures; `path` says whether a PDF is wanted.
bool WritePagesTo(int fd, const std::string& path, const std::string& name,
                  std::string_view pages, Failure& failure) {
  if (!IsPdfName(path))
    return WriteAll(fd, pages, name, failure);
  if (!StartPdfDocument(fd, name, failure))
    return false;
  bool written = WritePdfText(pages, failure);
  // The document is finished (and its resources freed) either way.
  Failure finishFailure;
  bool finished = FinishPdfDocument(finishFailure);
  // The first failure is the one told: an error from finishing is passed on only when the pages
  // themselves were written.
  if (written && !finished)
    failure = finishFailure;
  return written && finished;
}

}  // namespace

std::string OfferedPagesName(std::string_view iniName) {
  std::size_t slash = iniName.rfind('/');
  std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::size_t dot = iniName.rfind('.');
  // A dot in a directory name or at the start of the file name begins no extension: "a.b/FILE"
  // gives "a.b/FILE.PRN", and ".ini" gives ".ini.PRN".
  bool hasExt = dot != std::string_view::npos && dot > nameStart;
  std::string_view ext = hasExt ? iniName.substr(dot) : std::string_view();
  // One lower-case letter is enough: "x.Ini" gives "x.prn". A name without an extension gets
  // ".PRN".
  bool lower =
      ext.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos;
  std::string name(iniName.substr(0, hasExt ? dot : iniName.size()));
  return name + (lower ? ".prn" : ".PRN");
}

SaveBoxRecord OpenSaveBox(std::string_view systemName) {
  SaveBoxRecord box;
  box.Name = OfferedPagesName(systemName);
  box.Caret = NameCharacterCount(box.Name);
  return box;
}

std::string SaveBoxPath(const SaveBoxRecord& box) {
  return HomeNamed(box.Name, HomeDirectory());
}

std::string HomeNamed(const std::string& name, const std::string& home) {
  if (home.empty() || name.rfind("~/", 0) != 0)
    return name;
  // Keeps one slash at the join: "~/A" becomes "/A" for the home "/", and "/home/u/A" for
  // "/home/u".
  bool slashEnds = home.back() == '/';
  return home + name.substr(slashEnds ? 2 : 1);
}

void SaveBoxKey(SaveBoxRecord& box, KeyWord key) {
  if (box.State == SaveBoxState::Asking) {
    AskingKey(box, key);
  } else {
    NamingKey(box, key);
  }
}

// `message` on at most two rows of `width`: the reason after the last ": "
// that fits goes on the next row, else the words after a blank; what still
// does not fit is cut at its end with "...".
std::pair<std::string, std::string> WrapMessage(const std::string& message,
                                                std::size_t width) {
  if (message.size() <= width)
    return {message, ""};
  std::size_t cut = width;
  std::size_t next = width;
  // The colon stays on the first row, so it may stand at width - 1 at the latest. The blank is
  // dropped, so it may stand at width itself.
  std::size_t colon = message.rfind(": ", width - 1);
  std::size_t blank = message.rfind(' ', width);
  // At width 12, "a.prn: No such file" becomes "a.prn:" and "No such file".
  if (colon != std::string::npos && colon > 0) {
    cut = colon + 1;
    next = colon + 2;
  } else if (blank != std::string::npos && blank > 0) {
    cut = blank;
    next = blank + 1;
  }
  std::string rest = message.substr(std::min(next, message.size()));
  if (rest.size() > width)
    rest = rest.substr(0, width - 3) + "...";
  return {message.substr(0, cut), rest};
}

void DrawSaveBox(const SaveBoxRecord& box) {
  const ViewerColorsRecord& colors = ViewerColorsFor(ColorScheme.SchemeLetter);
  unsigned char attr = colors.SaveBox;
  // The shadow lies two columns right and one row down and is painted first, so that the box
  // covers all but its edge.
  PaintShadow(BoxLeft + 2, BoxTop + 1, BoxRight + 2, BoxBottom + 1, ShadowAttr);
  ClearBox(BoxLeft, BoxTop, BoxRight, BoxBottom, attr);
  WriteAt("Save the pages of this check as:", TextCol, BoxTop + 1, attr);
  // The field scrolls so that the caret always has a cell of its own.
  auto width = static_cast<std::size_t>(FieldWidth);
  std::string name = ShownName(box.Name);
  // ShownName gives one byte for each character, so the caret's character count is also an index
  // into the shown text.
  std::size_t caret = std::min(box.Caret, name.size());
  // With 55 cells, a caret at 54 leaves `first` at 0; a caret at 60 makes it 6, which puts the
  // caret in cell 54, the last one.
  std::size_t first = caret >= width ? caret - width + 1 : 0;
  std::string shown = name.substr(first, width);
  ClearBox(TextCol, BoxTop + 2, TextCol + FieldWidth - 1, BoxTop + 2,
           colors.Field);
  WriteAt(shown, TextCol, BoxTop + 2,
          box.Offered ? colors.Offered : colors.Field);
  bool asking = box.State == SaveBoxState::Asking;
  // No caret while asking, since keys then answer the question and do not edit the name.
  if (!asking) {
    std::size_t at = caret - first;
    // Past the last character there is nothing to draw again, so the caret is shown on a blank.
    std::string under(1, at < shown.size() ? shown[at] : ' ');
    WriteAt(under, TextCol + static_cast<int>(at), BoxTop + 2, colors.Caret);
  }
  // Converted before it is measured, so that its size counts screen cells and not UTF-8 bytes.
  std::string message = Utf8ToCodePage437(box.Message);
  if (asking && !box.LinkTarget.empty()) {
    DrawLinkQuestion(box, TextCol, BoxTop + 3, attr);
  } else if (asking) {
    WriteAt("The file exists. Replace it? (Y/N)", TextCol, BoxTop + 3, attr);
  } else if (!message.empty()) {
    auto [firstRow, secondRow] = WrapMessage(message, width);
    WriteAt(firstRow, TextCol, BoxTop + 3, attr);
    WriteAt(secondRow, TextCol, BoxTop + 4, attr);
  } else {
    WriteAt("A name ending in .pdf saves a PDF.", TextCol, BoxTop + 3, attr);
  }
  // This hint shares its row with the second half of a long message and of the link question, so
  // it gives way to both.
  if (!asking && message.size() <= width)
    WriteAt("Enter saves, Esc cancels.", TextCol, BoxTop + 4, attr);
}

bool WritePagesFile(const std::string& path, std::string_view pages,
                    Failure& failure) {
  ReplacementRecord file;
  file.Label = path;
  // A FIFO that nobody reads is an error to show, not a screen that hangs.
  file.NoWait = true;
  // Cairo is loaded before the replacement is opened, so a library that cannot be loaded fails
  // before the target is touched.
  if ((IsPdfName(path) && !LoadCairo(path, failure)) ||
      !OpenReplacement(file, path, failure))
    return false;
  if (!WritePagesTo(file.Fd, path, ReplacementWriteName(file), pages,
                    failure)) {
    // Once opened, the replacement ends in either AbandonReplacement or FinishReplacement;
    // `failure` already holds the reason here.
    AbandonReplacement(file);
    return false;
  }
  return FinishReplacement(file, failure);
}

std::string SaveTargetProblem(const std::string& path) {
  if (IsTheIniFile(path))
    return "That is the INI file being checked.";
  WriteTargetKind kind = InspectWriteTarget(path).Kind;
  if (kind == WriteTargetKind::Directory)
    return "That is a directory: name a file.";
  if (kind == WriteTargetKind::Terminal)
    return "That is a terminal: the pages would cover the screen.";
  return "";
}

std::string SaveCheckPages(const PageViewerRecord& viewer) {
  // IniFileName is code page 437 and may be cut; IniFilePath is the
  // system's whole name of the file.
  SaveBoxRecord box = OpenSaveBox(
      IniFilePath.empty() ? CodePage437ToUtf8(IniFileName)
                          : NameBelow(IniFilePath, CurrentDirectory()));
  for (;;) {
    DrawPageViewer(viewer);
    DrawSaveBox(box);
    SaveBoxKey(box, Platform.ReadKey());
    if (box.State == SaveBoxState::Cancelled)
      return "Not saved.";
    if (box.State != SaveBoxState::Submitted)
      continue;
    // Set back first, so that a refusal or a failed write leaves the box open for another name;
    // only the question below changes it again.
    box.State = SaveBoxState::Naming;
    std::string path = SaveBoxPath(box);
    WriteTargetRecord target = InspectWriteTarget(path);
    // Tested on each submission and ahead of ReplaceAgreed, so a "Y" cannot override a refusal.
    if (std::string problem = SaveTargetProblem(path); !problem.empty()) {
      box.Message = problem;
      box.ReplaceAgreed = false;
    } else if (!box.ReplaceAgreed &&
               (target.IsLink || target.Kind != WriteTargetKind::Missing)) {
      // A link is asked about even when its Kind is Missing. "Y" submits again, and the next pass
      // inspects the target anew before it writes.
      box.State = SaveBoxState::Asking;
      // Emptied for a plain file, as DrawSaveBox picks the link question by this field and an
      // earlier link may still be in it.
      box.LinkTarget = target.IsLink ? target.LinkEnd : "";
    } else if (Failure failure;
               !WritePagesFile(path, PagesText(viewer.Pages), failure)) {
      box.Message = failure.Message;
      // The agreement was for one try: the next Enter asks again if something is there.
      box.ReplaceAgreed = false;
    } else {
      int pages = PageCount(viewer.Layout);
      return "Saved " + FormatInteger(pages) +
             (pages == 1 ? " page to " : " pages to ") + ShownName(box.Name);
    }
  }
}
