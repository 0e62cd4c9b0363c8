#include "check/CheckTextLines.h"

#include <span>
#include <string>

#include "check/DataSection.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/SectionShape.h"
#include "ini/LineList.h"

namespace {

// A heading of free text lines kept in numbered slots.
struct TextLinesHeading {
  SectionHeading Section;
  std::size_t MaxLength;
  std::int16_t MaxCount;
  CheckRule LengthRule;    ///< A line over MaxLength; the value is its length.
  CheckRule CountRule;     ///< A line past MaxCount.
  bool EmptiesSlotsFirst;  ///< Whether earlier lines are forgotten.
};

constexpr TextLinesHeading Pause = {{HeadingId::Pause},
                                    MaxPauseLine,
                                    static_cast<std::int16_t>(PauseSlots),
                                    CheckRule::PauseLineTooLong,
                                    CheckRule::TooManyPauseLines,
                                    false};
constexpr TextLinesHeading ExitMessage = {
    {HeadingId::ExitMessage},
    MaxExitMessage,
    static_cast<std::int16_t>(ExitMessageSlots),
    CheckRule::ExitMessageLineTooLong,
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
      ReportRuleIn(line.substr(heading.MaxLength), heading.LengthRule,
                   {line.size()});
    } else if (nextSlot > heading.MaxCount) {
      ReportRuleIn(line, heading.CountRule);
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
