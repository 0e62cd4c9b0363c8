#include "app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "app/RunCheck.h"
#include "ini/HeadingTable.h"
#include "platform/Files.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"
#include "util/Strings.h"

CommandLineRecord CommandLine;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// "/F=": the path after the first three characters, with its extension
// replaced by ".INI". Both "\" and "/" separate names here.
void TakeDosFileParameter(const std::string& upper) {
  std::string rest = upper.substr(3);
  std::replace(rest.begin(), rest.end(), '/', '\\');
  PathParts parts = SplitPath(rest);
  std::string name = AddBackSlash(parts.Dir) + parts.Name + ".INI";
  std::string path = ResolveDosPath(name);
  if (FileExists(path)) {
    CommandLine.DosFileName = name;
    CommandLine.DosFilePath = AbsolutePath(path);
  }
}

struct LongOption {
  std::string_view Name;  ///< With "--"; ends in "=" when it takes a value.
  void (*Take)(const std::string& value);
};

constexpr LongOption LongOptions[] = {
    {"--batch", [](const std::string&) { CommandLine.Batch = true; }},
    {"--details", [](const std::string&) { CommandLine.Details = true; }},
    {"--help", [](const std::string&) { CommandLine.Help = true; }},
    {"--version", [](const std::string&) { CommandLine.Version = true; }},
    {"--printer=",
     [](const std::string& value) {
       CommandLine.Printer = value;
       CommandLine.PrinterGiven = true;
     }},
    {"--editor=",
     [](const std::string& value) {
       CommandLine.Editor = value;
       CommandLine.EditorGiven = true;
     }},
    {"--format=", [](const std::string& value) { CommandLine.Format = value; }},
    {"--stdin-name=",
     [](const std::string& value) { CommandLine.StdinName = value; }},
};

constexpr std::string_view Formats[] = {"report", "gcc", "json", "github"};

void TakeLongOption(const std::string& arg) {
  for (const LongOption& option : LongOptions) {
    bool takesValue = option.Name.back() == '=';
    if (takesValue ? StartsWith(arg, option.Name) : arg == option.Name) {
      option.Take(takesValue ? arg.substr(option.Name.size()) : std::string());
      return;
    }
  }
  if (CommandLine.UsageError.empty()) {
    CommandLine.UsageError = "unknown option '" + arg + "'";
  }
}

}  // namespace

void ParseCommandLine(const std::vector<std::string>& args) {
  AllocScreenSlots(1);
  CursorVisible = false;
  ResetHeadingLineTable();
  FirstRun = true;

  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg == "-") {
      CommandLine.Files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (StartsWith(arg, "--")) {
      TakeLongOption(arg);
      continue;
    }
    std::string upper = UpperCase(arg);
    // The printer and editor spellings keep their value as typed: a path or
    // command line must not be upper-cased.
    if (StartsWith(upper, "/P=")) {
      CommandLine.Printer = arg.substr(3);
      CommandLine.PrinterGiven = true;
    } else if (StartsWith(upper, "/E=")) {
      CommandLine.Editor = arg.substr(3);
      CommandLine.EditorGiven = true;
    } else if (upper == "/BW") {
      SelectMonochromeScheme();
    } else if (Contains(upper, "/F=") && upper.size() > 4) {
      TakeDosFileParameter(upper);
    } else if (arg[0] == '/' && arg.find('/', 1) == std::string::npos &&
               access(arg.c_str(), F_OK) != 0) {
      // An unknown DOS-style parameter (not a path that exists): ignored.
    } else if (arg[0] == '-' && arg.size() > 1) {
      if (CommandLine.UsageError.empty()) {
        CommandLine.UsageError = "unknown option '" + arg + "'";
      }
    } else {
      CommandLine.Files.push_back(arg);
    }
  }
  if (std::find(std::begin(Formats), std::end(Formats), CommandLine.Format) ==
          std::end(Formats) &&
      CommandLine.UsageError.empty()) {
    CommandLine.UsageError = "unknown format '" + CommandLine.Format + "'";
  }
  if (std::count(CommandLine.Files.begin(), CommandLine.Files.end(), "-") > 1 &&
      CommandLine.UsageError.empty()) {
    // A second read of standard input would find it empty.
    CommandLine.UsageError = "standard input (-) can be named only once";
  }
  if (CommandLine.PrinterGiven && CommandLine.Printer.empty() &&
      CommandLine.UsageError.empty()) {
    CommandLine.UsageError = "the printer target is empty";
  }
}

int ReportUsageError(const std::string& message) {
  std::fprintf(stderr,
               "inicheck: %s\nTry 'inicheck --help' for more information.\n",
               message.c_str());
  return static_cast<int>(ExitStatus::ExitUsage);
}

const char* UsageText() {
  return "Usage: inicheck [/BW] [/F=FILE] [--printer=TARGET] "
         "[--editor=COMMAND] [FILE]\n"
         "       inicheck --batch [--details] [--printer=TARGET] "
         "[--format=FORMAT]\n"
         "                [--stdin-name=NAME] FILE...\n"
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
         "                      FILE.pdf, or a file or device path;\n"
         "                      default |lp on screen, - with --batch\n"
         "  --editor=COMMAND    /E=COMMAND: the editor for the E key\n"
         "  --format=FORMAT     report (default), gcc, json or github; the\n"
         "                      last three write the errors on standard\n"
         "                      output instead of the pages\n"
         "  --stdin-name=NAME   the name printed for standard input\n"
         "  --help              this text\n"
         "  --version           the version\n"
         "\n"
         "Exit status: 0 no critical error, 1 critical errors found, 64 usage\n"
         "error, otherwise the system's error number of an input/output "
         "failure.\n"
         "The keys of each screen, the printer targets and the formats: "
         "man inicheck\n";
}
