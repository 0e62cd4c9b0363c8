#include "platform/IoFailure.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <new>

#include "platform/Descriptors.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "util/CodePage437.h"

namespace {

constexpr int FallbackStatus = 74;  // EX_IOERR of sysexits.h

// No allocation from here on: there is no memory to be had.
[[noreturn]] void OutOfMemoryExit() {
  Platform.Restore();
  AbandonReportPrinter();
  WriteErrorLine("memory: Cannot allocate memory");
  std::_Exit(ENOMEM);
}

}  // namespace

int IoFailureStatus(int errnum) {
  if (errnum >= 2 && errnum <= 125 && errnum != 64)
    return errnum;
  return FallbackStatus;
}

namespace {

// The longest message shown with glyphs; past it the text is cut.
constexpr std::size_t GlyphRoom = 8192;

// `message` with its control codes, 7Fh and the bytes outside well-formed
// UTF-8 as their code page 437 glyphs (as AppendGlyphName gives them), in
// `room`; no allocation, since a signal may be what is being told.
std::string_view RenderGlyphs(std::string_view message,
                              char (&room)[GlyphRoom]) {
  constexpr std::string_view Cut = "...";
  std::size_t used = 0;
  std::size_t i = 0;
  while (i < message.size()) {
    auto byte = static_cast<unsigned char>(message[i]);
    char32_t code = 0;
    int length = byte >= 0x80 ? ReadUtf8Char(message.substr(i), code) : 1;
    std::string_view piece = message.substr(i, 1);
    if (byte < 0x20 || byte == 0x7F || length <= 0) {
      piece = CodePage437GlyphUtf8(byte);
      length = 1;
    } else {
      piece = message.substr(i, static_cast<std::size_t>(length));
    }
    if (used + piece.size() > GlyphRoom - Cut.size()) {
      piece = Cut;
      i = message.size();
    } else {
      i += static_cast<std::size_t>(length);
    }
    piece.copy(room + used, piece.size());
    used += piece.size();
  }
  return {room, used};
}

}  // namespace

void WriteErrorLine(std::string_view message, std::string_view nextLine) {
  // A name in the message never reaches the terminal raw: its control codes
  // go out as glyphs.
  char room[GlyphRoom];
  message = RenderGlyphs(message, room);
  constexpr char Prefix[] = "inicheck: ";
  constexpr char End[] = "\n";
  // One write, so that lines of two processes never interleave.
  iovec pieces[] = {
      {const_cast<char*>(Prefix), sizeof Prefix - 1},
      {const_cast<char*>(message.data()), message.size()},
      {const_cast<char*>(End), sizeof End - 1},
      {const_cast<char*>(nextLine.data()), nextLine.size()},
      {const_cast<char*>(End), sizeof End - 1},
  };
  int count = nextLine.empty() ? 3 : 5;
  iovec* next = pieces;
  while (count > 0) {
    ssize_t n = writev(STDERR_FILENO, next, count);
    if (n < 0 && errno == EINTR)
      continue;
    // Nothing more can be done if standard error itself fails.
    if (n <= 0)
      return;
    auto left = static_cast<std::size_t>(n);
    while (count > 0 && left >= next->iov_len) {
      left -= next->iov_len;
      ++next;
      --count;
    }
    if (count > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + left;
      next->iov_len -= left;
    }
  }
}

void TellIoFailure(const Failure& failure) {
  WriteErrorLine(failure.Message);
}

[[noreturn]] void ReportIoFailure(const Failure& failure) {
  Platform.Restore();
  FinishReportPrinterAtExit();
  TellIoFailure(failure);
  std::_Exit(IoFailureStatus(failure.Errnum));
}

[[noreturn]] void EndOnClosedStandardOutput() {
  Platform.Restore();
  FinishReportPrinterAtExit();
  // main ignores SIGPIPE so that a print command that stops reading is
  // reported; here the default action is wanted.
  std::signal(SIGPIPE, SIG_DFL);
  std::raise(SIGPIPE);
  std::_Exit(128 + SIGPIPE);
}

void InstallOutOfMemoryExit() {
  std::set_new_handler(OutOfMemoryExit);
}

void WriteStandardOutput(std::string_view text) {
  Failure failure;
  if (WriteAll(STDOUT_FILENO, text, "standard output", failure))
    return;
  if (failure.Errnum == EPIPE)
    EndOnClosedStandardOutput();
  ReportIoFailure(failure);
}
