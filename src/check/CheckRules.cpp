/*
 * Keeps the fixed texts of the check rules and finds them by rule, by code or by group of codes.
 * Its constant tables run in the order of the CheckRule enumeration, so the value of a rule is its
 * index, and static assertions stop the build when a table falls out of step. The text of a
 * finding is made from the rule's Message, whose parts in angle brackets are replaced by values in
 * their order or by the line number. Exact matching of codes is kept apart from the search by edit
 * distance, which gives the closest codes for a text. Nothing here changes after the build, so the
 * functions may be called in any order.
 */
#include "check/CheckRules.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>

#include "util/Numbers.h"
#include "util/Strings.h"

namespace {

// Codes are written out, never counted: a kind's code stays when kinds are
// added or moved (the scheme is in the header). Each message is written here
// only; validators report by rule and values.
constexpr CheckRuleRecord RuleTable[] = {
    {CheckRule::MissingHeading, "INI101",
     "The heading <heading> is missing. It is a required heading.",
     "One of the six headings every INI file needs ([TOPLINE], [BOTLINE], "
     "[TYPE], [SIZE], [SUBS], [HFILES]) is not in the file.",
     "Add the heading with its data lines."},
    {CheckRule::FirstLineNotHeading, "INI102",
     "First line of <file> is NOT a heading.",
     "The file must start with a heading line; an empty file has none.",
     "Make the first line a heading, or move the text below one."},
    {CheckRule::LastLineIsHeading, "INI103",
     "Last line of <file> IS a heading and should NOT be.",
     "A heading on the last line has no data lines.",
     "Give the heading its data lines, or remove it."},
    {CheckRule::TextBeforeFirstHeading, "INI104",
     "Non heading occurred prior to first heading in line number <n>",
     "A line that is not a heading stands before the first heading, or "
     "after a heading the checker does not know.",
     "Remove the line, or put it under the heading it belongs to."},
    {CheckRule::HeadingOnLastLine, "INI105",
     "The heading <heading>, was found on the last line of the file.",
     "The heading is the last line, so its data line is missing.",
     "Add the heading's data lines after it."},
    {CheckRule::HeadingFollowsHeading, "INI106",
     "A heading follows <heading>. This occurs in line number <n>",
     "A heading is followed at once by another heading: its data lines "
     "are missing.",
     "Add the data lines of the first heading, or remove it."},
    {CheckRule::NoFloppyHeadings, "INI107",
     "Floppy Installation allowed. No [360/120/720/144] headings found.",
     "[TYPE] is F (floppy installation) but no floppy file list is given.",
     "Add a [360], [720], [120] or [144] file list, or make the type H."},
    {CheckRule::TitleTooLong, "INI201",
     "The title can be only 78 characters in length. The length is <n>",
     "The [TOPLINE] title is longer than the 78 characters the screen "
     "shows.",
     "Shorten the title to 78 characters."},
    {CheckRule::SecondTitleLine, "INI202",
     "There can only be ONE title line. Error in line <n>",
     "[TOPLINE] has more than one data line.",
     "Keep one title line under [TOPLINE]."},
    {CheckRule::CompanyLineTooLong, "INI203",
     "The company line can be only 78 characters in length. The length is "
     "<n>",
     "The [BOTLINE] company line is longer than 78 characters.",
     "Shorten the company line to 78 characters."},
    {CheckRule::SecondCompanyLine, "INI204",
     "There can only be ONE company line. Error in line <n>",
     "[BOTLINE] has more than one data line.",
     "Keep one company line under [BOTLINE]."},
    {CheckRule::TypeNotHOrF, "INI205",
     "The TYPE of installation MUST be H or F. Error in line <n>.",
     "The [TYPE] value is neither H (hard disk) nor F (floppy).",
     "Write H or F, upper-case, alone on the line."},
    {CheckRule::SecondTypeLine, "INI206",
     "There can only be ONE installation type line. Error in line <n>",
     "[TYPE] has more than one data line.",
     "Keep one line, H or F, under [TYPE]."},
    {CheckRule::SizeHasCommas, "INI207", "The size can not have COMMAS.",
     "The [SIZE] value has a thousands separator.",
     "Write the size as plain digits."},
    {CheckRule::SizeNotANumber, "INI208",
     "The size entered is not in the proper format.",
     "The [SIZE] value is not a whole number.",
     "Write the space the installation needs as a whole number."},
    {CheckRule::SecondSizeLine, "INI209",
     "There can only be ONE required size line. Error in line <n>",
     "[SIZE] has more than one data line.", "Keep one size line under [SIZE]."},
    {CheckRule::DisplaySubNotYOrN, "INI210", "DISPLAYSUB must be be Y or N.",
     "The [DISPLAYSUB] value is neither Y nor N.",
     "Write Y or N, upper-case, alone on the line."},
    {CheckRule::SecondDisplaySubLine, "INI211",
     "There can only be ONE display sub line. Error in line <n>",
     "[DISPLAYSUB] has more than one data line.",
     "Keep one line, Y or N, under [DISPLAYSUB]."},
    {CheckRule::SecondOverwriteLine, "INI212",
     "There can only be ONE overwrite line. Error in line <n>",
     "[OVERWRITE] has more than one data line.",
     "Keep one overwrite line under [OVERWRITE]."},
    {CheckRule::InvalidNameCharacter, "INI301",
     "Character in position <n> is not a valid character. Error in line "
     "<n>.",
     "A directory name or extension holds a character DOS does not allow "
     "in names (a blank, a full stop, a comma, an accented letter, ...).",
     "Use only A-Z, 0-9 and ! # $ % & ' ( ) - @ ^ _ { } ~ in names."},
    {CheckRule::SubdirStartsWithBackslash, "INI302",
     "The first character of a subdirectory can not be a \"\\\". Error in "
     "line <n>.",
     "A subdirectory is relative to the installation directory and so "
     "cannot start with \"\\\".",
     "Remove the leading \"\\\"."},
    {CheckRule::SubdirEndsWithBackslash, "INI303",
     "The last character of a subdirectory can not be a \"\\\". Error in "
     "line <n>",
     "A subdirectory name ends with \"\\\".", "Remove the trailing \"\\\"."},
    {CheckRule::SubdirNameTooLong, "INI304",
     "Subdirectory is <n> characters long. Max length is 8. Error in line "
     "<n>",
     "A part of a subdirectory path is longer than the 8 characters of a "
     "DOS name.",
     "Shorten each part between \"\\\" to 8 characters."},
    {CheckRule::FileLineCommaCount, "INI401",
     "<list> data lines require 3 commas. <n> commas found. Error in line "
     "<n>.",
     "A file list line needs four fields: action, source disk, destination "
     "and file name.",
     "Give the line its four fields, separated by three commas."},
    {CheckRule::FileLineSecondNotComma, "INI402",
     "Second character <list> data line is not a comma. Error in line <n>.",
     "The action letter is not followed at once by a comma.",
     "Write the action as one letter, E or C, then a comma."},
    {CheckRule::FileLineBadAction, "INI403",
     "First character of <list> data line must be an \"E\" or \"C\". Error "
     "in line <n>.",
     "A file list line starts with neither E (expand) nor C (copy).",
     "Start the line with E or C."},
    {CheckRule::SourceDiskInvalid, "INI404",
     "The Source Disk is invalid. Error in line <n>.",
     "The source disk field is not a whole number.",
     "Write the number of the disk the file is on."},
    {CheckRule::DestinationDiskInvalid, "INI405",
     "The Destination Disk is invalid. Error in line <n>.",
     "The destination disk field of a floppy list is not a whole number.",
     "Write the number of the disk the file goes to."},
    {CheckRule::DiskNotPositive, "INI406",
     "Source disk in <list> data line must be greater than 0. Error in line "
     "<n>.",
     "A disk number is 0 or negative (both disk fields use this message).",
     "Number the disks from 1."},
    {CheckRule::FileLineNotExe, "INI407",
     "File in <list> data line not an EXE. Error in line <n>.",
     "A line with action E names a file that is not an .EXE.",
     "Use action C for the file, or name the .EXE to expand."},
    {CheckRule::PathFixedDrive, "INI501",
     "Use \"%D\" when specifying a drive in the PATH. Error in line <n>.",
     "A PATH line in [AUTO] names a drive letter; the user picks the drive "
     "at installation.",
     "Write %D instead of the drive letter."},
    {CheckRule::DestinationFixedDrive, "INI502",
     "Use \"%D\" when specifying the destination drive. Error in line <n>.",
     "An [AUTO] or [CONFIG] line names a drive letter.",
     "Write %D instead of the drive letter."},
    {CheckRule::BuffersInvalid, "INI503",
     "The number in the BUFFERS = is invalid. Error in line <n>.",
     "The BUFFERS= value in [CONFIG] is not a whole number.",
     "Write BUFFERS= and a whole number."},
    {CheckRule::BuffersNotPositive, "INI504",
     "Buffers have to be greater than 0. Error in line <n>.",
     "The BUFFERS= value in [CONFIG] is 0 or negative.",
     "Write a number of buffers greater than 0."},
    {CheckRule::FilesInvalid, "INI505",
     "The number in the FILES = is invalid. Error in line <n>.",
     "The FILES= value in [CONFIG] is not a whole number.",
     "Write FILES= and a whole number."},
    {CheckRule::FilesNotPositive, "INI506",
     "Files have to be greater than 0. Error in line <n>.",
     "The FILES= value in [CONFIG] is 0 or negative.",
     "Write a number of files greater than 0."},
    {CheckRule::ExecuteCommaCount, "INI601",
     "Execute data lines require 2 commas. <n> commas found. Error in line "
     "<n>.",
     "An [EXECUTE] line needs three fields: program, N or V, and message.",
     "Give the line its three fields, separated by two commas."},
    {CheckRule::ExecuteNotExecutable, "INI602",
     "File specified in EXECUTE data line is not executable . Error in line "
     "<n>.",
     "The program of an [EXECUTE] line is not an .EXE, .BAT or .COM file.",
     "Name the program with its .EXE, .BAT or .COM extension."},
    {CheckRule::ExecuteFixedDrive, "INI603",
     "Use \"%D\" when for drive in program to be executed. Error in line "
     "<n>.",
     "The program of an [EXECUTE] line names a drive letter.",
     "Write %D instead of the drive letter."},
    {CheckRule::ExecuteBadVisibility, "INI604",
     "Second execute field must be \"N\" or \"V\". Error in line <n>.",
     "The second field of an [EXECUTE] line is neither N nor V.",
     "Write N or V as the second field."},
    {CheckRule::ExecuteMessageTooLong, "INI605",
     "Execute message is <n> long. Max is 60. Error in line <n>.",
     "The message of an [EXECUTE] line is longer than 60 characters.",
     "Shorten the message to 60 characters."},
    {CheckRule::ColorMissingEquals, "INI701",
     "Color line missing \"=\". This occurs in line number <n>.",
     "A [COLORS] line is not of the form NAME=ATTRIBUTE.",
     "Write the colour name, \"=\" and the attribute."},
    {CheckRule::ColorUnknownVariable, "INI702",
     "Can not match color variable. This occurs in line number <n>.",
     "The name before \"=\" is not one of the screen's colour names.",
     "Use one of TOPBOTTOM, BACKDROP, INSTRUCTIONS, F10, INPUTTEXT, "
     "INPUTDATA, EXTRACTTEXT, DRIVESBOX, DRIVELIGHT, CHANGEDRIVE, ERRORS, "
     "MESSAGES, EXITMSG."},
    {CheckRule::ColorAttributeInvalid, "INI703",
     "The color attribute is invalid. Error in line <n>.",
     "The attribute after \"=\" is not a number.",
     "Write the attribute as a number, decimal or hexadecimal."},
    {CheckRule::ColorAttributeOutOfRange, "INI704",
     "Color attribute is not in range (1 to 255). Error in line <n>.",
     "The attribute is 0 or greater than 255.",
     "Write an attribute from 1 to 255."},
    {CheckRule::ExitFixedDrive, "INI801",
     "Use \"%D\" when specifying a exit drive. Error in line <n>.",
     "The [EXIT] path names a drive letter.",
     "Write %D instead of the drive letter."},
    {CheckRule::ExitPathWithoutDrive, "INI802",
     "Exit path MUST include a drive, no \":\" was found. Error in line <n>.",
     "The [EXIT] path has no drive.", "Start the path with %D:."},
    {CheckRule::ExitSubdirWithoutBackslash, "INI803",
     "Exit path's subdirectory MUST start with a \"\\\". Error in line <n>.",
     "The directory after the drive of the [EXIT] path is not absolute.",
     "Write \"\\\" after the drive's \":\"."},
    {CheckRule::SecondExitLine, "INI804",
     "There can only be ONE Exit Path line. Error in line <n>",
     "[EXIT] has more than one data line.", "Keep one exit path under [EXIT]."},
    {CheckRule::BackupExtTooLong, "INI805",
     "Backup Extension can be only 3 characters in length. The length is <n>",
     "The [BACKUPEXT] extension is longer than a DOS extension.",
     "Shorten the extension to 3 characters."},
    {CheckRule::SecondBackupExtLine, "INI806",
     "There can only be ONE Backup Extension line. Error in line <n>",
     "[BACKUPEXT] has more than one data line.",
     "Keep one extension under [BACKUPEXT]."},
    {CheckRule::PauseLineTooLong, "INI901",
     "A pause line can be only 70 characters in length. The length is <n>",
     "A [PAUSE] line is longer than 70 characters.",
     "Shorten the line to 70 characters."},
    {CheckRule::TooManyPauseLines, "INI902", "You can have ONLY 5 pause lines.",
     "[PAUSE] has more than 5 lines.", "Keep at most 5 pause lines."},
    {CheckRule::ExitMessageLineTooLong, "INI903",
     "A pause line can be only 80 characters in length. The length is <n>",
     "An [EXITMESSAGE] line is longer than 80 characters (the message says "
     "\"pause line\").",
     "Shorten the line to 80 characters."},
    {CheckRule::TooManyExitMessageLines, "INI904",
     "You can have ONLY 24 exit message lines.",
     "[EXITMESSAGE] has more than 24 lines.",
     "Keep at most 24 exit message lines."},
    {CheckRule::MediaFileMissing, "INI1001",
     "<name> is not on distribution disk <n>.",
     "A file of [HFILES] or of a floppy list is on none of the disks of the "
     "set (--media=), neither the one its line names nor another.",
     "Put the file on that disk, or correct the file name on the line."},
    {CheckRule::MediaFileOnOtherDisk, "INI1002",
     "<name> is not on distribution disk <n>; it is on disk <n>.",
     "The file is on another disk of the set than the source disk its line "
     "names, so the installation asks for the wrong disk.",
     "Write the disk the file is on as the source disk, or move the file."},
    {CheckRule::MediaDiskNotInSet, "INI1003",
     "<name> is to be on distribution disk <n>, which the set does not have.",
     "The line names a source disk that the set has no folder or image for, "
     "and no other disk holds the file.",
     "Add the disk to the set, or correct the source disk on the line."},
    {CheckRule::MediaNameNotFat, "INI1004",
     "<name> is not a valid file name on a FAT disk.",
     "The file name is empty or holds a character DOS does not allow in "
     "names (a blank, a comma, a second full stop, ...), so no floppy can "
     "hold it.",
     "Name the file with A-Z, 0-9 and ! # $ % & ' ( ) - @ ^ _ { } ~, up to "
     "8 characters, a full stop and up to 3 more."},
    {CheckRule::MediaDiskUnreadable, "INI1005",
     "Distribution disk <n> (<disk>) cannot be read: <reason>",
     "A disk folder cannot be listed or a disk image is not a FAT image "
     "that mtools can read; its files are not checked.",
     "Make the folder readable, or make the image again (mformat, mcopy)."},
    {CheckRule::MediaImagesUnreadable, "INI1006",
     "The disk images cannot be read: <reason>",
     "The set is disk images, and the mtools program that reads them cannot "
     "be run; no file of the set is checked.",
     "Install mtools (mdir on the PATH), or give the set as folders."},
    {CheckRule::ExecuteNotInstalled, "INI1007",
     "<program> is run by [EXECUTE] but is not a file the installation puts "
     "in place.",
     "No copy (C) line of the installation's file lists names the program, "
     "matched by name as DOS matches it, and no extract (E) line could "
     "unpack it.",
     "Add a line for the program to the file list, or correct its name."},
    {CheckRule::FloppyClustersOver, "INI1008",
     "Destination disk <n> of [<list>] needs <total> clusters of <n> bytes; "
     "a <format> disk has room for <n>.",
     "The files for the disk, each counted in whole clusters as FAT12 "
     "counts them, do not fit the data area of the format. With an \"E\" "
     "line the archive's size is counted, so the need is at least that.",
     "Move files to another destination disk."},
    {CheckRule::FloppyRootEntriesOver, "INI1009",
     "Destination disk <n> of [<list>] holds <total> files; the root "
     "directory of a <format> disk has room for <n>.",
     "Each file takes one root directory entry, and the format has a fixed "
     "number (112 on 360K and 720K disks, 224 on 1.2MB and 1.44MB disks).",
     "Move files to another destination disk."},
    {CheckRule::HardDiskSizeShort, "INI1010",
     "[SIZE] is <n> bytes, but the [HFILES] files take <total> bytes.",
     "The required size is smaller than the files the hard-disk "
     "installation puts in place. With an \"E\" line the archive's size "
     "is counted, so the files take at least that.",
     "Raise [SIZE] to at least the files' total."},
};

// True when `table` holds one record for every rule, in the order of the
// enumeration, so a rule indexes it.
template <typename Record, std::size_t Size>
constexpr bool OneForEachRuleInOrder(const Record (&table)[Size]) {
  // Comparing each position with the rule stored there proves order and uniqueness together: a
  // rule given twice must stand at a wrong index at least once. If the first two records of
  // RuleTable changed places, the record at 0 would hold FirstLineNotHeading, whose value is 1,
  // and the result would be false.
  for (std::size_t i = 0; i < Size; ++i) {
    // The rule is cast because it is compared with an index. The enumeration must therefore number
    // its rules from 0 without gaps; an enumerator with a value of its own would fail here.
    if (static_cast<std::size_t>(table[i].Rule) != i)
      return false;
  }
  // The loop accepts a table that stops early, since the records it has are all in place. This
  // comparison catches that case, such as a rule added just before Count without a record. Count
  // must stay the last enumerator for it to work.
  return Size == static_cast<std::size_t>(CheckRule::Count);
}
// CheckRuleOf indexes the table without a search, so a misplaced record would give a finding the
// code and message of another rule. A new rule needs its record at the same place here as in the
// enumeration, whatever number its code has.
static_assert(OneForEachRuleInOrder(RuleTable),
              "one record per rule, in order");

}  // namespace

