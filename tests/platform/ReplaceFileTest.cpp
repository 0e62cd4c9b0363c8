/*
 * Checks the two halves of writing a file by replacement: finding out what stands at a target,
 * through links, and putting new bytes there in one step. A replacement is opened, written through
 * its Fd and then either finished or abandoned; the target shows the new bytes only after
 * finishing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/ReplaceFile.h"
#include "platform/ScratchDir.h"

// What the save box and PDF targets see before writing: links followed by
// name (dangling ones and chains too), the kind of what stands there.
TEST(InspectWriteTarget, FollowsLinksAndTellsTheKind) {
  ScratchDir dir;
  // The links and the cases use relative names, so all of them are resolved from this directory.
  CurrentDirGuard here(dir.Path);
  dir.Touch("file.prn");
  dir.MakeDir("sub");
  ASSERT_EQ(0, symlink("file.prn", "link.prn"));
  ASSERT_EQ(0, symlink("link.prn", "chain.prn"));
  ASSERT_EQ(0, symlink("made.prn", "dangling.prn"));
  ASSERT_EQ(0, symlink("sub/deeper.prn", "into.prn"));
  ASSERT_EQ(0, symlink("sub", "dirlink"));
  ASSERT_EQ(0, symlink("loop2", "loop1"));
  ASSERT_EQ(0, symlink("loop1", "loop2"));
  struct Case {
    std::string Path;
    WriteTargetKind WantKind;
    bool WantLink;
    std::string WantEnd;  ///< Where a link says it leads.
  };
  // A link to a name that does not exist is Missing but still tells where a write would land, as
  // made.prn does. A loop has no end, so loop1 is reported as leading to itself.
  const Case cases[] = {
      {"missing.prn", WriteTargetKind::Missing, false, ""},
      {"file.prn", WriteTargetKind::File, false, ""},
      {"sub", WriteTargetKind::Directory, false, ""},
      {"link.prn", WriteTargetKind::File, true, "file.prn"},
      {"chain.prn", WriteTargetKind::File, true, "file.prn"},
      {"dangling.prn", WriteTargetKind::Missing, true, "made.prn"},
      {"into.prn", WriteTargetKind::Missing, true, "sub/deeper.prn"},
      {"dirlink", WriteTargetKind::Directory, true, "sub"},
      {"/dev/null", WriteTargetKind::Other, false, ""},
      {"loop1", WriteTargetKind::Missing, true, "loop1"},
  };
  for (const Case& c : cases) {
    WriteTargetRecord target = InspectWriteTarget(c.Path);
    EXPECT_EQ(c.WantKind, target.Kind) << c.Path;
    EXPECT_EQ(c.WantLink, target.IsLink) << c.Path;
    // LinkEnd is compared only for links; for other targets the test asks nothing of it.
    if (c.WantLink) {
      EXPECT_EQ(c.WantEnd, target.LinkEnd) << c.Path;
    }
  }
  std::string end;
  EXPECT_FALSE(FollowLinksByName("loop1", end));
  // The reason is in errno, so it is read before another system call can change it.
  EXPECT_EQ(ELOOP, errno);
}

// A temporary name fits beside any name the directory takes, and a
// failure leaves neither a file beside nor a changed target.
TEST(ReplaceFile, TemporaryNamesFitAndFailuresLeaveNothing) {
  ScratchDir dir;
  // Linux file systems commonly allow 255 bytes in a name. A suffix added to the target's name
  // would have 8 bytes of room at 247, 4 at 251 and none at 255.
  for (std::size_t length : {1u, 200u, 247u, 251u, 255u}) {
    std::string target = dir.File(std::string(length, 'n'));
    ReplacementRecord file;
    file.Label = "t";
    Failure failure;
    ASSERT_TRUE(OpenReplacement(file, target, failure))
        << length << ": " << failure.Message;
    EXPECT_FALSE(file.WorkPath.empty()) << length;
    AbandonReplacement(file);
    // Nothing stood at the target before, so after abandoning nothing may stand there either.
    EXPECT_EQ(-1, access(target.c_str(), F_OK)) << length;
  }
  std::string old = dir.Touch("old.prn", "old bytes");
  ReplacementRecord file;
  file.Label = "t";
  Failure failure;
  ASSERT_TRUE(OpenReplacement(file, old, failure)) << failure.Message;
  ASSERT_EQ(3, write(file.Fd, "new", 3));
  AbandonReplacement(file);
  // The three bytes already written must not have reached the target.
  EXPECT_EQ("old bytes", dir.Read("old.prn"));
  // The same record is opened again, so abandoning has to leave it fit for reuse.
  ASSERT_TRUE(OpenReplacement(file, old, failure)) << failure.Message;
  ASSERT_EQ(3, write(file.Fd, "new", 3));
  ASSERT_TRUE(FinishReplacement(file, failure)) << failure.Message;
  EXPECT_EQ("new", dir.Read("old.prn"));
  // Counts the whole directory after six abandoned replacements and one finished, so a work file
  // left by any of them raises the count above 1.
  EXPECT_EQ(1u, static_cast<std::size_t>(
                    std::distance(std::filesystem::directory_iterator(dir.Path),
                                  std::filesystem::directory_iterator())))
      << "old.prn alone: a file left beside";
}
