/*
 * Keeps the line index of each [SUBS] line that CheckSubdirName accepts; a refused line leaves no
 * entry.
 */
#include "check/CheckSubs.h"

#include "check/DataSection.h"
#include "check/InstallSettings.h"
#include "check/SubdirName.h"
#include "ini/LineList.h"
#include "util/Strings.h"

namespace {

constexpr SectionHeading SubsSection = {HeadingId::Subs};

}  // namespace

void CheckSubs() {
  // DataLinesAfterCurrent needs Current on a line.
  if (CurrentOnLine())
    ReserveMore(InstallSettings.SubdirList, DataLinesAfterCurrent());
  CheckDataSection(SubsSection, [](std::string_view line) {
    if (CheckSubdirName(line, LineNumber, false))
      InstallSettings.SubdirList.push_back(CurrentLineIndex());
  });
}
