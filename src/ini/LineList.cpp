#include "ini/LineList.h"

#include "util/Strings.h"

LineListRecord LineList;
std::int32_t LineNumber = 0;

void ClearLineList() {
  // Swapping with empty containers gives the memory back, not just the size.
  LineList.Bytes = FileBytes{};
  std::vector<LineNode>().swap(LineList.Nodes);
  LineList.Current = 0;
}

void UpperCaseCurrentLine() {
  std::string_view text = CurrentText();
  // Texts point into Bytes, which this module owns, so writing is safe.
  char* data =
      LineList.Bytes.Data.get() + (text.data() - LineList.Bytes.Data.get());
  UpperCaseInPlace(data, text.size());
}
