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
  std::string Name;            ///< Code page 437 bytes, as shown and typed.
  std::string OfferedPath;     ///< The system's (UTF-8) name offered.
  bool Offered = true;         ///< Name is the offered one: typing replaces it.
  bool ReplaceAgreed = false;  ///< The user agreed to replace the file.
  std::string Message;         ///< Why the last try failed.
  SaveBoxState State = SaveBoxState::Naming;
};

/// The name offered for the pages of the file `iniName`: its extension
/// (if any) replaced by ".PRN", in lower case when the extension was.
std::string OfferedPagesName(std::string_view iniName);

/// The box as it opens for the pages of the file the system names
/// `systemName` (UTF-8): offering OfferedPagesName of it, shown in code
/// page 437.
SaveBoxRecord OpenSaveBox(std::string_view systemName);
/// The path to write: the offered name as the system has it while it stands,
/// else the typed code page 437 text as the system's UTF-8.
std::string SaveBoxPath(const SaveBoxRecord& box);

/// Acts on one key word; draws nothing.
void SaveBoxKey(SaveBoxRecord& box, KeyWord key);
/// Draws the box over the screen.
void DrawSaveBox(const SaveBoxRecord& box);

/// Writes `pages` to the file `path`: a PDF when the name ends in ".pdf"
/// (in any case), else the printer bytes unchanged. Returns false with
/// `failure` set; a file it could not finish may be left partly written.
bool WritePagesFile(const std::string& path, std::string_view pages,
                    Failure& failure);

/// Runs the save box over `viewer` until the pages of this check are saved
/// or the user cancels; an existing file is asked about, and the INI file
/// itself is never written. Returns the message for the key line.
std::string SaveCheckPages(const PageViewerRecord& viewer);
