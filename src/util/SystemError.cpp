/*
 * Joins a context with the strerror text of an error number; SystemFailure also keeps the number.
 */
#include "util/SystemError.h"

#include <cstring>

std::string SystemError(std::string_view context, int errnum) {
  std::string message(context);
  message += ": ";
  message += std::strerror(errnum);
  return message;
}

Failure SystemFailure(std::string_view context, int errnum) {
  return {errnum, SystemError(context, errnum)};
}
