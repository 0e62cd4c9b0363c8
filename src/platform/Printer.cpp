/*
 * Gathers report bytes in a buffer and hands them in blocks to one current target, kept with all
 * its state in the global Printer. The print functions append to PrintSink; FlushBuffer opens the
 * target when the first bytes go out, then writes through the table row for its kind. Ending a job
 * or closing flushes first, so buffered bytes belong to the job being ended. Failures come back as
 * a Failure up to the public functions, most of which pass it to PrinterFailure, which does not
 * return. While a capture is set, bytes go to that string and flushing leaves the target alone.
 */
#include "platform/Printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/Descriptors.h"
#include "platform/IoFailure.h"
#include "platform/Paths.h"
#include "platform/PdfPrinter.h"
#include "platform/PrinterTargets.h"

namespace {

enum class TargetKind { StandardOutput, File, Pdf, Command, Program };

// The defaults describe standard output, so assigning a fresh record is how a target is forgotten.
// Whatever must survive that, such as Use, is saved and put back by hand.
struct PrinterRecord {
  std::string Name = "-";  ///< The target as the user named it.
  TargetKind Kind = TargetKind::StandardOutput;
  PrinterUse Use = PrinterUse::Batch;
  bool Open = false;  ///< The target has been opened (the job has begun).
  // Used for standard output and plain files; commands and PDFs keep descriptors in their own
  // records.
  int Fd = -1;
  bool Failed = false;       ///< A failure of the printer itself ends the run.
  CommandJobRecord Command;  ///< The job of a print command.
  PdfFileRecord PdfFile;     ///< A PDF target's file.
  /// A target inside; null takes nothing (OpenReportPrinterNowhere).
  void (*Take)(std::string_view bytes) = nullptr;
  std::string Buffer;
  // Borrowed from the caller, so the string must live until the capture is changed.
  std::string* Capture = nullptr;
};
PrinterRecord Printer;

// 65536 bytes. The size is tested after an append, so a block may be larger than this.
constexpr std::size_t FlushSize = 1 << 16;

Failure PrinterError(int errnum) {
  return SystemFailure("printer " + Printer.Name, errnum);
}

// Failed makes FinishReportPrinterAtExit abandon the target instead of closing it, and clearing
// the buffer keeps the bytes that failed from being sent again.
[[noreturn]] void PrinterFailure(const Failure& failure) {
  Printer.Failed = true;
  Printer.Buffer.clear();
  // Pages on standard output end as any filter's output does; a print
  // command that stops reading is still a failure of the printer.
  if (Printer.Kind == TargetKind::StandardOutput && failure.Errnum == EPIPE)
    EndOnClosedStandardOutput();
  ReportIoFailure(failure);
}

// ---- Standard output and plain files.

bool OpenStandardOutput(Failure&) {
  Printer.Fd = STDOUT_FILENO;
  return true;
}

bool OpenFile(Failure& failure) {
  int fd = open(Printer.Name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                0666);
  if (fd < 0) {
    failure = PrinterError(errno);
    return false;
  }
  Printer.Fd = fd;
  return true;
}

bool WriteToFd(std::string_view bytes, Failure& failure) {
  return WriteAll(Printer.Fd, bytes, "printer " + Printer.Name, failure);
}

bool NothingToEnd(Failure&) {
  return true;
}

bool CloseFile(Failure& failure) {
  // The number is forgotten before closing, so a failed close leaves no stale descriptor in the
  // record.
  int fd = Printer.Fd;
  Printer.Fd = -1;
  return CloseWritten(fd, "printer " + Printer.Name, failure);
}

// ---- Print commands and PDF files (PrintCommand.cpp, PdfFile.cpp).

bool StartPrintCommand(Failure& failure) {
  // One target can run several jobs in turn, so each starts from a fresh record with nothing left
  // of the previous child.
  Printer.Command = CommandJobRecord{};
  Printer.Command.Target = Printer.Name;
  return StartCommandJob(Printer.Command, Printer.Use, failure);
}

bool WriteToCommand(std::string_view bytes, Failure& failure) {
  return WriteCommandJob(Printer.Command, bytes, failure);
}

// The next bytes start a new job.
bool EndCommand(Failure& failure) {
  // Cleared before the wait, so a job that ends in failure is not ended a second time; the next
  // flush calls StartPrintCommand again.
  Printer.Open = false;
  return EndCommandJob(Printer.Command, failure);
}

bool OpenPdf(Failure& failure) {
  Printer.PdfFile = PdfFileRecord{};
  Printer.PdfFile.Target = Printer.Name;
  return OpenPdfFile(Printer.PdfFile, failure);
}

bool WriteToPdf(std::string_view bytes, Failure& failure) {
  return WritePdfText(bytes, failure);
}

// Only the screen waits for the user between jobs; a batch run's document
// is finished once, at its end.
bool WritePdfSoFar(Failure& failure) {
  return Printer.Use != PrinterUse::Screen ||
         WritePdfFileSoFar(Printer.PdfFile, failure);
}

bool ClosePdf(Failure& failure) {
  return ClosePdfFile(Printer.PdfFile, failure);
}

// ---- A target inside the program.

bool TakeInProgram(std::string_view bytes, Failure&) {
  if (Printer.Take != nullptr)
    Printer.Take(bytes);
  return true;
}

bool NothingToOpen(Failure&) {
  return true;
}

// The operations of one kind of target. FlushBuffer calls Open before the first Write; EndJob and
// Close are reached only while Printer.Open is set. A command has the same function for both,
// since nothing of it remains between jobs.
struct TargetOps {
  TargetKind Kind;
  bool (*Open)(Failure& failure);
  bool (*Write)(std::string_view bytes, Failure& failure);
  bool (*EndJob)(Failure& failure);
  bool (*Close)(Failure& failure);
};
constexpr TargetOps TargetTable[] = {
    {TargetKind::StandardOutput, OpenStandardOutput, WriteToFd, NothingToEnd,
     NothingToEnd},
    {TargetKind::File, OpenFile, WriteToFd, NothingToEnd, CloseFile},
    {TargetKind::Pdf, OpenPdf, WriteToPdf, WritePdfSoFar, ClosePdf},
    {TargetKind::Command, StartPrintCommand, WriteToCommand, EndCommand,
     EndCommand},
    {TargetKind::Program, NothingToOpen, TakeInProgram, NothingToEnd,
     NothingToEnd},
};

const TargetOps& Ops() {
  // The search has no end test, so every TargetKind needs a row in TargetTable.
  const TargetOps* ops = TargetTable;
  while (ops->Kind != Printer.Kind)
    ++ops;
  return *ops;
}

// An empty buffer returns before the target is opened, which is why a run that prints nothing
// creates nothing. If opening works but writing fails, Open stays set, so the target can still be
// closed or stopped.
bool FlushBuffer(Failure& failure) {
  if (Printer.Buffer.empty())
    return true;
  if (!Printer.Open) {
    if (!Ops().Open(failure))
      return false;
    Printer.Open = true;
  }
  if (!Ops().Write(Printer.Buffer, failure))
    return false;
  Printer.Buffer.clear();
  return true;
}

bool EndJob(Failure& failure) {
  if (!FlushBuffer(failure))
    return false;
  // With nothing printed since the last job there is no open job, and no empty one is started.
  return !Printer.Open || Ops().EndJob(failure);
}

bool CloseTarget(Failure& failure) {
  if (!FlushBuffer(failure))
    return false;
  if (!Printer.Open)
    return true;
  // Cleared first, so a close that fails is not tried again.
  Printer.Open = false;
  return Ops().Close(failure);
}

// A path ending in ".pdf", in any case, is printed as a PDF document.
bool IsPdfTarget(const std::string& target) {
  constexpr std::string_view Suffix = ".pdf";
  // The name needs something before the suffix: ".pdf" alone has 4 characters and is a plain file,
  // while "a.PDF" has 5 and matches.
  if (target.size() <= Suffix.size())
    return false;
  std::string_view tail =
      std::string_view(target).substr(target.size() - Suffix.size());
  return std::equal(tail.begin(), tail.end(), Suffix.begin(),
                    [](char a, char b) {
                      // Folds only A to Z, so the result does not depend on the locale.
                      return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
                    });
}

// What opening `path` for writing would meet, without creating anything.
bool CheckWritablePath(const std::string& path, Failure& failure) {
  struct stat info {};
  int errnum = 0;
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      errnum = EISDIR;
    } else if (access(path.c_str(), W_OK) != 0) {
      errnum = errno;
    }
  } else if (errno != ENOENT) {
    errnum = errno;
  } else {
    // The file would be new, so its directory must allow writing and searching: "out/r.txt" tests
    // "out", "r.txt" tests ".", and "/r.txt" tests "/".
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "."
                      : slash == 0               ? "/"
                                                 : path.substr(0, slash);
    if (access(dir.c_str(), W_OK | X_OK) != 0)
      errnum = errno;
  }
  if (errnum == 0)
    return true;
  failure = PrinterError(errnum);
  return false;
}

