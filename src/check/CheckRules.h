#pragma once
#include <cstdint>
#include <span>
#include <string_view>

/// Every kind of critical error the check reports. A kind keeps its code
/// for good: a new kind takes a new code, and no code is ever reused.
enum class CheckRule : std::uint8_t {
  MissingHeading,
  FirstLineNotHeading,
  LastLineIsHeading,
  TextBeforeFirstHeading,
  HeadingOnLastLine,
  HeadingFollowsHeading,
  NoFloppyHeadings,
  TitleTooLong,
  SecondTitleLine,
  CompanyLineTooLong,
  SecondCompanyLine,
  TypeNotHOrF,
  SecondTypeLine,
  SizeHasCommas,
  SizeNotANumber,
  SecondSizeLine,
  DisplaySubNotYOrN,
  SecondDisplaySubLine,
  SecondOverwriteLine,
  InvalidNameCharacter,
  SubdirStartsWithBackslash,
  SubdirEndsWithBackslash,
  SubdirNameTooLong,
  FileLineCommaCount,
  FileLineSecondNotComma,
  FileLineBadAction,
  SourceDiskInvalid,
  DestinationDiskInvalid,
  DiskNotPositive,
  FileLineNotExe,
  PathFixedDrive,
  DestinationFixedDrive,
  BuffersInvalid,
  BuffersNotPositive,
  FilesInvalid,
  FilesNotPositive,
  ExecuteCommaCount,
  ExecuteNotExecutable,
  ExecuteFixedDrive,
  ExecuteBadVisibility,
  ExecuteMessageTooLong,
  ColorMissingEquals,
  ColorUnknownVariable,
  ColorAttributeInvalid,
  ColorAttributeOutOfRange,
  ExitFixedDrive,
  ExitPathWithoutDrive,
  ExitSubdirWithoutBackslash,
  SecondExitLine,
  BackupExtTooLong,
  SecondBackupExtLine,
  PauseLineTooLong,
  TooManyPauseLines,
  ExitMessageLineTooLong,
  TooManyExitMessageLines,
};

/// What the user is told about one kind of critical error.
struct CheckRuleRecord {
  CheckRule Rule;
  std::string_view Code;     ///< "INI" and three digits; the hundreds group.
  std::string_view Message;  ///< The message, <...> for its variable parts.
  std::string_view Meaning;  ///< What is wrong, in a sentence or two.
  std::string_view Fix;      ///< How to put it right.
};

/// Every kind, in the order of the enumeration (and so of the codes).
std::span<const CheckRuleRecord> CheckRules();

/// The record of `rule`.
const CheckRuleRecord& CheckRuleOf(CheckRule rule);
