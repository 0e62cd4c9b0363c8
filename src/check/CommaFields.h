#pragma once
#include <cstddef>
#include <string_view>

// The fields of a data line are separated by ",".

/// The position of the first "," in `work`, or its size when there is none.
inline std::size_t FindComma(std::string_view work) {
  // Fields are short: a plain loop beats a call to memchr for each.
  std::size_t at = 0;
  while (at < work.size() && work[at] != ',')
    ++at;
  return at;
}
/// The part of `work` before its first ","; empty when it holds no ",".
inline std::string_view FieldBeforeComma(std::string_view work) {
  std::size_t comma = FindComma(work);
  return comma == work.size() ? std::string_view() : work.substr(0, comma);
}
/// `work` without everything up to and including its first ","; unchanged
/// when it holds no ",".
inline std::string_view DropThroughComma(std::string_view work) {
  std::size_t comma = FindComma(work);
  return comma == work.size() ? work : work.substr(comma + 1);
}
/// Both at once: returns FieldBeforeComma(work) and sets `work` to
/// DropThroughComma(work).
inline std::string_view TakeField(std::string_view& work) {
  std::size_t comma = FindComma(work);
  if (comma == work.size())
    return {};
  std::string_view field = work.substr(0, comma);
  work.remove_prefix(comma + 1);
  return field;
}