// The regular file the target writes, if it is one.
bool TargetFileIdentity(FileIdentity& identity) {
  bool known = false;
  if (Printer.Kind == TargetKind::StandardOutput) {
    known = IdentifyDescriptor(STDOUT_FILENO, identity);
  } else if (Printer.Kind == TargetKind::File && Printer.Open) {
    // Once open, the descriptor tells which file is written even if the path has since come to
    // name another. Before that, and for a PDF, the path is looked up. Commands and program
    // targets leave `known` false.
    known = IdentifyDescriptor(Printer.Fd, identity);
  } else if (Printer.Kind == TargetKind::File ||
             Printer.Kind == TargetKind::Pdf) {
    known = IdentifyPath(Printer.Name, identity);
  }
  return known && identity.Regular;
}

bool TargetIsFile(const FileIdentity& input) {
  FileIdentity target;
  return input.Regular && TargetFileIdentity(target) && SameFile(target, input);
}

}  // namespace

void SetPrinterUse(PrinterUse use) {
  Printer.Use = use;
}

bool OpenReportPrinter(const std::string& target, Failure& failure) {
  // Bytes still buffered belong to the previous target and go there before the record is reset.
  CloseReportPrinter();
  PrinterUse use = Printer.Use;
  Printer = PrinterRecord{};
  Printer.Use = use;
  Printer.Name = target;
  if (target == "-")
    return true;
  if (!target.empty() && target[0] == '|') {
    Printer.Kind = TargetKind::Command;
    // Only the shell is tested here; the command itself starts with the first bytes flushed.
    if (access("/bin/sh", X_OK) != 0) {
      failure = SystemFailure("printer " + target + ": /bin/sh", errno);
      return false;
    }
    return true;
  }
  Printer.Kind = IsPdfTarget(target) ? TargetKind::Pdf : TargetKind::File;
  return CheckWritablePath(target, failure);
}

