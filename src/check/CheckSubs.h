#pragma once

/// [SUBS]: one subdirectory name or path per line. The cursor protocol is
/// that of check/SectionShape.h.
void CheckSubs();
