/*
 * Asks what to do after a check that found critical errors. Keys are looked up in a table, and the
 * dialog keeps reading until one matches. The screen is saved before drawing and put back before
 * the choice is returned, so the caller continues on the picture it had.
 */
#include "app/OutcomeDialog.h"

#include "check/ErrorReport.h"
#include "platform/Platform.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"
#include "util/Numbers.h"

namespace {

struct OutcomeKey {
  KeyWord Key;
  OutcomeChoice Choice;
};
constexpr OutcomeKey OutcomeKeys[] = {
    {KeyEnter, OutcomeChoice::PrintDetails},
    {KeyEsc, OutcomeChoice::NextFile},
    {KeyUpperE, OutcomeChoice::EditFile},
    {KeyLowerE, OutcomeChoice::EditFile},
};

// The pointer stays valid after the return because the table is static; null means the key, a
// mouse click for instance, is no answer.
const OutcomeKey* FindOutcomeKey(KeyWord key) {
  for (const OutcomeKey& entry : OutcomeKeys) {
    if (entry.Key == key)
      return &entry;
  }
  return nullptr;
}

}  // namespace

std::string ErrorCountLine(std::int32_t count) {
  return FormatInteger(count) +
         (count == 1 ? " critical error found." : " critical errors found.");
}

OutcomeChoice OutcomeDialog() {
  unsigned char attr = ColorScheme.BoxAttr;
  SaveScreen(1);
  PaintShadow(12, 17, 72, 21, ShadowAttr);
  ClearBox(10, 16, 70, 20, attr);
  WriteCentered(10, 70, 17, attr, ErrorCountLine(ErrorCount));
  WriteAt("To print details, press ENTER, to edit INI file press E,", 13, 18,
          attr);
  WriteAt("or press ESC to go to file dialog box.", 22, 19, attr);
  const OutcomeKey* chosen = nullptr;
  while (chosen == nullptr)
    chosen = FindOutcomeKey(Platform.ReadKey());
  RestoreScreen(1);
  Platform.Present();
  return chosen->Choice;
}