// The span views the constant table itself and copies nothing, so it stays valid for the whole
// run. Its records come in the order of the enumeration, and a rule's value can be used as an
// index into it.
std::span<const CheckRuleRecord> CheckRules() {
  return RuleTable;
}

namespace {

// Each rule's name, the enumerator's, in the order of the enumeration: the
// stable identifier SARIF readers show beside the code.
constexpr std::string_view RuleNames[] = {
    "MissingHeading",
    "FirstLineNotHeading",
    "LastLineIsHeading",
    "TextBeforeFirstHeading",
    "HeadingOnLastLine",
    "HeadingFollowsHeading",
    "NoFloppyHeadings",
    "TitleTooLong",
    "SecondTitleLine",
    "CompanyLineTooLong",
    "SecondCompanyLine",
    "TypeNotHOrF",
    "SecondTypeLine",
    "SizeHasCommas",
    "SizeNotANumber",
    "SecondSizeLine",
    "DisplaySubNotYOrN",
    "SecondDisplaySubLine",
    "SecondOverwriteLine",
    "InvalidNameCharacter",
    "SubdirStartsWithBackslash",
    "SubdirEndsWithBackslash",
    "SubdirNameTooLong",
    "FileLineCommaCount",
    "FileLineSecondNotComma",
    "FileLineBadAction",
    "SourceDiskInvalid",
    "DestinationDiskInvalid",
    "DiskNotPositive",
    "FileLineNotExe",
    "PathFixedDrive",
    "DestinationFixedDrive",
    "BuffersInvalid",
    "BuffersNotPositive",
    "FilesInvalid",
    "FilesNotPositive",
    "ExecuteCommaCount",
    "ExecuteNotExecutable",
    "ExecuteFixedDrive",
    "ExecuteBadVisibility",
    "ExecuteMessageTooLong",
    "ColorMissingEquals",
    "ColorUnknownVariable",
    "ColorAttributeInvalid",
    "ColorAttributeOutOfRange",
    "ExitFixedDrive",
    "ExitPathWithoutDrive",
    "ExitSubdirWithoutBackslash",
    "SecondExitLine",
    "BackupExtTooLong",
    "SecondBackupExtLine",
    "PauseLineTooLong",
    "TooManyPauseLines",
    "ExitMessageLineTooLong",
    "TooManyExitMessageLines",
    "MediaFileMissing",
    "MediaFileOnOtherDisk",
    "MediaDiskNotInSet",
    "MediaNameNotFat",
    "MediaDiskUnreadable",
    "MediaImagesUnreadable",
    "ExecuteNotInstalled",
    "FloppyClustersOver",
    "FloppyRootEntriesOver",
    "HardDiskSizeShort",
};
// The names are bare strings that carry no rule, so only their number can be compared here. The
// order must be kept by hand: a name added for a rule goes to the same position as the rule's
// enumerator, or the names after it shift to other rules.
static_assert(std::size(RuleNames) ==
                  static_cast<std::size_t>(CheckRule::Count),
              "every rule has its name");

}  // namespace

