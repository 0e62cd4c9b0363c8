#pragma once
#include <cstddef>
#include <string_view>

// Shared by the files of the summary report; not used outside this folder.

/// Writes 4 blanks, `text` and the line end.
void PrintIndented(std::string_view text);
/// Writes 5 blanks, `text` and the line end.
void PrintSubIndented(std::string_view text);
/// Writes `blanks` blanks, `text` and the line end.
void PrintAtIndent(std::size_t blanks, std::string_view text);
/// Writes `blanks` blanks, `text` upper-cased and the line end.
/// REQUIRES: `text` lies in the file's bytes, as every kept text does.
void PrintUpperLine(std::size_t blanks, std::string_view text);

/// The hard-disk table and the four floppy tables, in report order, each
/// with its fit check and counted lines.
void PrintFileTables();
/// The programs to execute, or the text that stands for none.
void PrintExecuteList();
/// The thirteen colour variables with their colours and blinking.
void PrintColorTable();
