#pragma once
#include <array>

#include "app/ChooserDialog.h"

/// The chooser's attributes for one scheme, in four-attribute groups.
struct ChooserColorsRecord {
  /// Frame and body, title, labels, the directory line.
  std::array<unsigned char, 4> Window;
  /// The help window: frame and body, title, text, (unused).
  std::array<unsigned char, 4> HelpWindow;
  /// The Name field: text, text when focused, caret, failure message.
  std::array<unsigned char, 4> NameField;
  /// The lists: item, item when focused, selected, selected when focused.
  std::array<unsigned char, 4> Lists;
  /// Buttons: text, focused text, hot key, focused hot key.
  std::array<unsigned char, 4> Buttons;
};

/// The attributes for `schemeLetter` ('C' or 'B'; any other gives 'C').
const ChooserColorsRecord& ChooserColorsFor(char schemeLetter);

/// Draws the chooser (and its help window when shown) over the screen, in
/// the colours of ColorScheme.SchemeLetter.
void DrawChooser(const ChooserRecord& chooser);
