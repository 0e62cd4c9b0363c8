/*
 * Repeats a read until it yields a count, possibly short, or a real error.
 */
#include "platform/StreamInput.h"

#include <unistd.h>

#include <cerrno>

long ReadArrived(int fd, char* buffer, std::size_t size, std::string_view name,
                 Failure& failure) {
  for (;;) {
    ssize_t got = read(fd, buffer, size);
    if (got >= 0)
      return static_cast<long>(got);
    // EAGAIN from a non-blocking descriptor is a failure too.
    if (errno != EINTR) {
      failure = SystemFailure(name, errno);
      return -1;
    }
  }
}
