#include "platform/TerminalModule.h"

#include "terminal/TerminalParts.h"

// The one symbol the module shows the program; everything else in it is
// hidden, so its calls to its own functions stay inside it.
extern "C" __attribute__((visibility("default")))
const TerminalModuleRecord InicheckTerminalModule = {StartTerminal};