// The view refers to a string literal and needs no owner. Since the name is an identifier that
// readers of a report may store, changing its spelling changes that identifier even when the code
// stays the same.
std::string_view CheckRuleName(CheckRule rule) {
  // The index is not checked. The argument must be a real rule: CheckRule::Count is the number of
  // rules and would read one past the end.
  return RuleNames[static_cast<std::size_t>(rule)];
}

// Gives the record by direct indexing, which the order proved for RuleTable makes right. The
// reference is to constant data that lives as long as the program, so callers may keep it. As with
// CheckRuleName, Count is not a valid argument.
const CheckRuleRecord& CheckRuleOf(CheckRule rule) {
  return RuleTable[static_cast<std::size_t>(rule)];
}

namespace {

// A small fragment that draws each rule and the same fragment put right,
// for --explain, in the order of the enumeration. Lines are joined by "\n".
constexpr RuleExampleRecord RuleExamples[] = {
    {CheckRule::MissingHeading,
     "[TOPLINE]\nDemo 1.0 Installation\n[BOTLINE]\nDemo Software\n[TYPE]\nH\n"
     "[SUBS]\nDEMO\n[HFILES]\nC,1,DEMO,README.TXT",
     "[TOPLINE]\nDemo 1.0 Installation\n[BOTLINE]\nDemo Software\n[TYPE]\nH\n"
     "[SIZE]\n100000\n[SUBS]\nDEMO\n[HFILES]\nC,1,DEMO,README.TXT",
     ""},
    {CheckRule::FirstLineNotHeading,
     "Demo setup file\n[TOPLINE]\nDemo 1.0 Installation",
     "[TOPLINE]\nDemo 1.0 Installation", ""},
    {CheckRule::LastLineIsHeading,
     "[PAUSE]\nInsert disk 2 and press any key.\n[NOTES]",
     "[PAUSE]\nInsert disk 2 and press any key.", ""},
    {CheckRule::TextBeforeFirstHeading,
     "[PAUSE]\nInsert disk 2 and press any key.\n[NOTES]\nBuilt on 1 May.",
     "[PAUSE]\nInsert disk 2 and press any key.", ""},
    {CheckRule::HeadingOnLastLine, "[PAUSE]",
     "[PAUSE]\nInsert disk 2 and press any key.", ""},
    {CheckRule::HeadingFollowsHeading, "[PAUSE]\n[EXIT]\n%D:\\DEMO",
     "[PAUSE]\nInsert disk 2 and press any key.\n[EXIT]\n%D:\\DEMO", ""},
    {CheckRule::NoFloppyHeadings, "[TYPE]\nF",
     "[TYPE]\nF\n[360]\nC,1,1,README.TXT", ""},
    {CheckRule::TitleTooLong,
     "[TOPLINE]\nDemo Accounts 1.0 Installation for the office, the shop and "
     "the whole warehouse",
     "[TOPLINE]\nDemo Accounts 1.0 Installation", ""},
    {CheckRule::SecondTitleLine,
     "[TOPLINE]\nDemo 1.0 Installation\nFor the office",
     "[TOPLINE]\nDemo 1.0 Installation for the office", ""},
    {CheckRule::CompanyLineTooLong,
     "[BOTLINE]\nCopyright 1994 Demo Software of Harbour Street.  All rights "
     "reserved in every land.",
     "[BOTLINE]\nCopyright 1994 Demo Software.  All rights reserved.", ""},
    {CheckRule::SecondCompanyLine,
     "[BOTLINE]\nDemo Software\nAll rights reserved.",
     "[BOTLINE]\nDemo Software.  All rights reserved.", ""},
    {CheckRule::TypeNotHOrF, "[TYPE]\nh", "[TYPE]\nH", ""},
    {CheckRule::SecondTypeLine, "[TYPE]\nH\nF", "[TYPE]\nH", ""},
    {CheckRule::SizeHasCommas, "[SIZE]\n100,000", "[SIZE]\n100000", ""},
    {CheckRule::SizeNotANumber, "[SIZE]\n100K", "[SIZE]\n100000", ""},
    {CheckRule::SecondSizeLine, "[SIZE]\n100000\n200000", "[SIZE]\n200000", ""},
    {CheckRule::DisplaySubNotYOrN, "[DISPLAYSUB]\nYes", "[DISPLAYSUB]\nY", ""},
    {CheckRule::SecondDisplaySubLine, "[DISPLAYSUB]\nY\nN", "[DISPLAYSUB]\nY",
     ""},
    {CheckRule::SecondOverwriteLine, "[OVERWRITE]\n-O\n-N", "[OVERWRITE]\n-O",
     ""},
    {CheckRule::InvalidNameCharacter, "[SUBS]\nMY DATA", "[SUBS]\nMYDATA", ""},
    {CheckRule::SubdirStartsWithBackslash, "[SUBS]\n\\DEMO", "[SUBS]\nDEMO",
     ""},
    {CheckRule::SubdirEndsWithBackslash, "[SUBS]\nDEMO\\", "[SUBS]\nDEMO", ""},
    {CheckRule::SubdirNameTooLong, "[SUBS]\nDEMOFILES1", "[SUBS]\nDEMOFILE",
     ""},
    {CheckRule::FileLineCommaCount, "[HFILES]\nC,1,DEMO",
     "[HFILES]\nC,1,DEMO,README.TXT", ""},
    {CheckRule::FileLineSecondNotComma, "[HFILES]\nCC,1,DEMO,README.TXT",
     "[HFILES]\nC,1,DEMO,README.TXT", ""},
    {CheckRule::FileLineBadAction, "[HFILES]\nX,1,DEMO,README.TXT",
     "[HFILES]\nC,1,DEMO,README.TXT", ""},
    {CheckRule::SourceDiskInvalid, "[HFILES]\nC,A,DEMO,README.TXT",
     "[HFILES]\nC,1,DEMO,README.TXT", ""},
    {CheckRule::DestinationDiskInvalid, "[TYPE]\nF\n[360]\nC,1,A,README.TXT",
     "[TYPE]\nF\n[360]\nC,1,1,README.TXT", ""},
    {CheckRule::DiskNotPositive, "[HFILES]\nC,0,DEMO,README.TXT",
     "[HFILES]\nC,1,DEMO,README.TXT", ""},
    {CheckRule::FileLineNotExe, "[HFILES]\nE,1,DEMO,README.TXT",
     "[HFILES]\nC,1,DEMO,README.TXT", ""},
    {CheckRule::PathFixedDrive, "[AUTO]\nPATH=C:\\DEMO;%PATH%",
     "[AUTO]\nPATH=%D:\\DEMO;%PATH%", ""},
    {CheckRule::DestinationFixedDrive, "[AUTO]\nSET DEMO=C:\\DEMO",
     "[AUTO]\nSET DEMO=%D:\\DEMO", ""},
    {CheckRule::BuffersInvalid, "[CONFIG]\nBUFFERS=many",
     "[CONFIG]\nBUFFERS=20", ""},
    {CheckRule::BuffersNotPositive, "[CONFIG]\nBUFFERS=0",
     "[CONFIG]\nBUFFERS=20", ""},
    {CheckRule::FilesInvalid, "[CONFIG]\nFILES=many", "[CONFIG]\nFILES=30", ""},
    {CheckRule::FilesNotPositive, "[CONFIG]\nFILES=0", "[CONFIG]\nFILES=30",
     ""},
    {CheckRule::ExecuteCommaCount, "[EXECUTE]\n%D:\\DEMO\\SETUP.EXE,V",
     "[EXECUTE]\n%D:\\DEMO\\SETUP.EXE,V,Setting up", ""},
    {CheckRule::ExecuteNotExecutable,
     "[EXECUTE]\n%D:\\DEMO\\README.TXT,V,Setting up",
     "[EXECUTE]\n%D:\\DEMO\\SETUP.EXE,V,Setting up", ""},
    {CheckRule::ExecuteFixedDrive,
     "[EXECUTE]\nC:\\DEMO\\SETUP.EXE,V,Setting up",
     "[EXECUTE]\n%D:\\DEMO\\SETUP.EXE,V,Setting up", ""},
    {CheckRule::ExecuteBadVisibility,
     "[EXECUTE]\n%D:\\DEMO\\SETUP.EXE,X,Setting up",
     "[EXECUTE]\n%D:\\DEMO\\SETUP.EXE,V,Setting up", ""},
    {CheckRule::ExecuteMessageTooLong,
     "[EXECUTE]\n%D:\\DEMO\\SETUP.EXE,V,Setting up the sample database and "
     "the reports and the help files",
     "[EXECUTE]\n%D:\\DEMO\\SETUP.EXE,V,Setting up the sample database", ""},
    {CheckRule::ColorMissingEquals, "[COLORS]\nTOPBOTTOM 31",
     "[COLORS]\nTOPBOTTOM=31", ""},
    {CheckRule::ColorUnknownVariable, "[COLORS]\nTOPLINE=31",
     "[COLORS]\nTOPBOTTOM=31", ""},
    {CheckRule::ColorAttributeInvalid, "[COLORS]\nTOPBOTTOM=blue",
     "[COLORS]\nTOPBOTTOM=31", ""},
    {CheckRule::ColorAttributeOutOfRange, "[COLORS]\nTOPBOTTOM=300",
     "[COLORS]\nTOPBOTTOM=31", ""},
    {CheckRule::ExitFixedDrive, "[EXIT]\nC:\\DEMO", "[EXIT]\n%D:\\DEMO", ""},
    {CheckRule::ExitPathWithoutDrive, "[EXIT]\n\\DEMO", "[EXIT]\n%D:\\DEMO",
     ""},
    {CheckRule::ExitSubdirWithoutBackslash, "[EXIT]\n%D:DEMO",
     "[EXIT]\n%D:\\DEMO", ""},
    {CheckRule::SecondExitLine, "[EXIT]\n%D:\\DEMO\n%D:\\", "[EXIT]\n%D:\\DEMO",
     ""},
    {CheckRule::BackupExtTooLong, "[BACKUPEXT]\nBACK", "[BACKUPEXT]\nBAK", ""},
    {CheckRule::SecondBackupExtLine, "[BACKUPEXT]\nBAK\nOLD",
     "[BACKUPEXT]\nBAK", ""},
    {CheckRule::PauseLineTooLong,
     "[PAUSE]\nInsert the next disk in drive A: and then press any key when "
     "you are ready to go on.",
     "[PAUSE]\nInsert the next disk and press any key.", ""},
    {CheckRule::TooManyPauseLines,
     "[PAUSE]\nDisk 2 holds the\nprogram, the help,\nthe samples, the\n"
     "reports and the\nmanual.  Insert it\nand press any key.",
     "[PAUSE]\nDisk 2 holds the program,\nthe help, the samples,\n"
     "the reports and the manual.\nInsert it and press any key.",
     ""},
    {CheckRule::ExitMessageLineTooLong,
     "[EXITMESSAGE]\nDemo Accounts is installed.  Type DEMO and press Enter to "
     "start it, or HELP to read more.",
     "[EXITMESSAGE]\nDemo Accounts is installed.\nType DEMO to start it.", ""},
    {CheckRule::TooManyExitMessageLines,
     "[EXITMESSAGE]\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n"
     "17\n18\n19\n20\n21\n22\n23\n24\n25",
     "[EXITMESSAGE]\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n"
     "17\n18\n19\n20\n21\n22\n23\n24",
     ""},
    {CheckRule::MediaFileMissing, "[HFILES]\nC,1,DEMO,READ.ME",
     "[HFILES]\nC,1,DEMO,README.TXT", "disk 1 holds README.TXT"},
    {CheckRule::MediaFileOnOtherDisk, "[HFILES]\nC,1,DEMO,HELP.TXT",
     "[HFILES]\nC,2,DEMO,HELP.TXT",
     "disk 1 holds README.TXT, disk 2 holds HELP.TXT"},
    {CheckRule::MediaDiskNotInSet, "[HFILES]\nC,2,DEMO,HELP.TXT",
     "[HFILES]\nC,1,DEMO,README.TXT", "disk 1 alone, holding README.TXT"},
    {CheckRule::MediaNameNotFat, "[HFILES]\nC,1,DEMO,READ ME.TXT",
     "[HFILES]\nC,1,DEMO,README.TXT", "disk 1 holds README.TXT"},
    {CheckRule::MediaDiskUnreadable, "[HFILES]\nC,1,DEMO,README.TXT",
     "[HFILES]\nC,1,DEMO,README.TXT",
     "disk 1 is DISK1.IMG, which is not a FAT image (the fix: make it again "
     "with mformat and mcopy)"},
    {CheckRule::MediaImagesUnreadable, "[HFILES]\nC,1,DEMO,README.TXT",
     "[HFILES]\nC,1,DEMO,README.TXT",
     "disk images, with no mdir on the PATH (the fix: install mtools)"},
    {CheckRule::ExecuteNotInstalled,
     "[HFILES]\nC,1,DEMO,README.TXT\n[EXECUTE]\n%D:\\DEMO\\SETUP.EXE,V,"
     "Setting up",
     "[HFILES]\nC,1,DEMO,README.TXT\nC,1,DEMO,SETUP.EXE\n[EXECUTE]\n"
     "%D:\\DEMO\\SETUP.EXE,V,Setting up",
     "disk 1 holds README.TXT and SETUP.EXE"},
    {CheckRule::FloppyClustersOver,
     "[TYPE]\nF\n[360]\nC,1,1,PART1.DAT\nC,1,1,PART2.DAT",
     "[TYPE]\nF\n[360]\nC,1,1,PART1.DAT\nC,1,2,PART2.DAT",
     "disk 1 holds PART1.DAT and PART2.DAT, 200000 bytes each"},
    {CheckRule::FloppyRootEntriesOver,
     "[TYPE]\nF\n[360]\nC,1,1,FILE1.TXT\n(... FILE2.TXT to FILE112.TXT ...)\n"
     "C,1,1,FILE113.TXT",
     "[TYPE]\nF\n[360]\nC,1,1,FILE1.TXT\n(... FILE2.TXT to FILE112.TXT ...)\n"
     "C,1,2,FILE113.TXT",
     "disk 1 holds FILE1.TXT to FILE113.TXT"},
    {CheckRule::HardDiskSizeShort,
     "[SIZE]\n1000\n[HFILES]\nC,1,DEMO,README.TXT",
     "[SIZE]\n5000\n[HFILES]\nC,1,DEMO,README.TXT",
     "disk 1 holds README.TXT, 5000 bytes"},
};
// Each example needs a text that draws the rule and one put right. The two may be equal: for
// INI1005 and INI1006 the trouble lies in the disks or the tools and not in the file, so the
// remedy stands in the last text. That last text is not tested, since it is empty for rules that
// do not look at the disks.
static_assert(std::ranges::all_of(RuleExamples,
                                  [](const RuleExampleRecord& e) {
                                    // Both fields are tested because a record with an initializer
                                    // left out would still compile, with the missing text empty.
                                    return !e.Drawn.empty() && !e.Fixed.empty();
                                  }),
              "every example has both forms");

// The same test as for RuleTable works here because it needs nothing of a record but its Rule
// member. CheckRuleExample relies on it to index the examples.
static_assert(OneForEachRuleInOrder(RuleExamples),
              "one example per rule, in order");

}  // namespace

