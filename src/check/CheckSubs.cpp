#include "check/CheckSubs.h"

#include <string>

#include "check/DataSection.h"
#include "check/InstallSettings.h"
#include "check/SubdirName.h"
#include "ini/LineList.h"
#include "util/Strings.h"

namespace {

constexpr SectionHeading SubsSection = {HeadingId::Subs};

}  // namespace

void CheckSubs() {
  if (CurrentOnLine())
    ReserveMore(InstallSettings.SubdirList, DataLinesAfterCurrent());
  // One working copy for every line; only an accepted name is copied.
  std::string name;
  CheckDataSection(SubsSection, [&name](std::string_view line) {
    UpperCaseInto(name, line);
    if (CheckSubdirName(name, LineNumber, false))
      InstallSettings.SubdirList.emplace_back(name);
  });
}
