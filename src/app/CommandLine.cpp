/*
 * Turns the program's arguments into a CommandLineRecord and says what is wrong with them.
 * ParseCommandLine sorts the words without touching the file system; LookUpCommandLineFiles then
 * settles the words whose meaning depends on which files exist. UsageProblem comes after both,
 * because the batch check needs the DOS file name that only the lookup fills in. Problems travel
 * as text, an empty string meaning none, and ReportUsageError prints one and gives the exit
 * status. PrinterTargetProblem reads the global CommandLine, so the parsed record has to be stored
 * there before it is called.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "app/Diagnostics.h"
#include "app/PageViewer.h"
#include "check/CheckRules.h"
#include "ini/IniFileName.h"
#include "media/MediaSet.h"
#include "platform/IoFailure.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "util/Strings.h"

CommandLineRecord CommandLine;

namespace {

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// "/F=": the path after the first three characters, with its extension
// replaced by ".INI". Both "\" and "/" separate names here.
void TakeDosFileParameter(CommandLineRecord& commandLine,
                          const std::string& upper) {
  std::string rest = upper.substr(3);
  std::replace(rest.begin(), rest.end(), '/', '\\');
  PathParts parts = SplitPath(rest);
  // "/F=C:/SETUP/APP.TXT" becomes "C:\SETUP\APP.INI"; ResolveDosPath then turns that into a path
  // of this system.
  std::string name = AddBackSlash(parts.Dir) + parts.Name + ".INI";
  std::string path = ResolveDosPath(name);
  // The record changes only when the file is there. With several such words the last one that
  // exists wins, and a missing one does not undo an earlier find.
  if (FileExists(path)) {
    commandLine.DosFileName = name;
    commandLine.DosFilePath = AbsolutePath(path);
  }
}

// A comma-separated list of codes and group selectors, as typed but for
// case; an empty item stays, for the usage check to name.
void TakeSelectors(std::vector<std::string>& into, const std::string& value) {
  // "ini205,,ini2" adds "INI205", "" and "INI2". An empty value adds one empty item, so
  // "--select=" is reported rather than ignored. Items are appended, so a repeated option adds to
  // the earlier list.
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = value.find(',', start);
    into.push_back(UpperCase(value.substr(start, comma - start)));
    if (comma == std::string::npos)
      return;
    start = comma + 1;
  }
}

// The first selector of --`option`= that names no rule, told with the
// codes nearest to it.
std::string SelectorProblem(std::string_view option,
                            const std::vector<std::string>& selectors) {
  // Stops at the first bad selector, so one mistake is told at a time; the suggestions are left
  // out when NearestCodes gives none.
  for (const std::string& selector : selectors) {
    if (selector.empty())
      return "--" + std::string(option) + "= has an empty rule code";
    if (IsKnownSelector(selector))
      continue;
    std::string nearest;
    for (std::string_view code : NearestCodes(selector))
      nearest += (nearest.empty() ? "" : ", ") + std::string(code);
    return "unknown rule code '" + selector + "' in --" + std::string(option) +
           "=" + (nearest.empty() ? "" : "; nearest: " + nearest);
  }
  return "";
}

// One row of the option table. The "=" at the end of Name decides how TakeLongOption compares it,
// so it is part of the rule and not just spelling.
struct LongOption {
  std::string_view Name;  ///< With "--"; ends in "=" when it takes a value.
  void (*Take)(CommandLineRecord& into, const std::string& value);
};

constexpr LongOption LongOptions[] = {
    {"--batch",
     [](CommandLineRecord& into, const std::string&) { into.Batch = true; }},
    {"--details",
     [](CommandLineRecord& into, const std::string&) { into.Details = true; }},
    {"--lsp",
     [](CommandLineRecord& into, const std::string&) { into.Lsp = true; }},
    {"--explain",
     [](CommandLineRecord& into, const std::string&) { into.Explain = true; }},
    {"--help",
     [](CommandLineRecord& into, const std::string&) { into.Help = true; }},
    {"--version",
     [](CommandLineRecord& into, const std::string&) { into.Version = true; }},
    {"--printer=",
     [](CommandLineRecord& into, const std::string& value) {
       into.Printer = value;
       into.PrinterGiven = true;
     }},
    {"--editor=",
     [](CommandLineRecord& into, const std::string& value) {
       into.Editor = value;
       into.EditorGiven = true;
       // Tells --editor= apart from /E=, which sets the other two fields but not this one: batch
       // mode refuses the first and ignores the second.
       into.EditorOption = true;
     }},
    {"--format=",
     [](CommandLineRecord& into, const std::string& value) {
       into.Format = value;
       // Counted, since the value alone would not show that an earlier one was overwritten;
       // CommonUsageProblem refuses a count above 1.
       ++into.FormatCount;
     }},
    {"--select=",
     [](CommandLineRecord& into, const std::string& value) {
       TakeSelectors(into.Select, value);
       into.SelectGiven = true;
     }},
    {"--ignore=",
     [](CommandLineRecord& into, const std::string& value) {
       TakeSelectors(into.Ignore, value);
       into.IgnoreGiven = true;
     }},
    {"--stdin-name=",
     [](CommandLineRecord& into, const std::string& value) {
       into.StdinName = value;
       into.StdinNameGiven = true;
     }},
    {"--media=",
     [](CommandLineRecord& into, const std::string& value) {
       into.Media = value;
       into.MediaGiven = true;
     }},
};

// Keeps the first unknown option, so the message names the leftmost mistake.
void NoteUnknownOption(CommandLineRecord& commandLine, const std::string& arg) {
  if (commandLine.UnknownOption.empty())
    commandLine.UnknownOption = arg;
}

void TakeLongOption(CommandLineRecord& commandLine, const std::string& arg) {
  for (const LongOption& option : LongOptions) {
    bool takesValue = option.Name.back() == '=';
    // An option with a value matches by prefix, the others must match whole. "--printer" without
    // "=" and "--batch=1" therefore both end up as unknown options. The comparison is
    // case-sensitive, unlike that of the "/" forms.
    if (takesValue ? StartsWith(arg, option.Name) : arg == option.Name) {
      option.Take(commandLine,
                  takesValue ? arg.substr(option.Name.size()) : std::string());
      return;
    }
  }
  NoteUnknownOption(commandLine, arg);
}

// The rules that hold whichever mode runs, in the order they are told.
std::string CommonUsageProblem(const CommandLineRecord& commandLine) {
  if (!commandLine.UnknownOption.empty())
    return "unknown option '" + commandLine.UnknownOption + "'";
  // Which of two formats was meant cannot be told.
  if (commandLine.FormatCount > 1)
    return "--format= can be given only once";
  if (!IsKnownFormat(commandLine.Format))
    return "unknown format '" + commandLine.Format + "'";
  // A second read of standard input would find it empty.
  auto stdinCount =
      std::count(commandLine.Files.begin(), commandLine.Files.end(), "-");
  if (stdinCount > 1)
    return "standard input (-) can be named only once";
  // A name for nothing: most likely the - was forgotten.
  if (commandLine.StdinNameGiven && stdinCount == 0)
    return "--stdin-name= names standard input, but no FILE is -";
  if (std::string problem = SelectorProblem("select", commandLine.Select);
      !problem.empty())
    return problem;
  if (std::string problem = SelectorProblem("ignore", commandLine.Ignore);
      !problem.empty())
    return problem;
  if (commandLine.PrinterGiven && commandLine.Printer.empty())
    return "the printer target is empty";
  // Blanks after the bar count as no command, so "|  " is refused just like "|".
  if (commandLine.PrinterGiven && commandLine.Printer[0] == '|' &&
      Trim(std::string_view(commandLine.Printer).substr(1)).empty())
    return "the print command is empty (--printer=|COMMAND)";
  return "";
}

// The pages and the screen always show the whole check.
std::string SelectionUsageProblem(const CommandLineRecord& commandLine) {
  // Used by both the screen and the batch check. When both options were given, the message names
  // --select=.
  if ((commandLine.SelectGiven || commandLine.IgnoreGiven) &&
      IsReportFormat(commandLine.Format))
    return std::string(commandLine.SelectGiven ? "--select=" : "--ignore=") +
           " works only with --batch and a diagnostics --format= (gcc, "
           "github, json, jsonl, sarif); the report shows the whole check";
  return "";
}

std::string ScreenUsageProblem(const CommandLineRecord& commandLine) {
  // Comes before the selection check on purpose: past this line the format is a report format, so
  // SelectionUsageProblem refuses any --select= or --ignore= on screen.
  if (!IsReportFormat(commandLine.Format))
    return "--format= works only with --batch";
  if (std::string problem = SelectionUsageProblem(commandLine);
      !problem.empty())
    return problem;
  if (commandLine.Details)
    return "--details needs --batch; on screen, press Enter in the outcome "
           "dialog";
  if (commandLine.Files.size() > 1)
    return "the screen program checks one FILE at a time; --batch checks "
           "several";
  // The check above leaves at most one file, so looking at the first is enough.
  if (!commandLine.Files.empty() && commandLine.Files[0] == "-")
    return "standard input can be checked only with --batch";
  return "";
}

// The server takes its documents and settings from the client.
std::string LspUsageProblem(const CommandLineRecord& commandLine) {
  if (commandLine.Batch)
    return "--lsp and --batch are two modes; give one of them";
  // Both kinds of file word are tested, because a "/F=" word is kept apart from Files.
  if (!commandLine.Files.empty() || !commandLine.DosFileWords.empty())
    return "--lsp takes no FILE: the client sends the documents";
  // The format is judged by its value here, so an explicit --format=report passes;
  // ExplainUsageProblem counts the option instead and refuses it whatever its value.
  if (commandLine.Details || commandLine.PrinterGiven ||
      commandLine.EditorGiven || !IsReportFormat(commandLine.Format) ||
      commandLine.SelectGiven || commandLine.IgnoreGiven)
    return "--lsp takes no other option";
  return "";
}

// --explain prints one rule's help: its one word is the code.
std::string ExplainUsageProblem(const CommandLineRecord& commandLine) {
  // The code arrives as an ordinary file word, so exactly one entry in Files is expected. --lsp is
  // tested here because UsageProblem looks at Explain first and would not reach the --lsp check.
  if (commandLine.Files.size() != 1 || commandLine.Batch || commandLine.Lsp ||
      commandLine.Details || commandLine.PrinterGiven ||
      commandLine.EditorGiven || commandLine.FormatCount > 0 ||
      commandLine.SelectGiven || commandLine.IgnoreGiven ||
      !commandLine.DosFileWords.empty())
    return "--explain takes one rule code, such as INI205, and no other "
           "option";
  // Looked up in upper case, so "ini205" works too; the message below still quotes the word as it
  // was typed.
  const std::string code = UpperCase(commandLine.Files[0]);
  if (FindRuleCode(code) != nullptr)
    return "";
  std::string nearest;
  for (std::string_view known : NearestCodes(code))
    nearest += (nearest.empty() ? "" : ", ") + std::string(known);
  return "unknown rule code '" + commandLine.Files[0] + "'" +
         (nearest.empty() ? "" : "; nearest: " + nearest);
}

std::string BatchUsageProblem(const CommandLineRecord& commandLine) {
  // A DOS file name alone is enough. It is set by LookUpCommandLineFiles when the file exists, so
  // a "/F=" word naming a missing file ends here unless another file was given.
  if (commandLine.Files.empty() && commandLine.DosFileName.empty())
    return "no INI file named";
  // /E= stays ignored here, like the other "/" parameters batch mode does
  // not use.
  if (commandLine.EditorOption)
    return "--editor= works only on screen; batch mode starts no editor";
  if (std::string problem = SelectionUsageProblem(commandLine);
      !problem.empty())
    return problem;
  // The viewer needs a screen. A file of that very name can still be printed to by writing "./"
  // before it, which makes the comparison fail.
  if (commandLine.PrinterGiven && commandLine.Printer == ViewerTarget)
    return "--printer=" + std::string(ViewerTarget) +
           " is the screen's viewer; a file is ./" + std::string(ViewerTarget);
  // Diagnostics already go to standard output in these formats. Only an explicit "-" is refused,
  // so leaving --printer= out is fine.
  if (!IsReportFormat(commandLine.Format) && commandLine.PrinterGiven &&
      commandLine.Printer == "-")
    return "--printer=- would mix the pages into the diagnostics; name a "
           "file";
  return "";
}

}  // namespace

// The order of the tests decides what a word means: after "--" it is a file whatever it looks
// like, then come the long options, the "/" forms and the short options, and what is left is a
// file name. Nothing is rejected here; doubtful words are recorded for UsageProblem or
// LookUpCommandLineFiles to judge.
CommandLineRecord ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineRecord commandLine;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // A lone "-" is standard input and goes into Files on either side of "--". It has to be caught
    // here, before the tests for a leading dash.
    if (optionsEnded || arg == "-") {
      commandLine.Files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (StartsWith(arg, "--")) {
      TakeLongOption(commandLine, arg);
      continue;
    }
    // Just for comparing, so that "/p=" and "/P=" are alike.
    std::string upper = UpperCase(arg);
    // The printer and editor spellings keep their value as typed: a path or
    // command line must not be upper-cased.
    if (StartsWith(upper, "/P=")) {
      commandLine.Printer = arg.substr(3);
      commandLine.PrinterGiven = true;
    } else if (StartsWith(upper, "/E=")) {
      commandLine.Editor = arg.substr(3);
      commandLine.EditorGiven = true;
    } else if (upper == "/BW") {
      commandLine.Monochrome = true;
    } else if (Contains(upper, "/F=") && upper.size() > 4) {
      // Kept for LookUpCommandLineFiles, as finding the file needs the file system. The
      // upper-cased word is stored, which is the DOS form the usage text promises.
      commandLine.DosFileWords.push_back(upper);
    } else if (arg == "-h" || arg == "-V") {
      // The short forms go through the long option table, so each effect is written once. Case
      // matters here: "-H" and "-v" are unknown options.
      TakeLongOption(commandLine, arg == "-h" ? "--help" : "--version");
    } else if (arg[0] == '-' && arg.size() > 1) {
      // An empty argument also gets past this test, since arg[0] of an empty string is the null
      // character, and is kept as a file name.
      NoteUnknownOption(commandLine, arg);
    } else {
      // A word with a single leading slash, such as "/X", may be a DOS switch or a file in the
      // root directory. Its index in Files is noted before the push, so it is the place the word
      // is about to take. "/etc/x" has a second slash and counts as a path at once.
      if (arg[0] == '/' && arg.find('/', 1) == std::string::npos)
        commandLine.SlashWords.push_back(commandLine.Files.size());
      commandLine.Files.push_back(arg);
    }
  }
  return commandLine;
}

// Fills in DosFileName and thins out Files, so it belongs between ParseCommandLine and
// UsageProblem.
void LookUpCommandLineFiles(CommandLineRecord& commandLine) {
  for (const std::string& word : commandLine.DosFileWords)
    TakeDosFileParameter(commandLine, word);
  // From the back, so the indexes still ahead stay valid.
  for (auto at = commandLine.SlashWords.rbegin();
       at != commandLine.SlashWords.rend(); ++at) {
    const std::string& word = commandLine.Files[*at];
    // A "/" word that names nothing is taken for a switch this program does not know and dropped
    // without a message; one that exists stays a file to check.
    if (Failure missing; StatPath(word, missing) == PathKind::Missing) {
      commandLine.Files.erase(commandLine.Files.begin() +
                              static_cast<std::ptrdiff_t>(*at));
    }
  }
  // The indexes no longer fit Files once entries are erased. Clearing them keeps a second call
  // from removing the wrong words.
  commandLine.SlashWords.clear();
}

// Returns the first problem found, or an empty string. The common rules come first, then those of
// the one mode that applies. Explain and Lsp return at once, so the media directory is opened for
// batch and screen runs only, and only when nothing else is wrong.
std::string UsageProblem(const CommandLineRecord& commandLine) {
  std::string problem = CommonUsageProblem(commandLine);
  if (problem.empty() && commandLine.Explain)
    return ExplainUsageProblem(commandLine);
  if (problem.empty() && commandLine.Lsp)
    return LspUsageProblem(commandLine);
  if (problem.empty()) {
    problem = commandLine.Batch ? BatchUsageProblem(commandLine)
                                : ScreenUsageProblem(commandLine);
  }
  // Last, as it reads the set's directory.
  if (problem.empty() && commandLine.MediaGiven)
    problem = OpenMediaSet(commandLine.Media);
  return problem;
}

// Tells whether printing would overwrite the input. `path` is what gets compared and `name` is
// what the user is shown. For standard input there is no path to compare, so the target is checked
// against the open descriptor instead. An empty result means there is no clash.
std::string PrinterTargetProblem(const std::string& name,
                                 const std::string& path) {
  bool stdinput = path == StandardInputPath;
  if (stdinput ? !PrinterTargetIsDescriptor(STDIN_FILENO)
               : !PrinterTargetIsFile(path))
    return "";
  // Used for the message alone; "-" stands for the target when no printer option was given.
  std::string target = CommandLine.PrinterGiven ? CommandLine.Printer : "-";
  return "printing to " + target + " would destroy " +
         (stdinput ? "standard input" : "the INI file " + name);
}

// Prints the message and returns the status without ending the program, so the caller has to pass
// it on.
int ReportUsageError(const std::string& message) {
  WriteErrorLine(message, "Try 'inicheck --help' for more information.");
  return static_cast<int>(ExitStatus::ExitUsage);
}

// A single string literal, valid for the whole run and not to be freed. The options are spelled
// out by hand rather than taken from LongOptions, so a new option has to be added in both places.
const char* UsageText() {
  return "Usage: inicheck [/BW] [/F=FILE] [--printer=TARGET] "
         "[--editor=COMMAND]\n"
         "                [--media=DIR] [FILE]\n"
         "       inicheck --batch [--details] [--printer=TARGET] "
         "[--format=FORMAT]\n"
         "                [--select=CODES] [--ignore=CODES] "
         "[--stdin-name=NAME]\n"
         "                [--media=DIR] FILE...\n"
         "       inicheck --lsp\n"
         "       inicheck --explain CODE\n"
         "\n"
         "Checks the INI file of an installation set and prints the Headings\n"
         "Check, the Critical Error Check and the INI Summary Report.\n"
         "\n"
         "  /BW                 monochrome screen\n"
         "  /F=FILE             the INI file (DOS form: upper-cased, .INI)\n"
         "  FILE                the INI file, by its name as given; - reads\n"
         "                      standard input\n"
         "  --batch             check every FILE without a terminal\n"
         "  --details           print the summary report after errors too\n"
         "  --printer=TARGET    /P=TARGET: - (standard output), |COMMAND,\n"
         "                      :screen (the page viewer on screen), "
         "FILE.pdf,\n"
         "                      or a file or device path (./:screen names a\n"
         "                      file); default - with --batch, and on screen\n"
         "                      |lp when a print spooler can print now, else\n"
         "                      :screen\n"
         "  --editor=COMMAND    /E=COMMAND: the editor for the E key\n"
         "  --format=FORMAT     report (default), gcc, github, json, jsonl\n"
         "                      or sarif; all but report write the errors\n"
         "                      on standard output instead of the pages\n"
         "  --select=CODES      with a --format= other than report: only the\n"
         "                      findings of these rules, comma-separated,\n"
         "                      each a code (INI205) or a group (INI2)\n"
         "  --ignore=CODES      the same, leaving these rules out; --ignore\n"
         "                      wins, and the status is 1 only when a\n"
         "                      finding is left\n"
         "  --stdin-name=NAME   the name printed for standard input\n"
         "  --media=DIR         check the files against the distribution set\n"
         "                      in DIR: folders DISK1, DISK2, ... (or 1,\n"
         "                      2, ...), FAT images DISK1.IMG, ..., or the\n"
         "                      files of one disk; adds the Media Check page\n"
         "  --lsp               a language server on standard input and\n"
         "                      output: the findings as the editor types\n"
         "  --explain CODE      what the rule CODE (such as INI205) means\n"
         "                      and how to fix it\n"
         "  -h, --help          this text\n"
         "  -V, --version       the version\n"
         "\n"
         "Exit status: 0 no critical error, 1 critical errors found, 64 usage\n"
         "error, otherwise the system's error number of the first\n"
         "input/output failure (74 when that is 1, 64 or above 125); 141,\n"
         "without a message, when the reader of standard output has gone.\n"
         "The keys of each screen, the printer targets and the formats: "
         "man inicheck\n";
}
