#include "check/CheckSubs.h"

#include <string>

#include "check/DataSection.h"
#include "check/InstallSettings.h"
#include "check/SubdirName.h"
#include "ini/LineList.h"
#include "util/Strings.h"

namespace {

constexpr SectionMessages SubsMessages = {
    "The heading [SUBS], was found on the last line of the file.",
    "A heading follows [SUBS]. This occurs in line number ", false};

}  // namespace

void CheckSubs() {
  if (CurrentOnLine())
    ReserveMore(InstallSettings.SubdirList, DataLinesAfterCurrent());
  // One working copy for every line; only an accepted name is copied.
  std::string name;
  CheckDataSection(SubsMessages, [&name](std::string_view line) {
    UpperCaseInto(name, line);
    if (CheckSubdirName(name, LineNumber, false))
      InstallSettings.SubdirList.emplace_back(name);
  });
}