// The rule must be below Count, as for CheckRuleOf. The result refers to constant data, and its
// texts hold real line breaks, so a caller that prints them with an indent has to split them into
// lines.
const RuleExampleRecord& CheckRuleExample(CheckRule rule) {
  return RuleExamples[static_cast<std::size_t>(rule)];
}

namespace {

// The finding's own line, not a value: the <n> after one of these.
constexpr std::string_view LineWords[] = {"line ", "line number "};

// Decides by the words before a part, not by its name, because <n> stands both for the line and
// for counts, lengths and disks. In "The length is <n>" it is a value; in "Error in line <n>" it
// is the line. A new message must therefore end the text before its line number with one of
// LineWords, and must not do so before another value.
bool NamesTheLine(std::string_view before) {
  // The comparison is exact, including case and the final blank. "line number " needs its own
  // entry because a text with that ending does not end with "line ".
  return std::ranges::any_of(
      LineWords, [before](std::string_view w) { return before.ends_with(w); });
}

// IsText says which member of the value counts, and the other one is ignored. Text goes in as it
// is, without quotes or escapes.
void AppendValue(std::string& out, const RuleValue& value) {
  if (value.IsText)
    out += value.Text;
  else
    out += FormatInteger(value.Value);
}

}  // namespace

void FillRuleMessage(std::string& out, CheckRule rule,
                     std::span<const RuleValue> values, std::int32_t line,
                     LineEnd end) {
  std::string_view form = CheckRuleOf(rule).Message;
  // Emptying the string first lets a caller use one string for many messages without the texts
  // running together.
  out.clear();
  // Counts the parts that took a value. Parts that name the line do not move it, so a line number
  // in the middle of a message does not shift the values after it.
  std::size_t next = 0;
  // The search runs over what is left of the rule's own text, and values go straight to `out`. A
  // file name or a reason that contains "<" is therefore copied and not taken for another part.
  // `open` counts from the start of the shortened text, so it must be found anew after each
  // removal.
  for (std::size_t open = form.find('<'); open != std::string_view::npos;
       open = form.find('<')) {
    // The words before the part are copied before it is known what fills it, since they are needed
    // in either case.
    out += form.substr(0, open);
    // Looks only at the text since the previous part. In INI304, "Subdirectory is " comes before
    // the first <n>, which takes the length, and the text before the second ends with "Error in
    // line ", so that one takes the line.
    if (NamesTheLine(form.substr(0, open))) {
      out += FormatInteger(line);
    } else {
      // A validator that passes too few values stops here in a build with assertions. With NDEBUG
      // the test below leaves the part empty instead of reading past the end of the values.
      assert(next < values.size() && "a value for every part");
      if (next < values.size())
        AppendValue(out, values[next]);
      // Counted even when no value was there, so that the comparison after the loop sees the
      // shortage too.
      ++next;
    }
    // Drops everything up to and including the closing bracket. Each "<" in a Message must have
    // its ">": without one, find gives npos, adding 1 wraps it to 0, nothing is removed, and the
    // loop would meet the same "<" again.
    form.remove_prefix(form.find('>', open) + 1);
  }
  // Catches a validator that passes more values than the message has parts, for example one that
  // also puts the line among the values.
  assert(next == values.size() && "no value left over");
  // What is left is the text after the last part, or the whole message when it has no parts, as
  // for INI207.
  out += form;
  // The stop is added without a look at how the message ends. The table has both kinds: INI202
  // ends with its line number and INI205 has a full stop of its own. The caller's choice of `end`
  // decides.
  if (end == LineEnd::FullStop)
    out += '.';
}

