#include "check/CheckAutoConfig.h"

#include "check/Structure.h"

// Placeholder until the validator is written: the section is passed over.
void CheckAuto() { SkipSection(); }
void CheckConfig() { SkipSection(); }
