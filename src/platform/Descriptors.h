#pragma once
#include <string>
#include <string_view>

#include "util/SystemError.h"

// Descriptors: the standard ones, opening, writing and closing.

/// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so no
/// file opened later takes its number (a report file on descriptor 2 would
/// collect the error messages). Each is opened the other way round (0 for
/// writing, 1 and 2 for reading), so using it still fails with EBADF, as
/// on the closed descriptor.
void ReserveStandardDescriptors();

/// Writes all of `bytes` to `fd`, again after EINTR and short writes.
/// Returns false with `failure` set ("`name`: reason") when a write failed.
bool WriteAll(int fd, std::string_view bytes, std::string_view name,
              Failure& failure);

/// True when descriptor `fd` is open on a terminal.
bool IsTerminal(int fd);
/// True when `path` names a terminal device (links followed): opened for
/// writing without becoming the controlling terminal and without waiting,
/// and closed again.
bool IsTerminalDevice(const std::string& path);

/// 0 when `path` can be opened for reading, else the system's error number.
/// The open does not block (a FIFO that nobody writes does not hang), and
/// the file is closed again at once.
int OpenForReadingError(const std::string& path);
/// Closes `fd`; false with `failure` set ("`name`: reason") when the close
/// reports an error other than EINTR (a write the system could not finish).
bool CloseWritten(int fd, std::string_view name, Failure& failure);