namespace {

// The comparison with this prefix is exact, so a selector in lower case has no group and matches
// no code.
constexpr std::string_view CodePrefix = "INI";
// The digits within a group that follow the group's number.
constexpr std::size_t NumberDigits = 2;
// This must not exceed NumberDigits. With both at 2, one or two digits are a group and three or
// four a full code, so the length alone tells them apart. If it were 3, "INI101" could mean rule
// 01 of group 1 or the whole group 101.
constexpr std::size_t MaxGroupDigits = 2;

// Takes the digits 0 to 9 alone, so a sign, a blank or a letter fails. An empty text is refused as
// well, because all_of would accept it and GroupDigits goes on to read the first digit.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The group number's digits of a code or group selector, or empty when
// `text` has neither shape; `isGroup` tells which it is.
std::string_view GroupDigits(std::string_view text, bool& isGroup) {
  // On this return and the next one `isGroup` is left as the caller set it, so it has meaning only
  // when the result is not empty. The result is a view into `text` and lasts no longer than the
  // characters behind it.
  if (!text.starts_with(CodePrefix))
    return {};
  std::string_view digits = text.substr(CodePrefix.size());
  // AllDigits must come first, since front() needs at least one character. A leading zero is
  // refused so that a group has one spelling: "INI1" is a group and "INI01" is not. Five digits or
  // more fit no code, as a group has at most two and the number within it two.
  if (!AllDigits(digits) || digits.front() == '0' ||
      digits.size() > MaxGroupDigits + NumberDigits)
    return {};
  // "INI10" has two digits and is the group 10, while "INI1001" has four and is a code.
  isGroup = digits.size() <= MaxGroupDigits;
  // Cutting the last two digits leaves the group: "101" gives "1" and "1001" gives "10". The
  // subtraction cannot wrap, because a text that is not a group has at least three digits here.
  return isGroup ? digits : digits.substr(0, digits.size() - NumberDigits);
}

// The edits that turn `a`, read as upper-cased, into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the Levenshtein table is enough, as each row depends only on the one before. Entry
  // j is the distance from the part of `a` read so far to the first j characters of `b`. The extra
  // entry stands for the empty start of `b`.
  std::vector<std::size_t> row(b.size() + 1);
  // Before anything of `a` is read, reaching j characters of `b` takes j insertions.
  for (std::size_t j = 0; j < row.size(); ++j)
    row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Saved before the next line overwrites it: the first column of the previous row is the
    // diagonal neighbour of the first cell to be computed.
    std::size_t diagonal = row[0];
    // Turning i characters into the empty text takes i deletions.
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Read before the entry is replaced, because it is needed twice: as the cell above this one,
      // and as the diagonal of the next.
      const std::size_t above = row[j];
      // Only `a` is put in upper case, so `b` must already be, as the codes in RuleTable are. The
      // casts keep bytes above 127 from being negative where char is signed.
      const bool same = UpperCaseChar(static_cast<unsigned char>(a[i - 1])) ==
                        static_cast<unsigned char>(b[j - 1]);
      const std::size_t change = same ? 0 : 1;
      // The cheapest of three ways: drop the character of `a`, insert the one of `b`, or go on
      // from the diagonal, which is free when the two agree. From "ini11" to "INI101" the result
      // is 1, for the inserted 0.
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + change});
      diagonal = above;
    }
  }
  // The last entry covers the whole of both texts. With an empty `a` the loop does not run and
  // this is the length of `b`; with an empty `b` it is the length of `a`.
  return row[b.size()];
}

}  // namespace

