/*
 * Checks how [EXECUTE] lines are validated and stored. Each INI text is run through RunCheck, then
 * the errors are compared in the order they were reported, and the entries of
 * InstallSettings.ExecuteList are turned into texts by Stored and compared as one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "check/CheckExecute.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"

namespace {

using Messages = std::vector<std::string>;

// Entries as "program|V or N|message".
Messages Stored() {
  // Program and message are put in upper case here, so a row cannot tell whether the entry keeps
  // the case of the line.
  Messages texts;
  for (const ExecuteEntry& e : InstallSettings.ExecuteList) {
    texts.push_back(UpperCase(ExecuteProgram(e)) + "|" +
                    (e.Visible ? "V" : "N") + "|" +
                    UpperCase(ExecuteMessage(e)));
  }
  return texts;
}

std::string Commas(int count) {
  return "2: Execute data lines require 2 commas. " + std::to_string(count) +
         " commas found. Error in line 2.";
}
const std::string NotExecutable =
    "2: File specified in EXECUTE data line is not executable . Error in line "
    "2.";
const std::string Drive =
    "2: Use \"%D\" when for drive in program to be executed. Error in line 2.";
const std::string Visibility =
    "2: Second execute field must be \"N\" or \"V\". Error in line 2.";
std::string MessageLength(int length) {
  return "2: Execute message is " + std::to_string(length) +
         " long. Max is 60. Error in line 2.";
}

}  // namespace

// Each case is [EXECUTE] on line 1 and one data line on line 2, the last line.
TEST(CheckExecute, ChecksAndStoresEachLine) {
  // A line with any error stores nothing, so one of the two lists is empty in each row.
  struct Case {
    std::string Line;
    Messages WantErrors;
    Messages WantStored;
  };
  // 60 characters are the longest message accepted; 61 is the first length reported.
  const std::string m60(60, 'M');
  const std::string m61(61, 'M');
  // A wrong comma count or extension ends the line: "SETUP.EX,X," does not report its X. A message
  // cannot hold a comma, since "ONE, TWO" makes three. For "INSTALL.EXE.OLD" the extension tested
  // is ".EXE", so it passes. The visibility field is not trimmed, which is why " V" fails, and "
  // WAIT " loses only its trailing blank.
  const Case cases[] = {
      {"SETUP.EXE,V,", {}, {"SETUP.EXE|V|"}},
      {"setup.exe,v,please wait", {}, {"SETUP.EXE|V|PLEASE WAIT"}},
      {"INSTALL.BAT,N,Copying", {}, {"INSTALL.BAT|N|COPYING"}},
      {"GO.COM,N,", {}, {"GO.COM|N|"}},
      {"SETUP.EXE,V, WAIT ", {}, {"SETUP.EXE|V| WAIT"}},
      {"SETUP.EXE,V," + m60, {}, {"SETUP.EXE|V|" + m60}},
      // The extension is taken from the first dot, at most four characters.
      {"INSTALL.EXE.OLD,V,", {}, {"INSTALL.EXE.OLD|V|"}},
      {"SETUP.EXE ,V,", {}, {"SETUP.EXE |V|"}},
      {"%D:\\APP\\SETUP.EXE,V,", {}, {"%D:\\APP\\SETUP.EXE|V|"}},
      {"%d:\\app\\setup.exe,v,", {}, {"%D:\\APP\\SETUP.EXE|V|"}},
      {"\\APP\\SETUP.EXE,N,", {}, {"\\APP\\SETUP.EXE|N|"}},
      {"", {Commas(0)}, {}},
      {"SETUP.EXE", {Commas(0)}, {}},
      {"SETUP.EXE,V,ONE, TWO", {Commas(3)}, {}},
      {"README.TXT,V,", {NotExecutable}, {}},
      {"SETUP,V,", {NotExecutable}, {}},
      {"SETUP.EX,X,", {NotExecutable}, {}},
      {"A:\\SETUP.EXE,V,", {Drive}, {}},
      {"C:SETUP.EXE,V,", {Drive}, {}},
      {"SETUP.EXE, V,", {Visibility}, {}},
      {"SETUP.EXE,,", {Visibility}, {}},
      {"SETUP.EXE,Y,", {Visibility}, {}},
      {"SETUP.EXE,V," + m61, {MessageLength(61)}, {}},
      // Drive, visibility and length go on; they come in this order.
      {"A:\\SETUP.EXE,X," + m61, {Drive, Visibility, MessageLength(61)}, {}},
  };
  for (const Case& c : cases) {
    const std::string ini = "[EXECUTE]\r\n" + c.Line + "\r\n";
    RunCheck(ini);
    EXPECT_EQ(c.WantErrors, ValidatorErrors()) << "INI:\n" << ini;
    EXPECT_EQ(c.WantStored, Stored()) << "INI:\n" << ini;
  }
}

TEST(CheckExecute, RepeatedSectionsAppendInFileOrder) {
  // The [SUBS] section in between makes the second [EXECUTE] a new start of the validator, which
  // must add to the list and not empty it.
  RunCheck(
      "[EXECUTE]\r\nA.EXE,V,ONE\r\nB.BAT,N,TWO\r\n[SUBS]\r\nX\r\n"
      "[EXECUTE]\r\nC.COM,N,\r\n");
  EXPECT_EQ((Messages{"A.EXE|V|ONE", "B.BAT|N|TWO", "C.COM|N|"}), Stored());
}
