/*
 * Holds the shared settings record; resetting assigns a default-constructed one.
 */
#include "check/InstallSettings.h"

InstallSettingsRecord InstallSettings;

void ResetInstallSettings() {
  InstallSettings = {};
}