// Finds the record by its full code, exact in case. A group such as "INI4" or an unknown code
// gives nullptr, which the caller must test for.
const CheckRuleRecord* FindRuleCode(std::string_view code) {
  // The loop variable has to be a reference, because its address is returned. A copy would be gone
  // when the function ends, while the record in the table stays for the whole run.
  for (const CheckRuleRecord& rule : RuleTable) {
    if (rule.Code == code)
      return &rule;
  }
  return nullptr;
}

// A selector is a full code or a group. "INI4" takes in INI401 to INI407, and "INI1" takes in
// INI101 to INI107 but not INI1001, whose group is 10. The parameters are not interchangeable: the
// first must be the code of a rule, as a group in its place matches nothing but itself.
bool CodeMatchesSelector(std::string_view code, std::string_view selector) {
  // Settles full codes, so that what follows has only groups to deal with.
  if (code == selector)
    return true;
  // The starting values are those that make the match fail, since GroupDigits does not set them
  // for a text it refuses.
  bool codeIsGroup = true;
  bool selectorIsGroup = false;
  const std::string_view group = GroupDigits(code, codeIsGroup);
  const std::string_view wanted = GroupDigits(selector, selectorIsGroup);
  // The groups are compared as whole strings, which keeps "1" from matching "10". Testing that the
  // selector is a group keeps one full code from matching another of the same group: INI101 and
  // INI102 both give "1". The test for an empty group stops two texts of neither shape from
  // agreeing.
  return !group.empty() && !codeIsGroup && selectorIsGroup && wanted == group;
}

