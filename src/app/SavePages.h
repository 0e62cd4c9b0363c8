#pragma once
#include <string>
#include <string_view>

#include "app/PageViewer.h"
#include "platform/KeyWords.h"
#include "util/SystemError.h"

/// The longest file name the save box takes.
constexpr std::size_t MaxSaveNameLength = 255;

/// How the save box stands after a key.
enum class SaveBoxState {
  Naming,     ///< The name is being typed.
  Asking,     ///< The named file exists: "Y" replaces it.
  Submitted,  ///< Enter (or "Y"): save under Name now.
  Cancelled,  ///< Esc: nothing is saved.
};

/// The whole state of the box that asks for the file name.
struct SaveBoxRecord {
  std::string Name;            ///< The system's bytes, as offered or typed.
  bool Offered = true;         ///< Name is the offered one: typing replaces it.
  std::size_t Caret = 0;       ///< Characters of Name before the caret.
  bool ReplaceAgreed = false;  ///< The user agreed to replace the file.
  std::string LinkTarget;  ///< Asking about a symbolic link: where it leads.
  std::string Message;     ///< Why the last try failed (system's UTF-8).
  SaveBoxState State = SaveBoxState::Naming;
};

/// The name offered for the pages of the file `iniName`: its extension
/// (if any) replaced by ".PRN", in lower case when the extension was.
std::string OfferedPagesName(std::string_view iniName);

/// The box as it opens for the pages of the file the system names
/// `systemName`: offering OfferedPagesName of it, byte for byte.
SaveBoxRecord OpenSaveBox(std::string_view systemName);
/// The path to write: the name's bytes as offered or typed (a character the
/// screen cannot show is shown as "?" but kept), with "~/" at its start
/// standing for the home directory.
std::string SaveBoxPath(const SaveBoxRecord& box);
/// `name` with a leading "~/" made `home` (when `home` is not empty).
std::string HomeNamed(const std::string& name, const std::string& home);

/// Acts on one key word; draws nothing. Left, Right, Home and End move the
/// caret, Backspace and Delete erase beside it, a character is typed at it.
void SaveBoxKey(SaveBoxRecord& box, KeyWord key);
/// Draws the box over the screen.
void DrawSaveBox(const SaveBoxRecord& box);

/// Writes `pages` to the file `path` as ReplaceFile.h writes files (beside
/// it and renamed over it when complete, or in place where that would
/// change what the file is): a PDF when the name ends in ".pdf" (in any
/// case), else the printer bytes unchanged. A FIFO nobody reads fails at
/// once (ENXIO). Returns false with `failure` naming what failed; the old
/// file is then as it was, unless it was written in place.
bool WritePagesFile(const std::string& path, std::string_view pages,
                    Failure& failure);

/// What the save box says of the name `path` before writing it: empty when
/// it may be written (after the question, when something is there), else
/// why not: the INI file itself, a directory, a terminal.
std::string SaveTargetProblem(const std::string& path);

/// Runs the save box over `viewer` until the pages of this check are saved
/// or the user cancels; an existing file is asked about (a symbolic link by
/// where it leads), and the INI file, directories and terminals are
/// refused. Returns the message for the key line.
std::string SaveCheckPages(const PageViewerRecord& viewer);
