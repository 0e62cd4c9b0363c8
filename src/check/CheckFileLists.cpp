#include "check/CheckFileLists.h"

#include <algorithm>
#include <string>

#include "check/CommaFields.h"
#include "check/DataSection.h"
#include "check/ErrorReport.h"
#include "check/SubdirName.h"
#include "ini/LineList.h"
#include "util/Numbers.h"
#include "util/Strings.h"

const FloppyHeading FloppyHeadings[4] = {
    {HeadingId::Floppy360, "360", &InstallSettingsRecord::Floppy360Files},
    {HeadingId::Floppy720, "720", &InstallSettingsRecord::Floppy720Files},
    {HeadingId::Floppy120, "120", &InstallSettingsRecord::Floppy120Files},
    {HeadingId::Floppy144, "144", &InstallSettingsRecord::Floppy144Files},
};

namespace {

/// What the third field of a data line names.
enum class ThirdField { DestinationSubdir, DestinationDisk };

/// One file-list heading: the name its messages use, its third field, and
/// for a floppy list the list it fills.
struct FileListShape {
  HeadingId Id;
  std::string_view Name;  ///< "HFILES", or the floppy tag.
  ThirdField Third;
  EntryList<FloppyFileEntry> InstallSettingsRecord::*FloppyList = nullptr;
};

/// The fields of one data line as they are read.
struct FileLine {
  char Action = 'C';
  std::int16_t SourceDisk = 0;
  std::string_view Destination;      ///< DestinationSubdir only.
  std::int16_t DestinationDisk = 0;  ///< DestinationDisk only.
  std::string_view FileName;
};

/// Reports why a disk number field was refused.
void ReportBadDisk(const ParsedInteger& number, std::string_view field,
                   const FileListShape& shape, CheckRule invalidRule) {
  if (number.ErrorPos != 0) {
    ReportRuleIn(field, invalidRule);
    return;
  }
  // Both disk fields use the source disk's wording.
  ReportRuleIn(field, CheckRule::DiskNotPositive, {shape.Name});
}

/// Reads a disk number field; reports and returns false when it is not a
/// whole number or its kept low 16 bits are not greater than 0.
bool ReadDisk(std::string_view field, const FileListShape& shape,
              CheckRule invalidRule, std::int16_t& disk) {
  const std::string_view text = Trim(field);
  const ParsedInteger number = ParseInteger(text, DigitCase::UpperCase);
  disk = Low16(number.Value);  // 0 when the field is not a number
  if (disk > 0 && number.ErrorPos == 0) [[likely]]
    return true;
  ReportBadDisk(number, text, shape, invalidRule);
  return false;
}

/// Checks one data line as if upper-cased, reporting every problem; returns
/// true and fills `fields` (views into `line`) only when nothing was
/// reported.
bool CheckFileLine(std::string_view line, const FileListShape& shape,
                   FileLine& fields) {
  const std::string_view name = shape.Name;
  bool ok = true;
  auto report = [&ok](std::string_view part, CheckRule rule,
                      std::initializer_list<RuleValue> values) {
    ReportRuleIn(part, rule, values);
    ok = false;
  };

  const char action = line.empty() ? '\0'
                                   : static_cast<char>(UpperCaseChar(
                                         static_cast<unsigned char>(line[0])));
  bool hasAction = action == 'E' || action == 'C';
  // The action and its comma go, whatever they are.
  const std::string_view rest =
      line.substr(std::min<std::size_t>(line.size(), 2));
  const CommaPlaces commas = FindCommas(rest);
  if (hasAction) {
    fields.Action = action;
    // The action is a letter, so only the second character may add one.
    std::size_t count =
        commas.Count + (line.size() >= 2 && line[1] == ',' ? 1 : 0);
    if (count != 3) {
      report(line, CheckRule::FileLineCommaCount, {name, count});
    }
    if (line.size() < 2 || line[1] != ',') {
      report(ClampedPart(line, 1, 1), CheckRule::FileLineSecondNotComma,
             {name});
      return false;
    }
  } else {
    report(ClampedPart(line, 0, 1), CheckRule::FileLineBadAction, {name});
  }

  // A field without its comma is empty, and the text after it stays for
  // the next field: an empty disk field draws its message.
  const std::string_view source =
      commas.Count >= 1 ? rest.substr(0, commas.At[0]) : std::string_view();
  if (!ReadDisk(source, shape, CheckRule::SourceDiskInvalid,
                fields.SourceDisk)) {
    return false;
  }

  const std::size_t thirdStart = commas.At[0] + 1;
  const std::string_view third =
      commas.Count >= 2 ? rest.substr(thirdStart, commas.At[1] - thirdStart)
                        : std::string_view();
  if (shape.Third == ThirdField::DestinationSubdir) {
    fields.Destination = third;
    if (!CheckSubdirName(third, LineNumber, true))
      return false;
  } else if (!ReadDisk(third, shape, CheckRule::DestinationDiskInvalid,
                       fields.DestinationDisk)) {
    return false;
  }

  fields.FileName =
      rest.substr(commas.Count >= 2 ? commas.At[1] + 1 : thirdStart);
  if (hasAction && fields.Action == 'E' &&
      !EqualsIgnoringCase(JustExtension(fields.FileName), "EXE")) {
    report(fields.FileName, CheckRule::FileLineNotExe, {name});
    return false;
  }
  return ok;
}

void StoreFileLine(const FileListShape& shape, std::string_view line,
                   const FileLine& fields) {
  const std::uint32_t index = CurrentLineIndex();
  if (shape.Third == ThirdField::DestinationSubdir) {
    // Both places lie within the line, at most MaxLineLength long.
    InstallSettings.HardDiskFiles.push_back(
        {index, fields.SourceDisk,
         static_cast<std::uint8_t>(fields.Destination.data() - line.data()),
         static_cast<std::uint8_t>(fields.FileName.data() - line.data())});
    return;
  }
  (InstallSettings.*shape.FloppyList)
      .push_back({index, fields.SourceDisk, fields.DestinationDisk});
}

void CheckFileList(const FileListShape& shape) {
  if (CurrentOnLine()) {
    std::size_t more = DataLinesAfterCurrent();
    if (shape.Third == ThirdField::DestinationSubdir)
      ReserveMore(InstallSettings.HardDiskFiles, more);
    else
      ReserveMore(InstallSettings.*shape.FloppyList, more);
  }
  CheckDataSection({shape.Id}, [&shape](std::string_view line) {
    FileLine fields;
    if (CheckFileLine(line, shape, fields))
      StoreFileLine(shape, line, fields);
  });
}

}  // namespace

void CheckHFiles() {
  CheckFileList({HeadingId::HFiles, "HFILES", ThirdField::DestinationSubdir});
}

void CheckFloppyList(const FloppyHeading& heading) {
  CheckFileList(
      {heading.Id, heading.Tag, ThirdField::DestinationDisk, heading.List});
}

void CheckFloppy360() {
  CheckFloppyList(FloppyHeadings[0]);
}
void CheckFloppy720() {
  CheckFloppyList(FloppyHeadings[1]);
}
void CheckFloppy120() {
  CheckFloppyList(FloppyHeadings[2]);
}
void CheckFloppy144() {
  CheckFloppyList(FloppyHeadings[3]);
}
