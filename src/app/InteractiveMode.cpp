#include "app/InteractiveMode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/SignalExits.h"
#include "ini/IniFileName.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/Terminal.h"
#include "screen/ColorScheme.h"
#include "util/SystemError.h"

namespace {

constexpr std::string_view DefaultPrinter = "|lp";

int StartFailure(const std::string& message, int status) {
  std::fprintf(stderr, "inicheck: %s\n", message.c_str());
  return status;
}

bool ProgramOnPath(std::string_view program) {
  for (const std::string& dir : PathEntries()) {
    std::string candidate =
        (dir.empty() ? "." : dir) + "/" + std::string(program);
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return true;
  }
  return false;
}

// The controlling terminal is the terminal whose session this process is in.
bool IsControllingTerminal(int fd) {
  if (isatty(fd) == 0)
    return false;
  pid_t session = tcgetsid(fd);
  return session >= 0 && session == getsid(0);
}

}  // namespace

int RunInteractive() {
  std::string name = CommandLine.DosFileName;
  std::string path = CommandLine.DosFilePath;
  if (!CommandLine.Files.empty())
    name = path = CommandLine.Files[0];

  std::string printer;
  if (CommandLine.PrinterGiven) {
    printer = CommandLine.Printer;
  } else if (ProgramOnPath("lp")) {
    printer = DefaultPrinter;
  } else {
    return StartFailure(
        "printer " + std::string(DefaultPrinter) +
            ": lp is not on the PATH; name a printer, file or device with "
            "--printer= (/P=)",
        ENOENT);
  }
  bool reportsOnStdout = printer == "-";
  if (reportsOnStdout && IsControllingTerminal(STDOUT_FILENO))
    return ReportUsageError(
        "--printer=- would print the reports over the screen; redirect "
        "standard output (--printer=- > reports.txt) or name a file, device "
        "or |COMMAND");

  // A named file that cannot be read is reported before anything is drawn.
  if (!path.empty()) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      int errnum = errno;
      return StartFailure(SystemError("INI file " + path, errnum), errnum);
    }
    close(fd);
  }

  Failure failure;
  SetPrintCommandQuiet(true);
  if (!OpenReportPrinter(printer, failure))
    return StartFailure(failure.Message, failure.Errnum);

  // NO_COLOR set and not empty asks every program for no colours.
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor != nullptr && noColor[0] != '\0')
    SelectMonochromeScheme();
  InstallSignalExits(RestoreTerminalFromSignal, TerminalHandedOver);
  bool useTty = reportsOnStdout || isatty(STDIN_FILENO) == 0 ||
                isatty(STDOUT_FILENO) == 0;
  if (!StartTerminal(useTty ? TerminalDevice::ControllingTerminal
                            : TerminalDevice::StandardStreams,
                     failure)) {
    int status = StartFailure(
        failure.Message + " (use --batch to check without a terminal)",
        failure.Errnum);
    CloseReportPrinter();
    return status;
  }
  if (!name.empty())
    SetIniFile(name, path);
  RunMainLoop();
}
