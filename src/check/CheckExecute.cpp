#include "check/CheckExecute.h"

#include "check/Structure.h"

// Placeholder until the validator is written: the section is passed over.
void CheckExecute() { SkipSection(); }
