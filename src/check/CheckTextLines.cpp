#include "check/CheckTextLines.h"

#include <span>
#include <string>

#include "check/DataSection.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/SectionShape.h"
#include "ini/LineList.h"
#include "util/Numbers.h"

namespace {

// A heading of free text lines kept in numbered slots.
struct TextLinesHeading {
  SectionHeading Section;
  std::size_t MaxLength;
  std::int16_t MaxCount;
  std::string_view LengthMessage;  ///< Followed by the line's length.
  CheckRule LengthRule;
  std::string_view CountMessage;  ///< Reported as it stands.
  CheckRule CountRule;
  bool EmptiesSlotsFirst;  ///< Whether earlier lines are forgotten.
};

constexpr TextLinesHeading Pause = {
    {HeadingId::Pause},
    MaxPauseLine,
    static_cast<std::int16_t>(PauseSlots),
    "A pause line can be only 70 characters in length. The length is ",
    CheckRule::PauseLineTooLong,
    "You can have ONLY 5 pause lines.",
    CheckRule::TooManyPauseLines,
    false};
// The length message says "pause line" here too; it is the text users know.
constexpr TextLinesHeading ExitMessage = {
    {HeadingId::ExitMessage},
    MaxExitMessage,
    static_cast<std::int16_t>(ExitMessageSlots),
    "A pause line can be only 80 characters in length. The length is ",
    CheckRule::ExitMessageLineTooLong,
    "You can have ONLY 24 exit message lines.",
    CheckRule::TooManyExitMessageLines,
    true};

// `slots` holds entry 0 (unused) and slots 1 to heading.MaxCount.
void CheckTextLines(const TextLinesHeading& heading, std::span<TextPlace> slots,
                    std::int16_t& nextSlot) {
  if (heading.EmptiesSlotsFirst) {
    for (TextPlace& slot : slots)
      slot = {};
    nextSlot = 1;
  }
  // A heading on the last line keeps the slot count of earlier sections.
  if (!CurrentIsLast())
    nextSlot = 1;
  CheckDataSection(heading.Section, [&](std::string_view line) {
    if (line.size() > heading.MaxLength) {
      ReportError(heading.LengthRule,
                  std::string(heading.LengthMessage) +
                      FormatInteger(static_cast<std::int64_t>(line.size())));
    } else if (nextSlot > heading.MaxCount) {
      ReportError(heading.CountRule, heading.CountMessage);
    } else {
      slots[static_cast<std::size_t>(nextSlot)] = PlaceOf(line);
      ++nextSlot;
    }
  });
}

}  // namespace

void CheckPause() {
  CheckTextLines(Pause, InstallSettings.PauseLines,
                 InstallSettings.NextPauseSlot);
}

void CheckExitMessage() {
  CheckTextLines(ExitMessage, InstallSettings.ExitMessages,
                 InstallSettings.NextExitMessageSlot);
}
