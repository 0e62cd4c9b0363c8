#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "ini/HeadingTable.h"

/// ReleaseRun, then names the file `name`: a clean state to fill by hand.
void StartSummaryRun(const char* name = "SETUP.INI");
/// Marks each heading of `ids` as seen (on line 1, which the report ignores).
void MarkHeadingsFound(std::initializer_list<HeadingId> ids);
/// The bytes PrintSummaryReport writes for the current state.
std::string PrintedSummary();
/// `count` lines starting at line `first`, or fewer at the end of `lines`.
std::vector<std::string> Slice(const std::vector<std::string>& lines,
                               std::size_t first, std::size_t count);
/// The index of the first line equal to `text`, or lines.size().
std::size_t FindLine(const std::vector<std::string>& lines,
                     const std::string& text);
