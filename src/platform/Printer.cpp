#include "platform/Printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/IoFailure.h"
#include "platform/PdfPrinter.h"
#include "util/SystemError.h"

extern char** environ;

namespace {

struct PrinterRecord {
  std::string Name = "-";
  int Fd = STDOUT_FILENO;
  bool OwnsFd = false;
  pid_t Child = -1;
  std::string PendingCommand;  ///< A print command not started yet.
  bool QuietCommand = false;   ///< Its own output goes to /dev/null.
  bool Pdf = false;  ///< The target is a PDF file; bytes are laid out.
  void (*Take)(std::string_view bytes) = nullptr;  ///< A target inside.
  std::string Buffer;
  std::string* Capture = nullptr;
};
PrinterRecord Printer;

constexpr std::size_t FlushSize = 1 << 16;

[[noreturn]] void PrinterFailure(const Failure& failure) {
  Printer.Buffer.clear();
  ReportIoFailure(failure);
}

[[noreturn]] void PrinterFailure(int errnum) {
  PrinterFailure(SystemFailure("printer " + Printer.Name, errnum));
}

void WaitForPrintCommand();

void WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(Printer.Fd, data, size);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      int errnum = errno;
      // A print command that stopped reading because it failed says more
      // than the broken pipe does.
      if (errnum == EPIPE && Printer.Child > 0)
        WaitForPrintCommand();
      PrinterFailure(errnum);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

bool StartPrintCommand(const std::string& command, Failure& failure) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    failure = SystemFailure("printer |" + command, errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  if (Printer.QuietCommand) {
    // Its messages ("request id is ...") would land on the drawn screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                     O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                     O_WRONLY, 0);
  }
  // The user's own print command line is the job, so the shell runs it.
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  std::string commandCopy = command;
  char* argv[] = {sh, dashC, commandCopy.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    failure = SystemFailure("printer |" + command, rc);
    return false;
  }
  Printer.Fd = fds[1];
  Printer.OwnsFd = true;
  Printer.Child = pid;
  return true;
}

// Waits for the print command and ends the program when it failed.
void WaitForPrintCommand() {
  pid_t child = Printer.Child;
  Printer.Child = -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR)
      PrinterFailure(errno);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string name = Printer.Name;
    std::string why = WIFEXITED(status)
                          ? "print command exited with status " +
                                std::to_string(WEXITSTATUS(status))
                          : "print command was killed by signal " +
                                std::to_string(WTERMSIG(status));
    ReportIoFailure({EIO, "printer " + name + ": " + why});
  }
}

// The print command starts with the first bytes, so a run that prints
// nothing (Esc on the first notice) sends no empty job.
void StartPendingCommand() {
  std::string command = std::move(Printer.PendingCommand);
  Printer.PendingCommand.clear();
  Failure failure;
  if (!StartPrintCommand(command, failure))
    PrinterFailure(failure);
}

// A path ending in ".pdf", in any case, is printed as a PDF document.
bool IsPdfTarget(const std::string& target) {
  constexpr std::string_view Suffix = ".pdf";
  if (target.size() <= Suffix.size())
    return false;
  std::string_view tail =
      std::string_view(target).substr(target.size() - Suffix.size());
  return std::equal(tail.begin(), tail.end(), Suffix.begin(),
                    [](char a, char b) {
                      return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
                    });
}

}  // namespace

bool OpenReportPrinter(const std::string& target, Failure& failure) {
  CloseReportPrinter();
  bool quiet = Printer.QuietCommand;
  Printer = PrinterRecord{};
  Printer.QuietCommand = quiet;
  Printer.Name = target;
  if (target == "-")
    return true;
  if (!target.empty() && target[0] == '|') {
    if (access("/bin/sh", X_OK) != 0) {
      failure = SystemFailure("printer " + target + ": /bin/sh", errno);
      return false;
    }
    Printer.PendingCommand = target.substr(1);
    return true;
  }
  int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    failure = SystemFailure("printer " + target, errno);
    return false;
  }
  Printer.Fd = fd;
  Printer.OwnsFd = true;
  if (IsPdfTarget(target)) {
    if (!StartPdfDocument(fd, "printer " + target, failure)) {
      close(fd);
      Printer = PrinterRecord{};
      return false;
    }
    Printer.Pdf = true;
  }
  return true;
}

bool IsPdfName(std::string_view path) {
  return IsPdfTarget(std::string(path));
}

void OpenReportPrinterToProgram(const std::string& name,
                                void (*take)(std::string_view bytes)) {
  CloseReportPrinter();
  bool quiet = Printer.QuietCommand;
  Printer = PrinterRecord{};
  Printer.QuietCommand = quiet;
  Printer.Name = name;
  Printer.Take = take;
}

void CaptureReportPrinter(std::string* sink) {
  Printer.Buffer.clear();
  Printer.Capture = sink;
}

namespace {

// Where printed bytes go now: the capture, or the buffer of the target.
std::string& PrintSink() {
  return Printer.Capture != nullptr ? *Printer.Capture : Printer.Buffer;
}

void FlushWhenFull() {
  if (Printer.Capture == nullptr && Printer.Buffer.size() >= FlushSize)
    FlushReportPrinter();
}

}  // namespace

void PrintText(std::string_view text) {
  PrintSink().append(text);
  FlushWhenFull();
}

void PrintBlanks(std::size_t count) {
  PrintSink().append(count, ' ');
  FlushWhenFull();
}

void PrintLine(std::string_view text) {
  std::string& sink = PrintSink();
  sink.append(text);
  sink.append("\r\n");
  FlushWhenFull();
}

void PrintFormFeed() {
  PrintText("\f\r\n");
}

void FlushReportPrinter() {
  if (Printer.Capture != nullptr || Printer.Buffer.empty())
    return;
  if (Printer.Take != nullptr) {
    Printer.Take(Printer.Buffer);
  } else if (Printer.Pdf) {
    Failure failure;
    if (!WritePdfText(Printer.Buffer, failure))
      PrinterFailure(failure);
  } else {
    if (!Printer.PendingCommand.empty())
      StartPendingCommand();
    WriteAll(Printer.Buffer.data(), Printer.Buffer.size());
  }
  Printer.Buffer.clear();
}

void SetPrintCommandQuiet(bool quiet) {
  Printer.QuietCommand = quiet;
}

void CloseReportPrinter() {
  FlushReportPrinter();
  if (Printer.Pdf) {
    Printer.Pdf = false;
    Failure failure;
    if (!FinishPdfDocument(failure))
      PrinterFailure(failure);
  }
  if (Printer.OwnsFd) {
    int fd = Printer.Fd;
    Printer.OwnsFd = false;
    Printer.Fd = STDOUT_FILENO;
    if (close(fd) != 0 && errno != EINTR)
      PrinterFailure(errno);
  }
  Printer.PendingCommand.clear();
  if (Printer.Child > 0)
    WaitForPrintCommand();
}
