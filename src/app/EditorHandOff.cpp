#include "app/EditorHandOff.h"

// Placeholder until the editor hand-off is built.
EditorOutcome LaunchEditor() { return EditorOutcome::EditorNotFound; }
