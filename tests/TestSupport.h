#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/InstallSettings.h"
#include "ini/LineList.h"

/// Points the printer stream at a string for the life of the object.
struct ReportCapture {
  ReportCapture();
  ~ReportCapture();
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;
  std::string Bytes;  ///< Everything printed while the capture lived.
};

/// ReleaseRun, then reads `ini` as the file named `name` and runs Step 3
/// alone (no Headings Check), with the error log kept.
void RunCheck(std::string_view ini, std::string_view name = "SETUP.INI");
/// ReleaseRun, then Steps 1 to 3 as the loop runs them on `ini`; returns
/// the printed bytes.
std::string RunAllSteps(std::string_view ini,
                        std::string_view name = "SETUP.INI");

/// The messages reported by the last check, in order.
std::vector<std::string> ReportedErrors();
/// The messages with their lines ("12: text"; "-: text" for file level).
std::vector<std::string> ReportedErrorsWithLines();
/// Like ReportedErrorsWithLines, without the whole-file messages (missing
/// headings, first and last line, floppy rule), so a test of one validator
/// can hold just its own heading.
std::vector<std::string> ValidatorErrors();

/// The upper-cased text of every line of `lines` (indexes in LineList), in
/// order.
std::vector<std::string> UpperTexts(const std::vector<std::uint32_t>& lines);
/// Appends `text` to LineList.Bytes and returns its place there: for tests
/// that fill InstallSettings by hand.
TextPlace KeepText(std::string_view text);
/// Appends `text` to LineList as a new last line and returns its index.
std::uint32_t KeepLine(std::string_view text);
/// An [HFILES] entry on a new line made of its fields, "A,S,DESTINATION,FILE".
HardDiskFileEntry KeepHardDiskEntry(char action, std::int16_t sourceDisk,
                                    std::string_view destination,
                                    std::string_view fileName);
/// An [EXECUTE] entry on a new line made of its fields, "PROGRAM,V,MESSAGE".
ExecuteEntry KeepExecuteEntry(std::string_view program, bool visible,
                              std::string_view message);
/// A floppy-list entry on a new line made of its fields, "A,S,D,FILE".
FloppyFileEntry KeepFloppyEntry(char action, std::int16_t sourceDisk,
                                std::int16_t destinationDisk,
                                std::string_view fileName);

/// The lines of printed bytes, without their CR LF ends.
std::vector<std::string> SplitCrLf(const std::string& bytes);

/// The bytes of the file at `path`; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

/// The bytes of a file under tests/data; fails the test when unreadable.
std::string ReadTestFile(const std::string& relativePath);
/// Writes `bytes` to a file under tests/data (used to refresh golden files
/// when INICHECK_UPDATE_GOLDEN is set).
void WriteTestFile(const std::string& relativePath, std::string_view bytes);
/// Compares `actual` with the golden file, or rewrites it when
/// INICHECK_UPDATE_GOLDEN is set in the environment.
void ExpectGolden(const std::string& relativePath, std::string_view actual);

/// The examples folder of the source tree, ending in "/".
inline const std::string Examples =
    std::string(TEST_DATA_DIR) + "/../../examples/";
/// `text` in single quotes, one word for the shell (`text` holds none).
std::string Quote(const std::string& text);

/// Runs the built program with `args` (shell-quoted by the caller) and
/// returns its exit status; standard output and error go to the two strings.
/// `environment` is put before the program ("NAME=value ...", quoted too).
int RunProgram(const std::string& args, std::string& out, std::string& err,
               const std::string& stdinText = "",
               const std::string& environment = "");
