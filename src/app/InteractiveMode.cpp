#include "app/InteractiveMode.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/MessageBoxes.h"
#include "app/PageViewer.h"
#include "ini/IniFileName.h"
#include "platform/Descriptors.h"
#include "platform/IoFailure.h"
#include "platform/Paths.h"
#include "platform/PrintSpooler.h"
#include "platform/Printer.h"
#include "platform/SignalExits.h"
#include "platform/Terminal.h"
#include "screen/ColorScheme.h"
#include "util/SystemError.h"

namespace {

constexpr std::string_view SpoolerPrinter = "|lp";

int StartFailure(const std::string& message, int status) {
  WriteErrorLine(message);
  return status;
}

// The print spooler when it can print now, else the page viewer: a
// machine without a printer still shows every report.
std::string DefaultPrinter() {
  return PrintSpoolerReady() ? std::string(SpoolerPrinter)
                             : std::string(ViewerTarget);
}

bool OpenPrinter(const std::string& printer, Failure& failure) {
  SetPrinterUse(PrinterUse::Screen);
  ViewerIsPrinter = printer == ViewerTarget;
  if (ViewerIsPrinter) {
    OpenReportPrinterToProgram(printer, TakeCheckPages);
    return true;
  }
  return OpenReportPrinter(printer, failure);
}

}  // namespace

int RunInteractive() {
  std::string name = CommandLine.DosFileName;
  std::string path = CommandLine.DosFilePath;
  if (!CommandLine.Files.empty())
    name = path = CommandLine.Files[0];

  std::string printer =
      CommandLine.PrinterGiven ? CommandLine.Printer : DefaultPrinter();
  Failure failure;
  if (!OpenPrinter(printer, failure))
    return StartFailure(failure.Message, IoFailureStatus(failure.Errnum));
  bool reportsOnStdout = printer == "-";
  if (PrinterTargetIsTerminal()) {
    return ReportUsageError(
        reportsOnStdout
            ? "--printer=- would print over the screen; redirect it or name "
              "a file"
            : "--printer=" + printer +
                  " is a terminal; name a file, device or |COMMAND");
  }

  // A named file that cannot be read is reported before anything is drawn.
  // The screen program checks the file again and again, so it takes only a
  // regular file: a stream would be read once, a device might never end.
  if (!path.empty()) {
    Failure kindFailure;
    PathKind kind = StatPath(path, kindFailure);
    if (kind == PathKind::Directory) {
      return StartFailure(SystemError("INI file " + path, EISDIR),
                          IoFailureStatus(EISDIR));
    }
    if (kind == PathKind::Other) {
      return ReportUsageError("the INI file " + name +
                              " is not a regular file; the screen program "
                              "reads only files (--batch reads streams)");
    }
    if (int errnum = OpenForReadingError(path); errnum != 0) {
      return StartFailure(SystemError("INI file " + path, errnum),
                          IoFailureStatus(errnum));
    }
    std::string problem = PrinterTargetProblem(name, path);
    if (!problem.empty())
      return ReportUsageError(problem);
  }

  // NO_COLOR set and not empty asks every program for no colours.
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor != nullptr && noColor[0] != '\0')
    SelectMonochromeScheme();

  InstallSignalExits();
  // The target then keeps the document of the last finished print job.
  FinishPrinterOnSignal = AbandonReportPrinter;
  AwaitPrintCommand = AwaitPrintCommandOnScreen;
  bool useTty = reportsOnStdout || !IsTerminal(STDIN_FILENO) ||
                !IsTerminal(STDOUT_FILENO);
  if (!LoadAndStartTerminal(useTty ? TerminalDevice::ControllingTerminal
                                   : TerminalDevice::StandardStreams,
                            failure)) {
    return StartFailure(failure.Message + "; try --batch",
                        IoFailureStatus(failure.Errnum));
  }
  if (!name.empty())
    SetIniFile(name, path);
  RunMainLoop();
}
