/*
 * Runs the check on short INI texts and compares the columns logged with a finding against spans
 * counted by hand. The first test looks up one expected finding per text by rule and line, and
 * ignores whatever else that text draws. The second covers findings that have nothing to point at,
 * whose span must equal a default ColumnSpan. Both read ErrorLog, which holds the findings of the
 * latest RunCheck, so each text is examined before the next is run.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "check/CheckRules.h"
#include "check/ErrorReport.h"

// Where each finding is on its line: 1-based byte columns in the line as it
// stands in the file, leading blanks and tabs counted, the end one past the
// last byte.
TEST(Columns, EachFindingPointsAtWhatItIsAbout) {
  struct Case {
    // Names the case in the failure output.
    const char* What;
    std::string Ini;
    // Rule and Line together pick the finding, since one text can draw several.
    CheckRule Rule;
    std::int32_t Line;
    // The end is exclusive: {3, 7} covers bytes 3 to 6, the word "junk" after two blanks. An empty
    // field has equal ends, as {5, 5} between the two commas of "C,1,,A".
    ColumnSpan Want;
  };
  // Two characters over the limit of 78. Behind two blanks the title fills columns 3 to 82, so the
  // excess is columns 81 and 82 and the span {81, 83}.
  const std::string title(80, 'T');
  // A tab counts as one column like any other byte, so "[SUBS]" after a tab is {2, 8}. For the
  // execute message, "A.EXE,V," takes 8 columns and the 60 allowed characters end at 68, which
  // puts the two extra ones at {69, 71}.
  const Case cases[] = {
      // Whole lines: their text, without the blanks around it.
      {"text before the first heading",
       "  junk \r\n[TOPLINE]\r\nA\r\n",
       CheckRule::FirstLineNotHeading,
       1,
       {3, 7}},
      {"a heading on the last line",
       "[TOPLINE]\r\nA\r\n\t[SUBS]\r\n",
       CheckRule::HeadingOnLastLine,
       3,
       {2, 8}},
      {"a heading after a heading",
       "[TOPLINE]\r\n \t [SIZE]\r\n1\r\n",
       CheckRule::HeadingFollowsHeading,
       2,
       {4, 10}},
      {"a second value line",
       "[TYPE]\r\nH\r\n   F\r\n[X]\r\n",
       CheckRule::SecondTypeLine,
       3,
       {4, 5}},
      {"a pause line too many",
       "[PAUSE]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n  six\r\n[X]\r\n",
       CheckRule::TooManyPauseLines,
       7,
       {3, 6}},
      // Values.
      {"a type in lower case",
       "[TYPE]\r\n\th\r\n",
       CheckRule::TypeNotHOrF,
       2,
       {2, 3}},
      {"a size that is not a number",
       "[SIZE]\r\n 12x\r\n",
       CheckRule::SizeNotANumber,
       2,
       {2, 5}},
      {"a colour attribute",
       "[COLORS]\r\nERRORS = 300 \r\n",
       CheckRule::ColorAttributeOutOfRange,
       2,
       {10, 13}},
      {"a colour name",
       "[COLORS]\r\n  FOO=1\r\n",
       CheckRule::ColorUnknownVariable,
       2,
       {3, 6}},
      {"a BUFFERS= value",
       "[CONFIG]\r\nBUFFERS= 0\r\n",
       CheckRule::BuffersNotPositive,
       2,
       {10, 11}},
      // The part past a length limit.
      {"a title too long",
       "[TOPLINE]\r\n  " + title + "\r\n",
       CheckRule::TitleTooLong,
       2,
       {81, 83}},
      {"an execute message too long",
       "[EXECUTE]\r\nA.EXE,V," + std::string(62, 'M') + "\r\n",
       CheckRule::ExecuteMessageTooLong,
       2,
       {69, 71}},
      // One character.
      {"a comma in the size",
       "[SIZE]\r\n1,000\r\n",
       CheckRule::SizeHasCommas,
       2,
       {2, 3}},
      {"a bad character in a name",
       "[SUBS]\r\n A B\r\n",
       CheckRule::InvalidNameCharacter,
       2,
       {3, 4}},
      {"a leading backslash",
       "[SUBS]\r\n\\APP\r\n",
       CheckRule::SubdirStartsWithBackslash,
       2,
       {1, 2}},
      {"a trailing backslash",
       "[SUBS]\r\nAPP\\\r\n",
       CheckRule::SubdirEndsWithBackslash,
       2,
       {4, 5}},
      {"a bad action",
       "[HFILES]\r\n  X,1,APP,A.EXE\r\n",
       CheckRule::FileLineBadAction,
       2,
       {3, 4}},
      {"no comma after the action",
       "[HFILES]\r\nEX,1,APP,A.EXE\r\n",
       CheckRule::FileLineSecondNotComma,
       2,
       {2, 3}},
      {"an exit directory without backslash",
       "[EXIT]\r\n%D:X\r\n",
       CheckRule::ExitSubdirWithoutBackslash,
       2,
       {4, 5}},
      // A drive: the letter and its colon.
      {"a drive in PATH",
       "[AUTO]\r\nPATH=C:\\DOS\r\n",
       CheckRule::PathFixedDrive,
       2,
       {6, 8}},
      {"a drive in a line",
       "[CONFIG]\r\n DEVICE=D:\\X.SYS\r\n",
       CheckRule::DestinationFixedDrive,
       2,
       {9, 11}},
      {"a drive in a program",
       "[EXECUTE]\r\nC:\\A.EXE,V,M\r\n",
       CheckRule::ExecuteFixedDrive,
       2,
       {1, 3}},
      {"a colon alone",
       "[EXIT]\r\n:\\X\r\n",
       CheckRule::ExitFixedDrive,
       2,
       {1, 2}},
      // Fields of a file list.
      {"a source disk",
       "[HFILES]\r\nC, 0 ,APP,A\r\n",
       CheckRule::DiskNotPositive,
       2,
       {4, 5}},
      {"an empty destination disk",
       "[360]\r\nC,1,,A\r\n",
       CheckRule::DestinationDiskInvalid,
       2,
       {5, 5}},
      {"a name that is not an EXE",
       "[HFILES]\r\nE,1,APP,A.TXT\r\n",
       CheckRule::FileLineNotExe,
       2,
       {9, 14}},
      {"a long name in a path",
       "[SUBS]\r\nA\\LONGNAME9\\B\r\n",
       CheckRule::SubdirNameTooLong,
       2,
       {3, 12}},
      // Lines cut to their first 255 characters keep their columns.
      {"a long line",
       "[SIZE]\r\n  1," + std::string(300, '0') + "\r\n",
       CheckRule::SizeHasCommas,
       2,
       {4, 5}},
      // Line ends of every kind.
      {"after a CR alone",
       "[TYPE]\rH\r  X\n[X]\n",
       CheckRule::SecondTypeLine,
       3,
       {3, 4}},
  };
  for (const Case& c : cases) {
    RunCheck(c.Ini);
    bool found = false;
    for (const ReportedError& error : ErrorLog) {
      if (error.Rule != c.Rule || error.Line != c.Line)
        continue;
      found = true;
      EXPECT_EQ(c.Want.Column, error.Columns.Column) << c.What;
      EXPECT_EQ(c.Want.EndColumn, error.Columns.EndColumn) << c.What;
      // Only the first finding with this rule and line is compared; a later one with the same pair
      // would go unnoticed.
      break;
    }
    // Without the flag a case whose finding is never reported would pass, as no column would be
    // compared.
    EXPECT_TRUE(found) << c.What << ": no " << CheckRuleOf(c.Rule).Code
                       << " on line " << c.Line;
  }
}

// Findings about the file as a whole, or about a line that is not there,
// have no columns.
TEST(Columns, FindingsWithoutAPlaceHaveNone) {
  const std::string files[] = {
      "",                                // no first line
      "[TYPE]\r\nF\r\n[SUBS]\r\nA\r\n",  // missing headings, no floppies
      "[HFILES]\r\nC,\r\n[X]\r\n",       // no source disk field at all
  };
  std::size_t placeless = 0;
  for (const std::string& ini : files) {
    RunCheck(ini);
    for (const ReportedError& error : ErrorLog) {
      // Findings that do have a place are skipped. FirstLineNotHeading has columns when there is
      // text to point at, as the first case of the table above shows; it can stand here because no
      // text in this list begins with a line other than a heading. Adding such a text would break
      // the expectation below.
      if (error.Line == FileLevel ||
          error.Rule == CheckRule::FirstLineNotHeading ||
          error.Rule == CheckRule::SourceDiskInvalid) {
        EXPECT_EQ(ColumnSpan{}, error.Columns)
            << CheckRuleOf(error.Rule).Code << " in " << ini;
        ++placeless;
      }
    }
  }
  // Guards against a loop that compares nothing. The count covers all the files together, so it
  // does not show that each of them contributes.
  EXPECT_NE(0u, placeless) << "the files draw no finding without a place";
}
