#pragma once

/// [EXECUTE]: PROGRAM,N|V,MESSAGE lines. The cursor protocol is that of
/// check/SectionShape.h.
void CheckExecute();
