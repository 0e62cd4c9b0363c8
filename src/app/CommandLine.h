#pragma once
#include <string>
#include <vector>

/// Exit statuses of the program's own; an input/output failure exits with
/// the system's error number instead.
enum class ExitStatus : int {
  ExitSuccess = 0,
  ExitErrorsFound = 1,
  ExitUsage = 64,
  ExitHangup = 129,
  ExitInterrupted = 130,
  ExitTerminated = 143,
};

/// What the command line asked for.
struct CommandLineRecord {
  bool Batch = false;             ///< --batch: check FILEs without a terminal.
  bool Details = false;           ///< --details: the summary after errors too.
  bool Help = false;              ///< --help
  bool Version = false;           ///< --version
  bool PrinterGiven = false;      ///< --printer= or /P= was given.
  std::string Printer;            ///< The printer target.
  bool EditorGiven = false;       ///< --editor= or /E= was given.
  std::string Editor;             ///< The editor command.
  std::string Format = "report";  ///< --format=
  std::string StdinName = "STDIN";  ///< --stdin-name=
  std::vector<std::string> Files;   ///< Bare FILE arguments, in order.
  std::string DosFileName;  ///< The name "/F=" built, when its file exists.
  std::string DosFilePath;  ///< Where that file was found.
  std::string UsageError;   ///< Not empty when the command line is wrong.
};
extern CommandLineRecord CommandLine;

/// Reads the parameters into CommandLine. "/BW" selects the monochrome
/// scheme; "/F=" names the INI file (upper-cased, extension ".INI", taken
/// only when the file exists); other "/" parameters are ignored.
/// Also allocates the screen slots, hides the cursor and resets the heading
/// lines and FirstRun, as start-up requires.
void ParseCommandLine(const std::vector<std::string>& args);

/// Prints "inicheck: `message`" and the --help hint on standard error;
/// returns the usage exit status (64).
int ReportUsageError(const std::string& message);

/// The short usage text printed by --help.
const char* UsageText();
