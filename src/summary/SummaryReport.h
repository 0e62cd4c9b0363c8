#pragma once
#include <cstdint>
#include <string_view>

/// Lines counted on the current page of the summary report. Each page starts
/// it at 5; a section adds its fixed amount, which is not always the number
/// of lines it prints (page breaks depend on these amounts).
extern std::int32_t SummaryLineCount;

/// Printed in place of a value when its heading was found without a valid
/// entry. The same text is the third fatal message of the message boxes.
constexpr std::string_view InvalidEntryText =
    "Invalid entry or no entry found.";

/// Prints the INI Summary Report from InstallSettings, ending with a form
/// feed. Changes nothing it reads, so printing twice gives the same bytes.
void PrintSummaryReport();

/// Prints the page header: after a form feed and line end when `newPage`,
/// the centred title line, the "File: " line and two empty lines.
/// On return: SummaryLineCount is 5.
void StartSummaryPage(bool newPage);

/// Before a section of `amount` counted lines: starts a new page when
/// SummaryLineCount + `amount` is greater than 55, otherwise writes
/// `emptyLines` empty lines.
void SummaryFitCheck(std::int32_t amount, int emptyLines);
