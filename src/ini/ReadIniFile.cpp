#include "ini/ReadIniFile.h"

#include <cstring>

#include "ini/HeadingTable.h"
#include "ini/IniFileName.h"
#include "ini/LineList.h"
#include "platform/Files.h"
#include "platform/IoFailure.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"
#include "util/Strings.h"
#include "util/SystemError.h"

std::int32_t LinesRead = 0;

namespace {

constexpr char CtrlZ = 26;

// The first CR, LF or Ctrl-Z at or after `from`, or `end`.
const char* FindLineEnd(const char* from, const char* end) {
  for (const char* p = from; p < end; ++p) {
    char c = *p;
    if (c == '\r' || c == '\n' || c == CtrlZ)
      return p;
  }
  return end;
}

}  // namespace

void ReadIniText(std::string bytes) {
  LineList.Bytes = std::move(bytes);
  LinesRead = 0;
  const char* begin = LineList.Bytes.data();
  const char* end = begin + LineList.Bytes.size();
  const char* p = begin;
  while (p < end && *p != CtrlZ) {
    const char* lineEnd = FindLineEnd(p, end);
    std::size_t length = static_cast<std::size_t>(lineEnd - p);
    if (length > MaxLineLength)
      length = MaxLineLength;
    std::string_view text = Trim(std::string_view(p, length));
    ++LinesRead;
    if (IsHeadingText(text)) {
      HeadingId id = FindHeading(text);
      if (id != 0)
        HeadingLineTable[static_cast<std::size_t>(id)] = LinesRead;
    }
    LineList.Nodes.push_back(LineNode{text});
    if (lineEnd == end || *lineEnd == CtrlZ)
      break;
    p = lineEnd + 1;
    if (*lineEnd == '\r' && p < end && *p == '\n')
      ++p;
  }
  LineList.Current = LineList.Nodes.empty() ? 0 : LineList.Nodes.size() - 1;
}

void ReadIniFile() {
  WriteAt("Step 1: Reading " + IniFileName + " into memory.", 8, 7,
          ColorScheme.WindowAttr);
  const std::string& path = IniFilePath.empty() ? IniFileName : IniFilePath;
  std::string bytes;
  int errnum = ReadWholeFile(path, bytes);
  if (errnum != 0) {
    ReportIoFailure(SystemError("INI file " + path, errnum), errnum);
  }
  ReadIniText(std::move(bytes));
}
