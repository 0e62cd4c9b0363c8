#include "check/CheckExecute.h"

#include <string>

#include "check/DataSection.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "ini/LineList.h"
#include "util/Numbers.h"
#include "util/Strings.h"

namespace {

constexpr SectionMessages ExecuteMessages = {
    "The heading [EXECUTE], was found on the last line of the file.",
    "A heading follows [EXECUTE]. This occurs in line number ", false};

constexpr std::string_view ExecutableExtensions[] = {".EXE", ".BAT", ".COM"};
constexpr std::size_t MaxShownMessage = 60;

bool IsExecutableExtension(std::string_view ext) {
  for (std::string_view allowed : ExecutableExtensions) {
    if (ext == allowed)
      return true;
  }
  return false;
}

std::string LineSuffix() {
  return FormatInteger(LineNumber) + ".";
}

// The working copy of the line under check, reused so that a line costs no
// allocation.
std::string Work;

void CheckExecuteLine(std::string_view line) {
  UpperCaseInto(Work, line);
  const std::string_view work = Work;
  std::size_t commas = CountChar(work, ',');
  if (commas != 2) {
    ReportError("Execute data lines require 2 commas. " +
                FormatInteger(static_cast<std::int64_t>(commas)) +
                " commas found. Error in line " + LineSuffix());
    return;
  }
  bool ok = true;
  auto report = [&ok](const std::string& message) {
    ReportError(message);
    ok = false;
  };

  std::string_view program = FieldBeforeComma(work);
  PathParts parts = SplitPath(program);
  if (!IsExecutableExtension(parts.Ext)) {
    // The blank before the first full stop belongs to the message.
    ReportError(
        "File specified in EXECUTE data line is not executable . Error in "
        "line " +
        LineSuffix());
    return;
  }
  if (Contains(parts.Dir, ":") && !Contains(parts.Dir, "%D")) {
    report(
        "Use \"%D\" when for drive in program to be executed. Error in line " +
        LineSuffix());
  }

  std::string_view rest = DropThroughComma(work);
  std::string_view visibility = FieldBeforeComma(rest);
  if (visibility != "N" && visibility != "V") {
    report("Second execute field must be \"N\" or \"V\". Error in line " +
           LineSuffix());
  }

  // Exactly one comma is left, so the message is all that follows it.
  std::string_view message = DropThroughComma(rest);
  if (message.size() > MaxShownMessage) {
    report("Execute message is " +
           FormatInteger(static_cast<std::int64_t>(message.size())) +
           " long. Max is 60. Error in line " + LineSuffix());
  }

  if (ok) {
    InstallSettings.ExecuteList.push_back(
        {std::string(program), visibility == "V", std::string(message)});
  }
}

}  // namespace

void CheckExecute() {
  if (CurrentOnLine())
    ReserveMore(InstallSettings.ExecuteList, DataLinesAfterCurrent());
  CheckDataSection(ExecuteMessages, CheckExecuteLine);
}
