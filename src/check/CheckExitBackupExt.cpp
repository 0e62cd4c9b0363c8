#include "check/CheckExitBackupExt.h"

#include "check/Structure.h"

// Placeholder until the validator is written: the section is passed over.
void CheckExit() { SkipSection(); }
void CheckBackupExt() { SkipSection(); }
