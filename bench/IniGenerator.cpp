/*
 * Builds the text of an INI file in memory from a line count and a seed. GenerateIni resets the
 * generator and the output buffer, then WriteFile appends the sections in order, calling one line
 * writer per data line. The writers share the file-level Random and Out, so one generation must
 * end before another begins. Each choice takes the next number of the same sequence, so adding,
 * removing or moving a draw changes everything generated after it.
 */
#include "IniGenerator.h"

#include <string>
#include <string_view>
#include <utility>

namespace {

// xorshift64*: tiny, fast and the same on every platform.
struct RandomRecord {
  std::uint64_t State = 0x9E3779B97F4A7C15u;
};
RandomRecord Random;

// The state kept is the shifted value; the multiplied one is handed out but never fed back.
std::uint64_t NextRandom() {
  std::uint64_t x = Random.State;
  x ^= x >> 12;
  x ^= x << 25;
  x ^= x >> 27;
  Random.State = x;
  return x * 0x2545F4914F6CDD1Du;
}
// A number in [0, bound).
std::uint64_t Below(std::uint64_t bound) {
  return NextRandom() % bound;
}
// True about once in a hundred draws.
bool Mistake() {
  return Below(100) == 0;
}

std::string Out;  // the file being made

void Line(std::string_view text) {
  Out.append(text);
  Out.append("\r\n");
}

// Pads with zeros on the left up to the width and never cuts: 42 at width 5 gives 00042, while
// 123456 stays whole.
std::string Number(std::uint64_t value, int width = 0) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

constexpr std::string_view Programs[] = {"LEDGER", "PAYROLL", "STOCK",
                                         "REPORTS", "BACKUP"};
constexpr std::string_view DataExtensions[] = {".DAT", ".HLP", ".TXT", ".OVL",
                                               ".CFG", ".DBF", ".NDX"};

std::string_view Program() {
  return Programs[Below(std::size(Programs))];
}
// A destination subdirectory: one to three names of at most 8 characters.
std::string Subdir() {
  std::string dir(Program());
  // The depth is 0 to 2: 0 leaves the program name alone, 2 gives a path such as
  // LEDGER\D00042\D01234.
  std::uint64_t depth = Below(3);
  for (std::uint64_t i = 0; i < depth; ++i)
    dir += "\\D" + Number(Below(100000), 5);
  return dir;
}
// F and seven digits make exactly 8 characters; the bound of 10000000 keeps the number from
// needing an eighth digit.
std::string DataFile() {
  return "F" + Number(Below(10000000), 7) +
         std::string(DataExtensions[Below(std::size(DataExtensions))]);
}
std::string ProgramFile() {
  return "P" + Number(Below(10000000), 7) + ".EXE";
}
// Gives 1 to 20, so a disk 0 comes only from the lines that are wrong on purpose.
std::string Disk() {
  return Number(1 + Below(20));
}

void SubsLine() {
  if (!Mistake()) {
    Line(Subdir());
  } else if (Below(2) == 0) {
    Line(std::string(Program()) + "\\REPORTS2024");  // name too long
  } else {
    Line("\\" + Subdir());  // leading backslash
  }
}

void AutoLine() {
  if (Mistake()) {
    Line("SET TEMP=C:\\TEMP");  // a drive without %D
  } else if (Below(4) == 0) {
    Line("PATH=%D:\\" + std::string(Program()) + ";%PATH%");
  } else {
    Line("SET V" + Number(Below(100000)) + "=%D:\\" + Subdir());
  }
}

void ConfigLine() {
  // Drawn before the mistake test, so a mistaken line uses up this number too.
  std::uint64_t kind = Below(10);
  if (Mistake()) {
    Line("BUFFERS=0");
  } else if (kind == 0) {
    Line("FILES=" + Number(20 + Below(40)));
  } else if (kind == 1) {
    Line("BUFFERS=" + Number(10 + Below(30)));
  } else {
    // Kinds 2 to 9 land here, about eight in ten of the good lines.
    Line("DEVICE=%D:\\" + std::string(Program()) + "\\D" +
         Number(Below(100000), 5) + ".SYS");
  }
}

void HardDiskLine() {
  // Each of the three mistakes breaks one thing and leaves the rest of the line well formed; the
  // last adds a fourth comma where a good line has three.
  if (Mistake()) {
    std::uint64_t kind = Below(3);
    if (kind == 0)
      Line("C,0," + Subdir() + "," + DataFile());  // source disk 0
    else if (kind == 1)
      Line("E," + Disk() + "," + Subdir() + "," + DataFile());  // not an EXE
    else
      Line("C," + Disk() + "," + Subdir() + "," + DataFile() + ",EXTRA");
    return;
  }
  if (Below(5) == 0)
    Line("E," + Disk() + "," + Subdir() + "," + ProgramFile());
  else
    Line("C," + Disk() + "," + Subdir() + "," + DataFile());
}

// Same shape as a hard-disk line, but the third field is a destination disk number instead of a
// directory.
void FloppyLine() {
  if (Mistake()) {
    if (Below(2) == 0)
      Line("C," + Disk() + ",0," + DataFile());  // destination disk 0
    else
      Line("X," + Disk() + "," + Disk() + "," + DataFile());  // bad action
    return;
  }
  if (Below(5) == 0)
    Line("E," + Disk() + "," + Disk() + "," + ProgramFile());
  else
    Line("C," + Disk() + "," + Disk() + "," + DataFile());
}

void ExecuteLine() {
  std::string program = "%D:\\" + std::string(Program()) + "\\" + ProgramFile();
  if (Mistake())
    Line("C:\\SETUP\\INSTALL.EXE,V,Installing");  // a drive without %D
  else if (Below(2) == 0)
    Line(program + ",V,Setting up part " + Number(Below(1000)));
  else
    Line(program + ",N,");
}

void Section(std::string_view heading, void (*dataLine)(),
             std::uint64_t lines) {
  Line(heading);
  for (std::uint64_t i = 0; i < lines; ++i)
    dataLine();
}

void WriteFile(std::uint64_t lines) {
  Line("[TOPLINE]");
  Line("Harbor Point Office Suite 4.1 Installation");
  Line("[BOTLINE]");
  Line("Copyright 1994 Harbor Point Software.  All rights reserved.");
  Line("[TYPE]");
  Line("F");
  Line("[SIZE]");
  Line("48500000");
  Line("[DISPLAYSUB]");
  Line("Y");
  Line("[OVERWRITE]");
  Line("-O");
  // What the fixed sections above and below take; the rest is shared out.
  const std::uint64_t fixed = 40;
  // At 40 lines or fewer the data count is 10: the 4% sections round down to none, [HFILES] gets 4
  // and each floppy section 1.
  const std::uint64_t data = lines > fixed ? lines - fixed : 10;
  Section("[SUBS]", SubsLine, data * 4 / 100);
  Section("[AUTO]", AutoLine, data * 4 / 100);
  Section("[CONFIG]", ConfigLine, data * 4 / 100);
  Section("[HFILES]", HardDiskLine, data * 44 / 100);
  for (std::string_view floppy : {"[360]", "[720]", "[120]", "[144]"})
    Section(floppy, FloppyLine, data * 10 / 100);
  // Takes what 96% leaves, so it gets a line even when 4% would round down to none: 10 - 9 = 1.
  // The other sections round down separately, so the total is close to the count asked for, not
  // exact.
  Section("[EXECUTE]", ExecuteLine, data - data * 96 / 100);
  Line("[COLORS]");
  constexpr std::string_view Colors[] = {
      "TOPBOTTOM=31",  "BACKDROP=$30",    "INSTRUCTIONS=47", "F10=112",
      "INPUTTEXT=30",  "INPUTDATA=79",    "EXTRACTTEXT=31",  "DRIVESBOX=48",
      "DRIVELIGHT=78", "CHANGEDRIVE=148", "ERRORS=79",       "MESSAGES=31",
      "EXITMSG=30"};
  for (std::string_view color : Colors)
    Line(color);
  Line("[EXIT]");
  Line("%D:\\LEDGER");
  Line("[BACKUPEXT]");
  Line("BAK");
  Line("[PAUSE]");
  Line("Insert the next disk and press any key when ready.");
  Line("[EXITMESSAGE]");
  Line("Harbor Point Office Suite is installed.");
  Line("Type HPOFFICE to start it.");
}
}  // namespace

std::string GenerateIni(std::uint64_t lines, std::uint64_t seed) {
  // Starting again from the fixed state makes the result independent of earlier calls. The
  // multiplication spreads a small seed over the high bits; seed 0 leaves the fixed state as it
  // is.
  Random = {};
  Random.State ^= seed * 0xD1B54A32D192ED03u;
  // The previous call moved the string out, which leaves its content unspecified, so it is emptied
  // before use.
  Out.clear();
  // An estimate that saves regrowth; a longer text still fits, as appending grows the string.
  Out.reserve(lines * 32);
  WriteFile(lines);
  // Out is not a local, so without the move the whole text would be copied.
  return std::move(Out);
}
