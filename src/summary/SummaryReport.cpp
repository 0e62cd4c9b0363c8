#include "summary/SummaryReport.h"

std::int32_t SummaryLineCount = 0;

// Placeholder until the report is written.
void PrintSummaryReport() {}
