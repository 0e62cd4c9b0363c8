/*
 * Runs the whole check on small INI texts with a [PAUSE] or [EXITMESSAGE] section, then compares
 * the messages and stored lines it leaves behind. A table holds the limits, message texts and
 * accessors of both headings, so most tests loop over it and state a rule once for the two.
 * Expectations read shared state such as InstallSettings and LineList, so they must follow the
 * RunCheck they belong to and come before the next one. The last tests pick a heading by hand,
 * where the two behave differently or the cursor position matters.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "check/CheckTextLines.h"
#include "check/DispatchTable.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/Structure.h"
#include "ini/LineList.h"

namespace {

using Messages = std::vector<std::string>;

// One heading of text lines as the user sees it.
struct TextHeading {
  std::string Name;
  // A line of exactly this length is still stored; one character more draws LengthMessage.
  std::size_t MaxLength;
  int MaxCount;
  // Only the start of the message: the tests append the actual length, 71 for a [PAUSE] line one
  // character too long.
  std::string LengthMessage;
  std::string CountMessage;
  std::span<const TextPlace> (*Slots)();  ///< Slots 1..MaxCount.
  // A function, as the counter changes with each RunCheck while the table stays constant.
  std::int16_t (*NextSlot)();
};

// The order matters: later tests take [PAUSE] as element 0 and [EXITMESSAGE] as element 1.
const TextHeading TextHeadings[] = {
    {"[PAUSE]", 70, 5,
     "A pause line can be only 70 characters in length. The length is ",
     "You can have ONLY 5 pause lines.",
     [] {
       // Slots count from 1, so element 0 of the array is skipped and the first element of the
       // span is slot 1.
       return std::span<const TextPlace>(InstallSettings.PauseLines).subspan(1);
     },
     [] { return InstallSettings.NextPauseSlot; }},
    {"[EXITMESSAGE]", 80, 24,
     "A pause line can be only 80 characters in length. The length is ",
     "You can have ONLY 24 exit message lines.",
     [] {
       return std::span<const TextPlace>(InstallSettings.ExitMessages)
           .subspan(1);
     },
     [] { return InstallSettings.NextExitMessageSlot; }},
};

// `lines` under `heading`, one per line, the section running to the end.
std::string Section(const std::string& heading,
                    const std::vector<std::string>& lines) {
  std::string ini = heading + "\r\n";
  for (const std::string& line : lines)
    ini += line + "\r\n";
  return ini;
}

std::vector<std::string> Numbered(int count,
                                  const std::string& prefix = "Line ") {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i)
    lines.push_back(prefix + std::to_string(i));
  return lines;
}

// The slots as stored, trailing empty slots left out.
std::vector<std::string> Held(const TextHeading& heading) {
  std::vector<std::string> held;
  for (TextPlace slot : heading.Slots())
    held.emplace_back(PlaceText(slot));
  // Empty slots between filled ones stay, so "One", "", "Three" comes back whole. An empty line
  // stored last looks like an unused slot here; only NextSlot tells them apart.
  while (!held.empty() && held.back().empty())
    held.pop_back();
  return held;
}

}  // namespace

TEST(CheckTextLines, StoresUpToTheCountAndReportsEachLineBeyondIt) {
  for (const TextHeading& h : TextHeadings) {
    std::vector<std::string> lines = Numbered(h.MaxCount + 2);
    RunCheck(Section(h.Name, lines));
    const int first = h.MaxCount + 2;  // line number of the first excess line
    EXPECT_EQ((Messages{std::to_string(first) + ": " + h.CountMessage,
                        std::to_string(first + 1) + ": " + h.CountMessage}),
              ValidatorErrors())
        << h.Name;
    lines.resize(static_cast<std::size_t>(h.MaxCount));
    EXPECT_EQ(lines, Held(h)) << h.Name;
    // The counter stops one past the last slot, at 6 for [PAUSE], however many excess lines
    // follow.
    EXPECT_EQ(h.MaxCount + 1, h.NextSlot()) << h.Name;
  }
}

TEST(CheckTextLines, ATooLongLineIsReportedAndTakesNoSlot) {
  for (const TextHeading& h : TextHeadings) {
    const std::string longest(h.MaxLength, 'a');
    const std::string tooLong(h.MaxLength + 1, 'b');
    const std::string lengthError =
        h.LengthMessage + std::to_string(h.MaxLength + 1);

    // Too long in second place: the full count still follows it.
    std::vector<std::string> lines = Numbered(h.MaxCount - 1);
    // With the longest allowed line the valid lines number exactly MaxCount. If the too long line
    // used up a slot, the last valid one would draw the count message.
    lines.insert(lines.begin(), longest);
    lines.insert(lines.begin() + 1, tooLong);
    RunCheck(Section(h.Name, lines));
    EXPECT_EQ(Messages{"3: " + lengthError}, ValidatorErrors()) << h.Name;
    // What remains is what the slots must hold, with the lines after the rejected one moved up
    // without a gap.
    lines.erase(lines.begin() + 1);
    EXPECT_EQ(lines, Held(h)) << h.Name;

    // Too long past the count: the length message, not the count message.
    lines = Numbered(h.MaxCount);
    lines.push_back(tooLong);
    RunCheck(Section(h.Name, lines));
    EXPECT_EQ(Messages{std::to_string(h.MaxCount + 2) + ": " + lengthError},
              ValidatorErrors())
        << h.Name;
  }
}

TEST(CheckTextLines, AnEmptyLineIsStoredInItsSlot) {
  for (const TextHeading& h : TextHeadings) {
    RunCheck(Section(h.Name, {"One", "", "Three"}));
    EXPECT_EQ(Messages{}, ValidatorErrors()) << h.Name;
    EXPECT_EQ((std::vector<std::string>{"One", "", "Three"}), Held(h))
        << h.Name;
    // The empty line advances the counter like the other two, from 1 to 4.
    EXPECT_EQ(4, h.NextSlot()) << h.Name;
  }
}

TEST(CheckTextLines, EachHeadingHasItsOwnEntryMessages) {
  for (const TextHeading& h : TextHeadings) {
    RunCheck(h.Name + "\r\n");
    EXPECT_EQ(Messages{"1: The heading " + h.Name +
                       ", was found on the last line of the file."},
              ValidatorErrors());
    RunCheck(h.Name + "\r\n[TOPLINE]\r\nT\r\n");
    EXPECT_EQ(Messages{"2: A heading follows " + h.Name +
                       ". This occurs in line number 2"},
              ValidatorErrors());
    EXPECT_EQ(1, h.NextSlot()) << h.Name;
    EXPECT_EQ("T", InstallSettings.Title) << "the next heading is validated";
  }
}

TEST(CheckTextLines, ASectionEndsAtTheNextHeadingOrTheLastLine) {
  RunCheck("[PAUSE]\r\nA\r\nB\r\n[TOPLINE]\r\nT\r\n");
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), Held(TextHeadings[0]));
  EXPECT_EQ("T", InstallSettings.Title);

  RunCheck(Section("[EXITMESSAGE]", {"Done.", std::string(81, 'x')}));
  EXPECT_EQ(Messages{"3: A pause line can be only 80 characters in length. The "
                     "length is 81"},
            ValidatorErrors())
      << "the last line is handled like the others";
  EXPECT_TRUE(LastLineReached);
  // Current counts from 0 and LineNumber from 1, so the last of three lines is 2 in one and 3 in
  // the other.
  EXPECT_EQ(2u, LineList.Current);
  EXPECT_EQ(3, LineNumber);
}

// A repeated [PAUSE] only moves the counter back, while a repeated [EXITMESSAGE] also empties the
// slots.
TEST(CheckTextLines, ARepeatedHeadingStartsAgainAtSlotOne) {
  const TextHeading& pause = TextHeadings[0];
  const TextHeading& exitMessage = TextHeadings[1];

  // Pause slots the second section does not reach keep the first one's lines.
  RunCheck("[PAUSE]\r\nA1\r\nA2\r\nA3\r\n[PAUSE]\r\nB1\r\nB2\r\n");
  EXPECT_EQ((std::vector<std::string>{"B1", "B2", "A3"}), Held(pause));
  EXPECT_EQ(3, pause.NextSlot());

  RunCheck("[PAUSE]\r\nA1\r\n[PAUSE]\r\n");
  EXPECT_EQ(std::vector<std::string>{"A1"}, Held(pause));
  EXPECT_EQ(2, pause.NextSlot()) << "a heading on the last line sets nothing";

  // Exit messages hold only the last section's lines.
  RunCheck("[EXITMESSAGE]\r\nA1\r\nA2\r\nA3\r\n[EXITMESSAGE]\r\nB1\r\n");
  EXPECT_EQ(std::vector<std::string>{"B1"}, Held(exitMessage));
  EXPECT_EQ(2, exitMessage.NextSlot());

  RunCheck("[EXITMESSAGE]\r\nA1\r\nA2\r\n[EXITMESSAGE]\r\n");
  EXPECT_EQ(
      Messages{"4: The heading [EXITMESSAGE], was found on the last line of "
               "the file."},
      ValidatorErrors());
  // Unlike [PAUSE], the slots are emptied and the counter reset even when the repeated heading is
  // the last line and has no data.
  EXPECT_EQ(std::vector<std::string>{}, Held(exitMessage));
  EXPECT_EQ(1, exitMessage.NextSlot());

  RunCheck("[EXITMESSAGE]\r\nA1\r\n[EXITMESSAGE]\r\n[TOPLINE]\r\nT\r\n");
  EXPECT_EQ(std::vector<std::string>{}, Held(exitMessage));
  EXPECT_EQ(1, exitMessage.NextSlot());
}
