#include "check/CheckFileLists.h"

#include "check/Structure.h"

// Placeholder until the validator is written: the section is passed over.
const FloppyHeading FloppyHeadings[4] = {
    {11, "360", &InstallSettingsRecord::Floppy360Files},
    {12, "720", &InstallSettingsRecord::Floppy720Files},
    {13, "120", &InstallSettingsRecord::Floppy120Files},
    {14, "144", &InstallSettingsRecord::Floppy144Files},
};
void CheckHFiles() { SkipSection(); }
void CheckFloppyList(const FloppyHeading&) { SkipSection(); }
