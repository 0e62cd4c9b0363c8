#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/RunCheck.h"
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
const std::string* Printed = nullptr;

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
  ASSERT_TRUE(RunCheckSteps(RecordStep, failure)) << failure.Message;
  ASSERT_EQ(3u, Announced.size());
  EXPECT_EQ(CheckStep::Reading, Announced[0].Step);
  EXPECT_EQ(0u, Announced[0].LinesBefore) << "announced before the read";
  EXPECT_EQ(CheckStep::Headings, Announced[1].Step);
  EXPECT_EQ(2u, Announced[1].LinesBefore);
  EXPECT_EQ(0u, Announced[1].PrintedBefore) << "before the Headings Check";
  EXPECT_EQ(CheckStep::CriticalErrors, Announced[2].Step);
  std::size_t headingsPage = capture.Bytes.find('\f');
  ASSERT_NE(std::string::npos, headingsPage);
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
  ASSERT_TRUE(RunCheckSteps(nullptr, failure)) << failure.Message;
  EXPECT_TRUE(before == Screen) << "batch mode must leave the screen alone";
  EXPECT_NE(std::string::npos, capture.Bytes.find("Critical Error Check"));
  ReleaseRun();
}
