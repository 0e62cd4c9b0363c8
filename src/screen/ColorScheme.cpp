/*
 * Holds the colour scheme in use and can replace it whole.
 */
#include "screen/ColorScheme.h"

ColorSchemeRecord ColorScheme{};

void SelectMonochromeScheme() {
  ColorScheme = ColorSchemeRecord{0x0F, 0x70, 0x70, 0x70, 0x0F, 'B'};
}
