#pragma once
#include <cstdint>
#include <string>

/// Lines counted on the current page of the summary report.
extern std::int32_t SummaryLineCount;

/// Prints the INI Summary Report from InstallSettings, ending with a form
/// feed. Changes nothing it reads, so printing twice gives the same bytes.
void PrintSummaryReport();
