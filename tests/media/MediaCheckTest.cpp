#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "check/ErrorReport.h"
#include "media/MediaCheck.h"
#include "media/MediaFixture.h"
#include "media/MediaSet.h"
#include "platform/ScratchDir.h"

namespace {

// The head of an INI file that has no critical error; the lists follow.
const std::string Head =
    "[TOPLINE]\r\nT\r\n[BOTLINE]\r\nB\r\n[TYPE]\r\nH\r\n[SIZE]\r\n"
    "100000\r\n[SUBS]\r\nAPP\r\n";  // Lines 1 to 10.

// The findings of the last media check, "LINE: message [code]" ("-" for
// the file as a whole).
std::vector<std::string> Findings() {
  std::vector<std::string> words;
  for (const MediaFinding& finding : MediaCheck.Findings) {
    std::string line =
        finding.Line == FileLevel ? "-" : std::to_string(finding.Line);
    words.push_back(line + ": " + finding.Message + " [" +
                    std::string(CheckRuleOf(finding.Rule).Code) + "]");
  }
  return words;
}

// Checks `ini` and then the set in `set` against it.
void CheckAgainst(const std::string& ini, const std::string& set) {
  RunCheck(ini);
  ASSERT_EQ("", OpenMediaSet(set));
  RunMediaCheck();
}

struct MediaEnd {
  ~MediaEnd() {
    ResetMediaCheck();
    ResetMediaSet();
  }
};

// The size mformat -f takes for the format.
std::string MformatSize(const FloppyFormat& format) {
  const std::pair<std::string_view, const char*> sizes[] = {
      {"360", "360"}, {"720", "720"}, {"120", "1200"}, {"144", "1440"}};
  for (const auto& [list, size] : sizes) {
    if (list == format.List)
      return size;
  }
  return "";
}

std::string Lines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += line;
  return text;
}

}  // namespace

TEST(MediaCheck, ACompleteSetPassesAsFoldersAndAsImages) {
  MediaEnd end;
  const std::string ini = Head +
                          "[HFILES]\r\nC,1,APP,SETUP.EXE\r\n"
                          "E,2,APP,DATA.EXE\r\nC,2,,readme.txt\r\n"
                          "[360]\r\nC,1,1,SETUP.EXE\r\nE,2,2,DATA.EXE\r\n"
                          "[EXECUTE]\r\n%D:\\APP\\SETUP.EXE,V,Wait\r\n";
  const std::vector<FixtureFile> disk1 = {{"SETUP.EXE", 3000}};
  const std::vector<FixtureFile> disk2 = {{"DATA.EXE", 40000},
                                          {"README.TXT", 10}};
  MediaFixture folders;
  folders.Folder("DISK1", disk1);
  folders.Folder("DISK2", disk2);
  MediaFixture images;
  ASSERT_TRUE(images.Image("DISK1.IMG", "360", disk1));
  ASSERT_TRUE(images.Image("DISK2.IMG", "360", disk2));
  for (const MediaFixture* fixture : {&folders, &images}) {
    CheckAgainst(ini, fixture->Set);
    EXPECT_TRUE(ErrorLog.empty()) << ReportedErrors().front();
    EXPECT_EQ(std::vector<std::string>{}, Findings()) << fixture->Set;
    EXPECT_EQ(43010u, MediaCheck.HardDiskBytes.Value);
    EXPECT_TRUE(MediaCheck.HardDiskBytes.AtLeast) << "an E line's archive";
  }
}

