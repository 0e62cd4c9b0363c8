#include "platform/Descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "util/SystemError.h"

void ReserveStandardDescriptors() {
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
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool IsTerminal(int fd) {
  return isatty(fd) != 0;
}

int OpenForReadingError(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return errno;
  close(fd);
  return 0;
}

bool OpenForWriting(const std::string& path, int& fd, Failure& failure) {
  fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK,
            0666);
  if (fd < 0) {
    failure = SystemFailure(path, errno);
    return false;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    failure = SystemFailure(path, errno);
    close(fd);
    fd = -1;
    return false;
  }
  return true;
}

bool CloseWritten(int fd, std::string_view name, Failure& failure) {
  if (close(fd) != 0 && errno != EINTR) {
    failure = SystemFailure(name, errno);
    return false;
  }
  return true;
}