void OpenReportPrinterToProgram(const std::string& name,
                                void (*take)(std::string_view bytes)) {
  CloseReportPrinter();
  PrinterUse use = Printer.Use;
  Printer = PrinterRecord{};
  Printer.Use = use;
  Printer.Name = name;
  Printer.Kind = TargetKind::Program;
  Printer.Take = take;
}

void OpenReportPrinterNowhere() {
  OpenReportPrinterToProgram("-", nullptr);
}

bool PrinterDiscards() {
  // A capture still wants the bytes, so the target does not count as discarding while one is set.
  return Printer.Kind == TargetKind::Program && Printer.Take == nullptr &&
         Printer.Capture == nullptr;
}

bool IsPdfName(std::string_view path) {
  return IsPdfTarget(std::string(path));
}

void CaptureReportPrinter(std::string* sink) {
  // Bytes not yet flushed are dropped, both when a capture starts and when it ends. Call
  // FlushReportPrinter before starting one if they must reach the target.
  Printer.Buffer.clear();
  Printer.Capture = sink;
}

bool PrinterTargetIsFile(const std::string& path) {
  FileIdentity input;
  return IdentifyPath(path, input) && TargetIsFile(input);
}

bool PrinterTargetIsDescriptor(int fd) {
  FileIdentity input;
  return IdentifyDescriptor(fd, input) && TargetIsFile(input);
}

bool PrinterTargetIsTerminal() {
  if (Printer.Kind == TargetKind::StandardOutput)
    return IsTerminal(STDOUT_FILENO);
  return Printer.Kind == TargetKind::File && IsTerminalDevice(Printer.Name);
}

namespace {

// Where printed bytes go now: the capture, or the buffer of the target.
std::string& PrintSink() {
  // Chosen anew at each call: a reference taken before the capture changes still names the old
  // string.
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
  // The size is tested only after both appends, so a line and its ending go out in the same block.
  sink.append("\r\n");
  FlushWhenFull();
}

void PrintFormFeed() {
  PrintText("\f\r\n");
}

std::string& PrintBuffer() {
  return PrintSink();
}

void PrintBufferWritten() {
  FlushWhenFull();
}

void FlushReportPrinter() {
  Failure failure;
  if (Printer.Capture == nullptr && !FlushBuffer(failure))
    PrinterFailure(failure);
}

void EndPrintJob() {
  Failure failure;
  if (Printer.Capture == nullptr && !EndJob(failure))
    PrinterFailure(failure);
}

void CloseReportPrinter() {
  Failure failure;
  if (Printer.Capture == nullptr && !CloseTarget(failure))
    PrinterFailure(failure);
  // Whatever is printed after this goes to standard output, as before any
  // target was chosen; the target itself is never opened again.
  PrinterUse use = Printer.Use;
  // A capture survives closing, whereas opening a target resets the record once more and keeps
  // only Use.
  std::string* capture = Printer.Capture;
  Printer = PrinterRecord{};
  Printer.Use = use;
  Printer.Capture = capture;
}

// An open print command is stopped first and its buffered bytes dropped, so CloseTarget finds
// nothing to send it. Other targets still get their last bytes and are closed. Failures are not
// reported here, because the program is already ending for another reason.
void FinishReportPrinterAtExit() {
  AbandonPrintJob();
  Failure failure;
  if (Printer.Failed || Printer.Capture != nullptr || !CloseTarget(failure))
    AbandonReportPrinter();
  // A second call then abandons what is left instead of closing again.
  Printer.Failed = true;
}

void AbandonPrintJob() {
  if (Printer.Kind != TargetKind::Command || !Printer.Open)
    return;
  // Left in place, these bytes would start a new command at the next flush and print the tail of a
  // report as a job of its own.
  Printer.Buffer.clear();
  StopCommandJob(Printer.Command);
  Printer.Open = false;
}

void AbandonReportPrinter() {
  // Nothing is read from Printer, whose strings a signal may have interrupted in the middle of a
  // change.
  AbandonCommandJob();
  AbandonPdfFile();
}
