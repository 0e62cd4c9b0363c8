#include "check/CheckSubs.h"

#include "check/Structure.h"

// Placeholder until the validator is written: the section is passed over.
void CheckSubs() { SkipSection(); }
