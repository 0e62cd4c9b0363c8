#include "app/FileChooser.h"

#include "app/MessageBoxes.h"

// Placeholder until the chooser is built: no file can be chosen.
void ChooseIniFile() { FatalExit(1); }
