#pragma once
#include <cstddef>
#include <string_view>

#include "util/SystemError.h"

/// Reads what has arrived on descriptor `fd`, at most `size` bytes into
/// `buffer`, waiting until something has (an interrupted wait is resumed).
/// Returns the number of bytes read, 0 at the end of the input, or -1 with
/// `failure` set ("`name`: reason").
long ReadArrived(int fd, char* buffer, std::size_t size, std::string_view name,
                 Failure& failure);
