#pragma once

/// The screen attributes of the program and the scheme letter.
struct ColorSchemeRecord {
  unsigned char BodyAttr = 0x70;         ///< Rows 2 to 24 of the main screen.
  unsigned char BarAttr = 0x1F;          ///< Title bar and status line.
  unsigned char WindowAttr = 0x30;       ///< The analysis window, step texts.
  unsigned char WindowTitleAttr = 0x3F;  ///< "Analizing INI File".
  unsigned char BoxAttr = 0x5F;          ///< Every message box.
  char SchemeLetter = 'C';               ///< 'C' colour, 'B' monochrome.
};
/// Starts as the colour scheme; set once at start-up.
extern ColorSchemeRecord ColorScheme;

/// Switches ColorScheme to the monochrome column.
void SelectMonochromeScheme();

/// Shadows under every box.
constexpr unsigned char ShadowAttr = 0x07;
/// The blank screen behind the external editor.
constexpr unsigned char EditorScreenAttr = 0x0F;
