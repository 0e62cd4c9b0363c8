#include "app/MessageBoxes.h"

#include <cstdlib>

#include "platform/Platform.h"

const std::array<std::string_view, 4> FatalMessageTable = {
    "", "Check Installation Complete", "Program Aborted by User Depressing ESC",
    "Invalid entry or no entry found."};

// Placeholder until the message boxes are drawn.
void ShowNotice(std::string_view) {}

[[noreturn]] void FatalExit(int) {
  Platform.Exit(0);
  std::abort();  // Exit never returns
}
