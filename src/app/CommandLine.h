#pragma once
#include <string>
#include <vector>

#include "app/Diagnostics.h"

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

/// What the command line asked for, as ParseCommandLine reads it from the
/// words alone; LookUpCommandLineFiles then fills in what needs the file
/// system.
struct CommandLineRecord {
  bool Batch = false;         ///< --batch: check FILEs without a terminal.
  bool Details = false;       ///< --details: the summary after errors too.
  bool Lsp = false;           ///< --lsp: the language server.
  bool Explain = false;       ///< --explain CODE: a rule's help.
  bool Help = false;          ///< --help
  bool Version = false;       ///< --version
  bool Monochrome = false;    ///< /BW: the monochrome scheme.
  bool PrinterGiven = false;  ///< --printer= or /P= was given.
  std::string Printer;        ///< The printer target.
  bool EditorGiven = false;   ///< --editor= or /E= was given.
  bool EditorOption = false;  ///< --editor= itself was given.
  std::string Editor;         ///< The editor command.
  std::string Format{ReportFormat};  ///< --format=
  int FormatCount = 0;               ///< How often --format= was given.
  std::string StdinName = "STDIN";   ///< --stdin-name=
  bool StdinNameGiven = false;       ///< --stdin-name= was given.
  /// --select= and --ignore=: the rule codes and group selectors each
  /// names, comma-separated, upper-cased, in order (repeats add to them).
  std::vector<std::string> Select, Ignore;
  bool SelectGiven = false;        ///< --select= was given.
  bool IgnoreGiven = false;        ///< --ignore= was given.
  bool MediaGiven = false;         ///< --media= was given.
  std::string Media;               ///< The distribution set's directory.
  std::vector<std::string> Files;  ///< Bare FILE arguments, in order.
  /// Indexes into Files of the words "/NAME" (one "/", at the start): an
  /// unknown DOS-style parameter unless such a file exists.
  std::vector<std::size_t> SlashWords;
  /// The value of each "/F=" word, upper-cased, in order.
  std::vector<std::string> DosFileWords;
  std::string DosFileName;    ///< The name "/F=" built, when its file exists.
  std::string DosFilePath;    ///< Where that file was found.
  std::string UnknownOption;  ///< The first option not known, as typed.
};
extern CommandLineRecord CommandLine;

/// Reads the parameters as words, touching nothing else: "/BW" selects the
/// monochrome scheme, "/F=" names the INI file (see LookUpCommandLineFiles),
/// other "/" parameters are ignored.
CommandLineRecord ParseCommandLine(const std::vector<std::string>& args);

/// The part of reading the command line that looks at the file system: the
/// "/F=" file (upper-cased, extension ".INI", taken only when the file
/// exists; the last such wins) and the "/NAME" words that name no file,
/// which are dropped from Files.
void LookUpCommandLineFiles(CommandLineRecord& commandLine);

/// Every usage rule of both modes in one place: the first problem of
/// `commandLine` as the one-line message the user reads, or "" when the
/// command line can be run.
/// REQUIRES: LookUpCommandLineFiles has run on it.
std::string UsageProblem(const CommandLineRecord& commandLine);

/// The usage problem of checking the INI file `name` at `path` ("-" for
/// standard input) with the printer target chosen (OpenReportPrinter): ""
/// unless printing would write over that very file.
std::string PrinterTargetProblem(const std::string& name,
                                 const std::string& path);

/// Prints "inicheck: `message`" and the --help hint on standard error;
/// returns the usage exit status (64).
int ReportUsageError(const std::string& message);

/// The short usage text printed by --help.
const char* UsageText();
