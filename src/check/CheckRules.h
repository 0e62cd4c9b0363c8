#pragma once
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The rule code scheme. A code is "INI", the group number (1, 2, ... with no
// leading zero) and a two-digit number within the group: INI101 to INI904
// today, in groups 1 to 9. A new group continues with the same shape, so
// group 10's codes are INI1001, INI1002, ... A selector names a whole code
// (exact match) or a group: "INI" with one or two digits is the group of
// that number, so INI1 selects INI101 to INI199 only (never INI1001) and
// INI10 selects group 10. Codes are written out in the rule table, never
// counted: a kind keeps its code for good and no code is ever reused.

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
  // The media check: the INI file against its distribution set.
  MediaFileMissing,
  MediaFileOnOtherDisk,
  MediaDiskNotInSet,
  MediaNameNotFat,
  MediaDiskUnreadable,
  MediaImagesUnreadable,
  ExecuteNotInstalled,
  FloppyClustersOver,
  FloppyRootEntriesOver,
  HardDiskSizeShort,
  Count,  ///< Not a rule: the number of rules.
};

/// What the user is told about one kind of critical error.
struct CheckRuleRecord {
  CheckRule Rule;
  std::string_view Code;  ///< "INI", the group, two digits (see above).
  /// The only text of the message: <...> for its variable parts (see
  /// FillRuleMessage).
  std::string_view Message;
  std::string_view Meaning;  ///< What is wrong, in a sentence or two.
  std::string_view Fix;      ///< How to put it right.
};

/// A small INI fragment that draws a rule and the same fragment put right,
/// shown by --explain. Lines are joined by "\n" (no final line end).
struct RuleExampleRecord {
  CheckRule Rule;
  std::string_view Drawn;  ///< Draws the rule (and nothing else).
  std::string_view Fixed;  ///< Put right: draws nothing.
  /// The media rules only: the distribution set both are checked against.
  std::string_view Set;
};

/// Every kind, in the order of the enumeration (and so of the codes).
std::span<const CheckRuleRecord> CheckRules();

/// The record of `rule`.
const CheckRuleRecord& CheckRuleOf(CheckRule rule);

/// The example of `rule`.
const RuleExampleRecord& CheckRuleExample(CheckRule rule);

/// The name of `rule`, as its enumerator is spelt ("TypeNotHOrF"): an
/// identifier for readers that show one beside the code.
std::string_view CheckRuleName(CheckRule rule);

/// One value of a message's variable part: a text or a whole number.
struct RuleValue {
  // Implicit: callers write ReportRule(rule, {length, name}).
  template <std::integral Number>
  constexpr RuleValue(Number number)
      : Value(static_cast<std::int64_t>(number)), IsText(false) {}
  constexpr RuleValue(std::string_view text) : Text(text) {}
  constexpr RuleValue(const char* text) : Text(text) {}
  RuleValue(const std::string& text) : Text(text) {}

  std::string_view Text;
  std::int64_t Value = 0;
  bool IsText = true;
};

/// Whether a full stop follows the form: two rules (INI106, INI304) end so
/// in some places and not in others; every other form is written as it is
/// printed.
enum class LineEnd : bool { NoFullStop, FullStop };

/// Replaces `out` with the message of `rule`: its form with each <n> that
/// follows "line " or "line number " replaced by `line` (the finding's line)
/// and every other <...> by the next of `values`, in order, then a full stop
/// when `end` is FullStop. REQUIRES: as many values as those other parts.
void FillRuleMessage(std::string& out, CheckRule rule,
                     std::span<const RuleValue> values, std::int32_t line,
                     LineEnd end = LineEnd::NoFullStop);

/// The record whose code is `code` exactly, or null.
const CheckRuleRecord* FindRuleCode(std::string_view code);
/// True when `code` is selected by `selector`: the same code, or a group
/// selector (see above) of the code's group.
bool CodeMatchesSelector(std::string_view code, std::string_view selector);
/// True when `selector` is a known code or the group selector of a group
/// that has rules.
bool IsKnownSelector(std::string_view selector);
/// The known codes nearest to `text` (ignoring case; by edit distance), at
/// most `most`, in table order: for telling a user what they may have meant.
std::vector<std::string_view> NearestCodes(std::string_view text,
                                           std::size_t most = 3);
