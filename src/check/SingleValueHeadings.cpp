#include "check/SingleValueHeadings.h"

#include "check/Structure.h"

// Placeholder until the validator is written: the section is passed over.
void CheckTopLine() { SkipSection(); }
void CheckBotLine() { SkipSection(); }
void CheckType() { SkipSection(); }
void CheckSize() { SkipSection(); }
void CheckDisplaySub() { SkipSection(); }
void CheckOverwrite() { SkipSection(); }