TEST(MediaCheck, EachRuleIsReportedOnTheLineThatNamesTheFile) {
  MediaEnd end;
  struct Case {
    const char* Title;
    std::string Lists;  ///< From line 11 on.
    std::vector<std::pair<std::string, std::vector<FixtureFile>>> Disks;
    std::vector<std::string> Want;
  };
  const Case cases[] = {
      {"missing, on another disk, on a disk the set lacks, not a FAT name",
       "[HFILES]\r\nC,1,APP,MISSING.TXT\r\nC,1,APP,ELSE.TXT\r\n"
       "C,5,APP,NODISK.TXT\r\nC,1,APP,BAD NAME.TXT\r\nC,5,APP,ELSE.TXT\r\n",
       {{"DISK1", {}}, {"DISK2", {{"ELSE.TXT", 1}}}},
       {"12: MISSING.TXT is not on distribution disk 1. [INI1001]",
        "13: ELSE.TXT is not on distribution disk 1; it is on disk 2. "
        "[INI1002]",
        "14: NODISK.TXT is to be on distribution disk 5, which the set does "
        "not have. [INI1003]",
        "15: BAD NAME.TXT is not a valid file name on a FAT disk. [INI1004]",
        "16: ELSE.TXT is not on distribution disk 5; it is on disk 2. "
        "[INI1002]"}},
      {"an empty file name, on the line that leaves it empty",
       "[HFILES]\r\nC,1,APP,A.TXT\r\nC,1,APP,\r\n[360]\r\nC,1,1,\r\n",
       {{"DISK1", {{"A.TXT", 1}}}},
       {"13:  is not a valid file name on a FAT disk. [INI1004]",
        "15:  is not a valid file name on a FAT disk. [INI1004]"}},
      {"the floppy lists are looked up the same way",
       "[HFILES]\r\nC,1,APP,A.TXT\r\n[720]\r\nC,1,1,A.TXT\r\nC,2,1,B.TXT\r\n"
       "[144]\r\nc,1,3,b.txt\r\n",
       {{"1", {{"a.txt", 1}}}, {"2", {{"B.TXT", 1}}}},
       {"17: B.TXT is not on distribution disk 1; it is on disk 2. "
        "[INI1002]"}},
      {"a program that no line puts in place",
       "[HFILES]\r\nC,1,APP,SETUP.EXE\r\n[EXECUTE]\r\n"
       "%D:\\APP\\setup.exe,N,\r\nINSTALL.BAT,N,\r\n",
       {{"DISK1", {{"SETUP.EXE", 1}}}},
       {"15: INSTALL.BAT is run by [EXECUTE] but is not a file the "
        "installation puts in place. [INI1007]"}},
      {"an E line may unpack any program, so none is reported",
       "[HFILES]\r\nE,1,APP,PACK.EXE\r\n[EXECUTE]\r\nINSTALL.BAT,N,\r\n",
       {{"DISK1", {{"PACK.EXE", 1}}}},
       {}},
      {"[SIZE] smaller than the files, exactly and at least",
       "[HFILES]\r\nC,1,APP,BIG.DAT\r\nC,1,APP,ONE.DAT\r\n",
       {{"DISK1", {{"BIG.DAT", 99999}, {"ONE.DAT", 2}}}},
       {"-: [SIZE] is 100000 bytes, but the [HFILES] files take 100001 "
        "bytes. [INI1010]"}},
      {"an E line's archive is a lower bound of the need",
       "[HFILES]\r\nE,1,APP,BIG.EXE\r\n",
       {{"DISK1", {{"BIG.EXE", 100001}}}},
       {"-: [SIZE] is 100000 bytes, but the [HFILES] files take at least "
        "100001 bytes. [INI1010]"}},
      {"a [SIZE] of the files' total exactly passes",
       "[HFILES]\r\nC,1,APP,BIG.DAT\r\n",
       {{"DISK1", {{"BIG.DAT", 100000}}}},
       {}},
      {"a destination disk's clusters, at least with an E line",
       "[HFILES]\r\nC,1,APP,A.TXT\r\n[360]\r\nC,1,2,A.TXT\r\n"
       "E,1,2,B.EXE\r\n",
       {{"DISK1", {{"A.TXT", 1}, {"B.EXE", 354 * 1024}}}},
       {"-: Destination disk 2 of [360] needs at least 355 clusters of 1024 "
        "bytes; a 360K disk has room for 354. [INI1008]"}},
      {"a destination disk's root directory",
       "[HFILES]\r\nC,1,APP,A.TXT\r\n[720]\r\n" +
           Lines("C,1,1,A.TXT\r\n", 113) + "[120]\r\n" +
           Lines("C,1,1,A.TXT\r\n", 224) + "[144]\r\n" +
           Lines("C,1,4,A.TXT\r\n", 224) + "E,1,4,A.EXE\r\n",
       {{"DISK1", {{"A.TXT", 0}, {"A.EXE", 0}}}},
       {"-: Destination disk 1 of [720] holds 113 files; the root directory "
        "of a 720K disk has room for 112. [INI1009]",
        "-: Destination disk 4 of [144] holds at least 225 files; the root "
        "directory of a 1.44MB disk has room for 224. [INI1009]"}},
  };
  for (const Case& c : cases) {
    MediaFixture fixture;
    for (const auto& [name, files] : c.Disks)
      fixture.Folder(name, files);
    CheckAgainst(Head + c.Lists, fixture.Set);
    EXPECT_EQ(std::vector<std::string>{}, ValidatorErrors()) << c.Title;
    EXPECT_EQ(c.Want, Findings()) << c.Title;
  }
}

