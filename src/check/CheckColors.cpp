#include "check/CheckColors.h"

#include "check/Structure.h"

// Placeholder until the validator is written: the section is passed over.
const std::array<std::string_view, ColorVariableCount + 1> ColorVariableTable = {
    "",          "TOPBOTTOM",   "BACKDROP",  "INSTRUCTIONS", "F10",
    "INPUTTEXT", "INPUTDATA",   "EXTRACTTEXT", "DRIVESBOX",  "DRIVELIGHT",
    "CHANGEDRIVE", "ERRORS",    "MESSAGES",  "EXITMSG"};
void CheckColors() { SkipSection(); }
