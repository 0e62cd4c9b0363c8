/*
 * Runs RunCheckSteps on small files and checks when its observer callbacks fire, by comparing the
 * printed bytes and the line count at each call with what the step should have produced by then.
 * The file name, lines, error count and error sink are globals, so each test calls ReleaseRun
 * before SetIniFile, and again once its last check has read them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "ini/IniFileName.h"
#include "ini/LineList.h"
#include "platform/ScratchDir.h"
#include "screen/Screen.h"

namespace {

struct Announcement {
  CheckStep Step;
  std::size_t PrintedBefore;  ///< Bytes printed when the step was announced.
  std::size_t LinesBefore;    ///< LineCount() at that moment.
};
std::vector<Announcement> Announced;
// RecordStep dereferences this unchecked, so it must point at a live capture's bytes before the
// run starts.
const std::string* Printed = nullptr;

// Sizes are taken during the call, because afterwards only the final totals could be seen.
void RecordStep(CheckStep step) {
  Announced.push_back({step, Printed->size(), LineCount()});
}

}  // namespace

TEST(RunCheckSteps, AnnouncesEachStepBeforeItRuns) {
  ScratchDir dir;
  ReleaseRun();
  SetIniFile("A.INI", dir.Touch("A.INI", "[SIZE]\r\n1\r\n"));
  ReportCapture capture;
  Printed = &capture.Bytes;
  Announced.clear();
  Failure failure;
  CheckObserver observer;
  observer.StepBegins = RecordStep;
  ASSERT_TRUE(RunCheckSteps(observer, failure)) << failure.Message;
  ASSERT_EQ(3u, Announced.size());
  EXPECT_EQ(CheckStep::Reading, Announced[0].Step);
  EXPECT_EQ(0u, Announced[0].LinesBefore) << "announced before the read";
  EXPECT_EQ(CheckStep::Headings, Announced[1].Step);
  // The test file has two lines, so a count of 2 shows that reading ended before this step was
  // announced.
  EXPECT_EQ(2u, Announced[1].LinesBefore);
  EXPECT_EQ(0u, Announced[1].PrintedBefore) << "before the Headings Check";
  EXPECT_EQ(CheckStep::CriticalErrors, Announced[2].Step);
  std::size_t headingsPage = capture.Bytes.find('\f');
  ASSERT_NE(std::string::npos, headingsPage);
  // With the first form feed at index 100, 103 bytes must be out: everything up to it, the form
  // feed itself and two more.
  EXPECT_EQ(headingsPage + 3, Announced[2].PrintedBefore)
      << "after the Headings Check, before the error list";
  ReleaseRun();
}

TEST(RunCheckSteps, DrawsNothingWithoutAnAnnouncer) {
  ScratchDir dir;
  ReleaseRun();
  SetIniFile("A.INI", dir.Touch("A.INI", "[SIZE]\r\n1\r\n"));
  ReportCapture capture;
  ScreenImage before = Screen;
  Failure failure;
  // Empty braces leave every callback unset, and the run must still succeed and print its pages.
  ASSERT_TRUE(RunCheckSteps({}, failure)) << failure.Message;
  EXPECT_TRUE(before == Screen) << "batch mode must leave the screen alone";
  EXPECT_NE(std::string::npos, capture.Bytes.find("Critical Error Check"));
  ReleaseRun();
}

// What batch mode builds its findings on: the file is told read once, before
// the Headings Check, and each finding as it is printed; a file that cannot
// be read is never told read, and no finding outlives its check.
TEST(RunCheckSteps, TellsTheObserverTheFileReadAndEachFinding) {
  ScratchDir dir;
  struct Case {
    const char* Text;  ///< Null: the file does not exist.
    bool Read;
    bool Errors;
  };
  const Case cases[] = {
      {"[SIZE]\r\n1\r\n", true, true},
      {"[TYPE]\r\nX\r\n", true, true},
      {nullptr, false, false},
  };
  for (const Case& c : cases) {
    ReleaseRun();
    std::string path = c.Text == nullptr ? dir.File("MISSING.INI")
                                         : dir.Touch("A.INI", c.Text);
    SetIniFile("A.INI", path);
    ReportCapture capture;
    std::vector<std::string> told;
    // Stays npos if FileRead never fires, which the later comparison with 0 cannot mistake for an
    // early call.
    std::size_t printedWhenRead = std::string::npos;
    CheckObserver observer;
    observer.StepBegins = [&told](CheckStep step) {
      told.push_back("step " + std::to_string(static_cast<int>(step)));
    };
    observer.FileRead = [&] {
      told.push_back("read");
      printedWhenRead = capture.Bytes.size();
    };
    observer.Finding = [&told, &capture](const ErrorFinding& finding) {
      EXPECT_NE(std::string::npos, capture.Bytes.find(finding.Message))
          << "told once printed";
      told.push_back("finding");
    };
    Failure failure;
    EXPECT_EQ(c.Read, RunCheckSteps(observer, failure)) << failure.Message;
    // Reading is announced before the file is opened, so even the missing file yields this entry.
    std::vector<std::string> expected = {"step 0"};
    if (c.Read) {
      expected.insert(expected.end(), {"read", "step 1", "step 2"});
      // With an ErrorCount of 2 the list ends in "step 2", "finding", "finding". The count must be
      // used before ReleaseRun sets it back to zero.
      expected.insert(expected.end(), static_cast<std::size_t>(ErrorCount),
                      "finding");
      EXPECT_EQ(0u, printedWhenRead) << "read is told before any page";
      EXPECT_EQ(c.Errors, ErrorCount > 0);
    }
    EXPECT_EQ(expected, told) << (c.Text == nullptr ? "missing" : c.Text);
    // Checked for the unreadable file too, so the early failure path must also leave the sink
    // null.
    EXPECT_EQ(nullptr, ErrorSink) << "the sink ends with the check";
    ReleaseRun();
  }
}