// Each format's data area, to the byte: one file that fills it, and the
// same with one byte more. mtools itself agrees on an image of the format.
TEST(MediaCheck, ADestinationDiskExactlyFullFitsAndOneByteOverDoesNot) {
  MediaEnd end;
  for (const FloppyFormat& format : FloppyFormats) {
    const std::uint64_t full =
        std::uint64_t{format.Clusters} * format.ClusterSize;
    const std::string list = "[" + std::string(format.List) + "]";
    for (std::uint64_t size : {full, full + 1}) {
      MediaFixture fixture;
      fixture.Folder("DISK1", {{"FILL.DAT", size - 1}, {"ONE.DAT", 1}});
      CheckAgainst(Head + "[HFILES]\r\nC,1,APP,ONE.DAT\r\n" + list +
                       "\r\nC,1,3,FILL.DAT\r\nC,1,3,ONE.DAT\r\n",
                   fixture.Set);
      std::uint64_t clusters =
          (size - 1 + format.ClusterSize - 1) / format.ClusterSize + 1;
      std::vector<std::string> want;
      if (clusters > format.Clusters) {
        want.push_back("-: Destination disk 3 of " + list + " needs " +
                       std::to_string(clusters) + " clusters of " +
                       std::to_string(format.ClusterSize) + " bytes; a " +
                       std::string(format.Name) + " disk has room for " +
                       std::to_string(format.Clusters) + ". [INI1008]");
      }
      EXPECT_EQ(want, Findings()) << list << " " << size;
      ASSERT_EQ(1u, MediaCheck.Destinations.size());
      EXPECT_EQ(size, MediaCheck.Destinations[0].Bytes.Value);
      // The same two files on a real image of the format.
      MediaFixture image;
      EXPECT_EQ(clusters <= format.Clusters,
                image.Image("DISK1.IMG", MformatSize(format),
                            {{"FILL.DAT", size - 1}, {"ONE.DAT", 1}}))
          << list << " " << size << " on an image";
    }
  }
}

TEST(MediaCheck, NamesMatchIgnoringCaseOnFoldersAndImages) {
  MediaEnd end;
  const std::string ini = Head +
                          "[HFILES]\r\nC,1,APP,Setup.Exe\r\n"
                          "C,1,APP,LONGNAME9.TXT\r\n";
  const std::vector<FixtureFile> files = {{"setup.exe", 5},
                                          {"LongName.txt", 7}};
  MediaFixture folders;
  folders.Folder("disk1", files);
  MediaFixture images;
  ASSERT_TRUE(images.Image("Disk1.Img", "720", files));
  for (const MediaFixture* fixture : {&folders, &images}) {
    CheckAgainst(ini, fixture->Set);
    EXPECT_EQ(std::vector<std::string>{}, Findings()) << fixture->Set;
    EXPECT_EQ(12u, MediaCheck.HardDiskBytes.Value) << fixture->Set;
  }
}

// A disk that cannot be read is one finding; its files are not reported
// missing, and the rest of the set is still checked.
TEST(MediaCheck, ABadDiskOrMissingMtoolsIsOneFindingAndTheRestGoesOn) {
  MediaEnd end;
  const std::string ini = Head +
                          "[HFILES]\r\nC,1,APP,A.TXT\r\nC,2,APP,B.TXT\r\n"
                          "C,1,APP,BAD NAME\r\n";
  MediaFixture fixture;
  ASSERT_TRUE(fixture.Image("DISK1.IMG", "1440", {}));
  // Not a FAT image: random-looking bytes of a floppy's size.
  std::string junk;
  for (std::uint32_t i = 0; i < 1474560; ++i)
    junk += static_cast<char>((i % 251 * 7919 + 13) % 251);
  fixture.Dir.Touch("set/DISK2.IMG", junk);
  CheckAgainst(ini, fixture.Set);
  EXPECT_EQ((std::vector<std::string>{
                "-: Distribution disk 2 (DISK2.IMG) cannot be read: mdir says "
                "\"init :: non DOS media\" [INI1005]",
                "12: A.TXT is not on distribution disk 1. [INI1001]",
                "14: BAD NAME is not a valid file name on a FAT disk. "
                "[INI1004]"}),
            Findings());
  {
    ScratchDir empty;
    EnvGuard path("PATH", empty.Path);
    RunMediaCheck();
  }
  EXPECT_EQ((std::vector<std::string>{
                "-: The disk images cannot be read: mdir (of mtools) is not "
                "on the PATH [INI1006]",
                "14: BAD NAME is not a valid file name on a FAT disk. "
                "[INI1004]"}),
            Findings());
}
