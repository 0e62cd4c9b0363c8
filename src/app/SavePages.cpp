#include "app/SavePages.h"

#include "app/ChooserDialog.h"
#include "ini/IniFileName.h"
#include "platform/Descriptors.h"
#include "platform/Paths.h"
#include "platform/PdfPrinter.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"
#include "util/CodePage437.h"
#include "util/Numbers.h"
#include "util/SystemError.h"

namespace {

constexpr int BoxLeft = 10;
constexpr int BoxTop = 9;
constexpr int BoxRight = 70;
constexpr int BoxBottom = 14;
constexpr int TextCol = 13;
constexpr int FieldWidth = 55;

void AskingKey(SaveBoxRecord& box, KeyWord key) {
  unsigned char c = TypedChar(key);
  if (c == 'Y' || c == 'y') {
    box.ReplaceAgreed = true;
    box.State = SaveBoxState::Submitted;
  } else if (c == 'N' || c == 'n' || key == KeyEsc) {
    box.State = SaveBoxState::Naming;
  }
}

void NamingKey(SaveBoxRecord& box, KeyWord key) {
  if (key == KeyEsc) {
    box.State = SaveBoxState::Cancelled;
    return;
  }
  if (key == KeyEnter) {
    if (!box.Name.empty())
      box.State = SaveBoxState::Submitted;
    return;
  }
  if (key == KeyBackspace) {
    if (!box.Name.empty())
      box.Name.pop_back();
  } else if (unsigned char c = TypedChar(key); c != 0) {
    if (box.Offered)
      box.Name.clear();
    if (box.Name.size() < MaxSaveNameLength)
      box.Name += static_cast<char>(c);
  } else {
    return;
  }
  box.Offered = false;
  box.ReplaceAgreed = false;
  box.Message.clear();
}

// True when `path` names the very file the INI file is read from.
bool IsTheIniFile(const std::string& path) {
  return SamePathFile(path, IniFilePath.empty() ? IniFileName : IniFilePath);
}

bool WritePagesTo(int fd, const std::string& path, std::string_view pages,
                  Failure& failure) {
  if (!IsPdfName(path))
    return WriteAll(fd, pages, path, failure);
  if (!StartPdfDocument(fd, path, failure))
    return false;
  bool written = WritePdfText(pages, failure);
  // The document is finished (and its resources freed) either way.
  Failure finishFailure;
  bool finished = FinishPdfDocument(finishFailure);
  if (written && !finished)
    failure = finishFailure;
  return written && finished;
}

}  // namespace

std::string OfferedPagesName(std::string_view iniName) {
  std::size_t slash = iniName.rfind('/');
  std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::size_t dot = iniName.rfind('.');
  bool hasExt = dot != std::string_view::npos && dot > nameStart;
  std::string_view ext = hasExt ? iniName.substr(dot) : std::string_view();
  bool lower =
      ext.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos;
  std::string name(iniName.substr(0, hasExt ? dot : iniName.size()));
  return name + (lower ? ".prn" : ".PRN");
}

SaveBoxRecord OpenSaveBox(std::string_view systemName) {
  SaveBoxRecord box;
  box.OfferedPath = OfferedPagesName(systemName);
  box.Name = Utf8ToCodePage437(box.OfferedPath);
  return box;
}

std::string SaveBoxPath(const SaveBoxRecord& box) {
  // The shown name has lost what code page 437 cannot show; the offered one
  // is written under the system's own.
  return box.Offered ? box.OfferedPath : CodePage437ToUtf8(box.Name);
}

void SaveBoxKey(SaveBoxRecord& box, KeyWord key) {
  if (box.State == SaveBoxState::Asking) {
    AskingKey(box, key);
  } else {
    NamingKey(box, key);
  }
}

void DrawSaveBox(const SaveBoxRecord& box) {
  const ViewerColorsRecord& colors = ViewerColorsFor(ColorScheme.SchemeLetter);
  unsigned char attr = ColorScheme.BoxAttr;
  PaintShadow(BoxLeft + 2, BoxTop + 1, BoxRight + 2, BoxBottom + 1, ShadowAttr);
  ClearBox(BoxLeft, BoxTop, BoxRight, BoxBottom, attr);
  WriteAt("Save the pages of this check as:", TextCol, BoxTop + 1, attr);
  // A long name keeps its end, where the user types.
  auto width = static_cast<std::size_t>(FieldWidth);
  std::string shown = box.Name.size() >= width
                          ? box.Name.substr(box.Name.size() - width + 1)
                          : box.Name;
  ClearBox(TextCol, BoxTop + 2, TextCol + FieldWidth - 1, BoxTop + 2,
           colors.Field);
  WriteAt(shown, TextCol, BoxTop + 2,
          box.Offered ? colors.Offered : colors.Field);
  if (box.State == SaveBoxState::Asking) {
    WriteAt("The file exists. Replace it? (Y/N)", TextCol, BoxTop + 3, attr);
  } else if (!box.Message.empty()) {
    WriteAt(box.Message.substr(0, width), TextCol, BoxTop + 3, attr);
  } else {
    WriteAt("A name ending in .pdf saves a PDF.", TextCol, BoxTop + 3, attr);
  }
  if (box.State != SaveBoxState::Asking)
    WriteAt("Enter saves, Esc cancels.", TextCol, BoxTop + 4, attr);
}

bool WritePagesFile(const std::string& path, std::string_view pages,
                    Failure& failure) {
  int fd = -1;
  if (!OpenForWriting(path, fd, failure))
    return false;
  bool written = WritePagesTo(fd, path, pages, failure);
  if (Failure closeFailure; !CloseWritten(fd, path, closeFailure) && written) {
    failure = closeFailure;
    written = false;
  }
  return written;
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
    box.State = SaveBoxState::Naming;
    std::string path = SaveBoxPath(box);
    Failure missing;
    if (IsTheIniFile(path)) {
      box.Message = "That is the INI file being checked.";
    } else if (!box.ReplaceAgreed &&
               StatPath(path, missing) != PathKind::Missing) {
      box.State = SaveBoxState::Asking;
    } else if (Failure failure; !WritePagesFile(path, CheckPages, failure)) {
      box.Message = Utf8ToCodePage437(failure.Message);
      box.ReplaceAgreed = false;
    } else {
      int pages = PageCount(viewer.Layout);
      return "Saved " + FormatInteger(pages) +
             (pages == 1 ? " page to " : " pages to ") + box.Name;
    }
  }
}