// Tells whether a selector would pick at least one rule, not just whether its form is right.
// "INI10" is known because of INI1001 and the codes after it; "INI11" has the form of a group, but
// no code belongs to it.
bool IsKnownSelector(std::string_view selector) {
  return std::ranges::any_of(RuleTable, [selector](const CheckRuleRecord& r) {
    return CodeMatchesSelector(r.Code, selector);
  });
}

// Gives the codes at the smallest distance from `text`, in table order and at most `most` of them.
// For "INI109" and 3 it gives INI101, INI102 and INI103, each one edit away, and leaves out others
// as close, such as INI209. There is no limit on the distance, so a text unlike any code still
// gets an answer; the list is empty only when `most` is 0.
std::vector<std::string_view> NearestCodes(std::string_view text,
                                           std::size_t most) {
  // The largest value of the type, so that the first code is taken whatever its distance.
  std::size_t best = static_cast<std::size_t>(-1);
  std::vector<std::string_view> nearest;
  for (const CheckRuleRecord& rule : RuleTable) {
    const std::size_t distance = EditDistance(text, rule.Code);
    // A closer code makes the ones gathered so far worthless, even when the list is full. For
    // "ini202", INI101 at distance 2 gives way to INI102 at 1, and later INI202 at 0 replaces that
    // and stands alone.
    if (distance < best) {
      best = distance;
      nearest.clear();
    }
    // This is a separate test and not an else branch, because the code that has just set a new
    // best must be added too. Codes that tie after the list is full are passed over.
    if (distance == best && nearest.size() < most)
      nearest.push_back(rule.Code);
  }
  return nearest;
}
