#include "check/CheckTextLines.h"

#include "check/Structure.h"

// Placeholder until the validator is written: the section is passed over.
void CheckPause() { SkipSection(); }
void CheckExitMessage() { SkipSection(); }
