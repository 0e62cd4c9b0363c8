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
  CheckDataSection(SubsMessages, [](std::string_view line) {
    std::string name = UpperCase(line);
    if (CheckSubdirName(name, LineNumber, false))
      InstallSettings.SubdirList.push_back(std::move(name));
  });
}
