/*
 * Wraps the descriptor calls whose edge cases matter: closed standard streams, short or
 * interrupted writes, opens that could block, and errors reported only at close.
 */
#include "platform/Descriptors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "util/SystemError.h"

void ReserveStandardDescriptors() {
  // Each is opened against its normal direction, so reading descriptor 0 or writing 1 or 2 still
  // fails with EBADF.
  constexpr int WrongWay[] = {O_WRONLY, O_RDONLY, O_RDONLY};
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
      continue;
    // The lowest free number is taken: this one, the lower ones are open.
    int opened = open("/dev/null", WrongWay[fd]);
    if (opened >= 0 && opened != fd)
      close(opened);
  }
}

bool WriteAll(int fd, std::string_view bytes, std::string_view name,
              Failure& failure) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      failure = SystemFailure(name, errno);
      return false;
    }
    // A write may be short: 4 of 10 bytes taken leaves 6 for the next round.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool IsTerminal(int fd) {
  return isatty(fd) != 0;
}

bool IsTerminalDevice(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode))
    return false;
  int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  bool terminal = fd >= 0 && isatty(fd) != 0;
  if (fd >= 0)
    close(fd);
  return terminal;
}

int OpenForReadingError(const std::string& path) {
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return errno;
  close(fd);
  return 0;
}

bool CloseWritten(int fd, std::string_view name, Failure& failure) {
  // EINTR counts as closed: Linux has already released the number, and a retry could close another
  // file.
  if (close(fd) != 0 && errno != EINTR) {
    failure = SystemFailure(name, errno);
    return false;
  }
  return true;
}
