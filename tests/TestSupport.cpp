/*
 * Helpers that drive the checker from tests and look at what it leaves behind. RunCheck and
 * RunAllSteps run it inside the test process on the program's global state, after which the error
 * helpers read ErrorLog. The Keep functions append made-up lines to the global LineList and return
 * entries that refer to them. The rest compares output with golden files, or runs the built binary
 * through the shell and collects its output and exit code.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "ini/HeadingsReport.h"
#include "ini/IniFileName.h"
#include "ini/ReadIniFile.h"
#include "platform/Printer.h"
#include "util/Strings.h"

ReportCapture::ReportCapture() {
  CaptureReportPrinter(&Bytes);
}
// Withdraws the pointer while Bytes still exists, since members are destroyed after this body.
ReportCapture::~ReportCapture() {
  CaptureReportPrinter(nullptr);
}

// Capture starts only after the text is read, and the captured bytes are dropped on return.
void RunCheck(std::string_view ini, std::string_view name) {
  ReleaseRun();
  ErrorLogEnabled = true;
  SetIniFile(name, name);
  ReadIniText(std::string(ini));
  ReportCapture capture;
  RunErrorCheck();
}

std::string RunAllSteps(std::string_view ini, std::string_view name) {
  ReleaseRun();
  ErrorLogEnabled = true;
  SetIniFile(name, name);
  ReportCapture capture;
  ReadIniText(std::string(ini));
  // Step 1 prints nothing; Steps 2 and 3 follow as the loop runs them.
  PrintHeadingsCheck();
  RunErrorCheck();
  // The bytes are copied into the result before the capture is destroyed.
  return capture.Bytes;
}

std::vector<std::string> ReportedErrors() {
  std::vector<std::string> messages;
  for (const ReportedError& error : ErrorLog)
    messages.push_back(error.Message);
  return messages;
}

std::vector<std::string> ReportedErrorsWithLines() {
  std::vector<std::string> messages;
  for (const ReportedError& error : ErrorLog) {
    // An error that belongs to no line shows a dash, as in "-: message", where others read "12:
    // message".
    std::string line =
        error.Line == FileLevel ? "-" : std::to_string(error.Line);
    messages.push_back(line + ": " + error.Message);
  }
  return messages;
}

// Leaves out errors of the whole file and those whose message begins with one of the two phrases
// below; the rest keep their line number.
std::vector<std::string> ValidatorErrors() {
  std::vector<std::string> kept;
  for (const ReportedError& error : ErrorLog) {
    if (error.Line == FileLevel ||
        error.Message.starts_with("First line of ") ||
        error.Message.starts_with("Last line of ")) {
      continue;
    }
    kept.push_back(std::to_string(error.Line) + ": " + error.Message);
  }
  return kept;
}

std::vector<std::string> UpperTexts(const std::vector<std::uint32_t>& lines) {
  std::vector<std::string> texts;
  for (std::uint32_t line : lines)
    texts.push_back(UpperCase(LineText(line)));
  return texts;
}

// Appends to the block of the line list and returns an offset, because realloc may move the block
// and leave earlier pointers into it dangling. For the same reason the text must not itself lie in
// that block.
TextPlace KeepText(std::string_view text) {
  FileBytes& bytes = LineList.Bytes;
  const std::size_t at = bytes.Size;
  char* grown = static_cast<char*>(
      std::realloc(bytes.Data.get(), at + text.size() + FileSlack));
  if (grown == nullptr)
    std::abort();
  // realloc has taken the old block over.
  static_cast<void>(bytes.Data.release());
  bytes.Data.reset(grown);
  text.copy(grown + at, text.size());
  // The new text has overwritten the old slack, so the zeros that scans may read past the end are
  // laid down again. They are not counted in Size.
  std::memset(grown + at + text.size(), 0, FileSlack);
  bytes.Size = at + text.size();
  return {static_cast<std::uint32_t>(at),
          static_cast<std::uint32_t>(text.size())};
}

std::uint32_t KeepLine(std::string_view text) {
  const TextPlace place = KeepText(text);
  LineList.Starts.push_back(place.Offset);
  // The length is held in one byte, so a line may have at most 255 characters.
  LineList.Lengths.push_back(static_cast<std::uint8_t>(place.Length));
  return static_cast<std::uint32_t>(LineCount() - 1);
}

// Builds the line as it would stand in a file, and notes where its fields start. For C, 1, DEST
// and A.TXT the line is C,1,DEST,A.TXT, with the destination at 4 and the file name at 9.
HardDiskFileEntry KeepHardDiskEntry(char action, std::int16_t sourceDisk,
                                    std::string_view destination,
                                    std::string_view fileName) {
  const std::string start =
      std::string(1, action) + "," + std::to_string(sourceDisk) + ",";
  const std::string line =
      start + std::string(destination) + "," + std::string(fileName);
  return {KeepLine(line), sourceDisk, static_cast<std::uint8_t>(start.size()),
          static_cast<std::uint8_t>(start.size() + destination.size() + 1)};
}

// The message starts three characters after the program, past the flag and its two commas: in
// RUN.EXE,V,Hello the program's length is 7 and the message is at 10.
ExecuteEntry KeepExecuteEntry(std::string_view program, bool visible,
                              std::string_view message) {
  const std::string line =
      std::string(program) + (visible ? ",V," : ",N,") + std::string(message);
  return {KeepLine(line), static_cast<std::uint8_t>(program.size()),
          static_cast<std::uint8_t>(program.size() + 3), visible};
}

// Only the line and the two disk numbers go into the entry, with no field offsets.
FloppyFileEntry KeepFloppyEntry(char action, std::int16_t sourceDisk,
                                std::int16_t destinationDisk,
                                std::string_view fileName) {
  const std::string line =
      std::string(1, action) + "," + std::to_string(sourceDisk) + "," +
      std::to_string(destinationDisk) + "," + std::string(fileName);
  return {KeepLine(line), sourceDisk, destinationDisk};
}

// A line end at the very end adds no empty line, but an empty line in between is kept. A lone line
// feed does not split.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, at - start));
    start = at + 2;
  }
  if (start < bytes.size())
    lines.push_back(bytes.substr(start));
  return lines;
}

std::string ReadTestFile(const std::string& relativePath) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/" + relativePath,
                   std::ios::binary);
  // The test goes on after this failure, with an empty string as the contents.
  EXPECT_TRUE(in.good()) << "cannot read " << relativePath;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteTestFile(const std::string& relativePath, std::string_view bytes) {
  std::ofstream out(std::string(TEST_DATA_DIR) + "/" + relativePath,
                    std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(out.good()) << "cannot write " << relativePath;
}

void ExpectGolden(const std::string& relativePath, std::string_view actual) {
  // Being set is enough, even to an empty value; the file is then rewritten and nothing is
  // compared.
  if (std::getenv("INICHECK_UPDATE_GOLDEN") != nullptr) {
    WriteTestFile(relativePath, actual);
    return;
  }
  std::string expected = ReadTestFile(relativePath);
  EXPECT_EQ(expected, actual)
      << "golden file " << relativePath
      << " differs; rerun with INICHECK_UPDATE_GOLDEN=1 "
         "to refresh it after checking the change";
}

// Takes the path as given and reports no failure: a file that cannot be opened reads as empty.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Makes one shell word of a text that has no single quote in it, since nothing is escaped.
std::string Quote(const std::string& text) {
  return "'" + text + "'";
}

// The arguments and the environment go into a shell command as they are, so callers quote them
// where needed. Returns the exit status, or -1 when no directory could be made or the shell did
// not exit normally.
int RunProgram(const std::string& args, std::string& out, std::string& err,
               const std::string& stdinText, const std::string& environment) {
  // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
  // characters.
  char dir[] = "/tmp/inicheck-run-XXXXXX";
  if (mkdtemp(dir) == nullptr)
    return -1;
  std::string base(dir);
  std::string inPath = base + "/in";
  {
    // The enclosing block closes the file, and so flushes it, before the command reads it.
    std::ofstream in(inPath, std::ios::binary);
    in << stdinText;
  }
  std::string command = environment + " " + std::string(INICHECK_BINARY) + " " +
                        args + " <" + inPath + " >" + base + "/out 2>" + base +
                        "/err";
  int status = std::system(command.c_str());
  // Both outputs must be read before the directory is removed below.
  out = ReadFileBytes(base + "/out");
  err = ReadFileBytes(base + "/err");
  if (std::system(("rm -rf " + base).c_str()) != 0) {
    ADD_FAILURE() << "cannot remove " << base;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
