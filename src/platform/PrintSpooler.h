#pragma once

/// True when a print spooler can take a job now: "lp" and "lpstat" are on
/// the PATH, the spooler's scheduler is running, and it has a destination
/// (PRINTER or LPDEST set, or a default destination). Asks "lpstat", which
/// gets a few seconds to answer; no answer counts as no spooler.
bool PrintSpoolerReady();
