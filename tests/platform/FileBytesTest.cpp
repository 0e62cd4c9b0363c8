#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <thread>

#include "platform/FileBytes.h"
#include "platform/ScratchDir.h"

namespace {

// 0, or the error number of the failure.
int ReadFileErrno(const std::string& path, FileBytes& bytes,
                  std::size_t maxSize) {
  Failure failure;
  return ReadWholeFile(path, bytes, maxSize, failure) ? 0 : failure.Errnum;
}

int ReadFdErrno(int fd, FileBytes& bytes, std::size_t maxSize) {
  Failure failure;
  return ReadDescriptor(fd, "fd", bytes, maxSize, failure) ? 0 : failure.Errnum;
}

std::string AsText(const FileBytes& bytes) {
  return bytes.Size == 0 ? std::string()
                         : std::string(bytes.Data.get(), bytes.Size);
}

// `text` written into a pipe by another thread; the read end is returned.
struct PipeFeed {
  explicit PipeFeed(std::string text) : Text(std::move(text)) {
    EXPECT_EQ(0, pipe(Ends));
    Writer = std::thread([this] {
      std::string_view rest = Text;
      while (!rest.empty()) {
        // Small writes: the reader sees many short reads.
        ssize_t n = write(Ends[1], rest.data(),
                          std::min<std::size_t>(rest.size(), 10000));
        if (n <= 0)
          break;
        rest.remove_prefix(static_cast<std::size_t>(n));
      }
      close(Ends[1]);
    });
  }
  ~PipeFeed() {
    Writer.join();
    close(Ends[0]);
  }
  int ReadEnd() const { return Ends[0]; }
  std::string Text;
  int Ends[2] = {-1, -1};
  std::thread Writer;
};

std::string Pattern(std::size_t size) {
  std::string text(size, ' ');
  for (std::size_t i = 0; i < size; ++i)
    text[i] = static_cast<char>('a' + i * 7 % 26);
  return text;
}

}  // namespace

TEST(ReadWholeFile, ReadsBytesAndReportsErrno) {
  ScratchDir dir;
  dir.Touch("a.ini", std::string("A\r\n\0B\x1A", 6));
  FileBytes bytes;
  EXPECT_EQ(0, ReadFileErrno(dir.Path + "/a.ini", bytes, 100));
  EXPECT_EQ(std::string("A\r\n\0B", 5), AsText(bytes)) << "26 ends the text";
  dir.Touch("empty.ini", "");
  EXPECT_EQ(0, ReadFileErrno(dir.Path + "/empty.ini", bytes, 100));
  EXPECT_EQ(0u, bytes.Size);
  EXPECT_EQ(ENOENT, ReadFileErrno(dir.Path + "/missing.ini", bytes, 100));
  EXPECT_EQ(EISDIR, ReadFileErrno(dir.Path, bytes, 100));
  EXPECT_EQ(ENOENT, ReadFileErrno(dir.Path + "/no/such.ini", bytes, 100));
  Failure failure;
  EXPECT_FALSE(ReadWholeFile(dir.Path, bytes, 100, failure));
  EXPECT_EQ(dir.Path + ": Is a directory", failure.Message);
  EXPECT_EQ(0u, bytes.Size);
  EXPECT_EQ(nullptr, bytes.Data);
}

TEST(ReadWholeFile, ReadsAFileOfMegabytesWhole) {
  ScratchDir dir;
  // Big enough for the block that may lie on huge pages.
  std::string text = Pattern(5'000'001);
  dir.Touch("big.ini", text);
  FileBytes bytes;
  EXPECT_EQ(0, ReadFileErrno(dir.Path + "/big.ini", bytes, text.size()));
  EXPECT_TRUE(AsText(bytes) == text);
}

TEST(ReadWholeFile, RefusesMoreThanTheLimitAsTooLarge) {
  ScratchDir dir;
  dir.Touch("a.ini", "12345");
  FileBytes bytes;
  EXPECT_EQ(0, ReadFileErrno(dir.Path + "/a.ini", bytes, 5));
  EXPECT_EQ("12345", AsText(bytes));
  EXPECT_EQ(EFBIG, ReadFileErrno(dir.Path + "/a.ini", bytes, 4));
  EXPECT_EQ(0u, bytes.Size);
  // Sparse: refused from its size alone, before anything is read.
  std::string big = dir.Path + "/big.ini";
  dir.Touch("big.ini", "");
  ASSERT_EQ(0, truncate(big.c_str(), off_t{1} << 32));
  EXPECT_EQ(EFBIG, ReadFileErrno(big, bytes, UINT32_MAX));
  EXPECT_EQ(0u, bytes.Size);
}

TEST(ReadDescriptor, ReadsAPipeThatOutgrowsEveryBlock) {
  std::string text = Pattern(1'000'003);
  {
    PipeFeed feed(text);
    FileBytes bytes;
    EXPECT_EQ(0, ReadFdErrno(feed.ReadEnd(), bytes, text.size()));
    EXPECT_TRUE(AsText(bytes) == text);
  }
  {
    PipeFeed feed(text);
    FileBytes bytes;
    EXPECT_EQ(EFBIG, ReadFdErrno(feed.ReadEnd(), bytes, text.size() - 1));
    EXPECT_EQ(0u, bytes.Size);
    EXPECT_EQ(nullptr, bytes.Data);
    // The writer still needs a reader to finish.
    char sink[1 << 16];
    while (read(feed.ReadEnd(), sink, sizeof sink) > 0) {
    }
  }
}

TEST(ReadDescriptor, StopsAtCharacter26WithoutWaitingForTheEnd) {
  int ends[2];
  ASSERT_EQ(0, pipe(ends));
  // The writer stays open: a read past the 26 would wait for ever.
  std::string text = "[TOPLINE]\r\nA\x1A[more]";
  ASSERT_EQ(static_cast<ssize_t>(text.size()),
            write(ends[1], text.data(), text.size()));
  FileBytes bytes;
  EXPECT_EQ(0, ReadFdErrno(ends[0], bytes, 100));
  EXPECT_EQ("[TOPLINE]\r\nA", AsText(bytes));
  close(ends[0]);
  close(ends[1]);
}

TEST(ReadDescriptor, ReadsAFileFromWhereItStands) {
  ScratchDir dir;
  dir.Touch("a.ini", "skip;keep");
  int fd = open((dir.Path + "/a.ini").c_str(), O_RDONLY);
  ASSERT_LE(0, fd);
  ASSERT_EQ(5, lseek(fd, 5, SEEK_SET));
  FileBytes bytes;
  // Only what is left counts against the limit.
  EXPECT_EQ(0, ReadFdErrno(fd, bytes, 4));
  EXPECT_EQ("keep", AsText(bytes));
  close(fd);
  EXPECT_EQ(EBADF, ReadFdErrno(fd, bytes, 4));
}

namespace {

// The file being read and how it changes after the first piece arrives.
std::string ChangingPath;
void (*ChangeAfterFirstPiece)(const std::string& path) = nullptr;

void ChangeOnce(const char* /*data*/, std::size_t /*used*/,
                std::size_t /*expected*/) {
  if (ChangeAfterFirstPiece != nullptr)
    ChangeAfterFirstPiece(ChangingPath);
  ChangeAfterFirstPiece = nullptr;
}

}  // namespace

// A regular file is read as it was when opened: one cut short meanwhile is a
// failure, never a shorter clean text; what it grows by is left unread.
TEST(ReadWholeFile, ReadsAFileAsItWasWhenOpened) {
  constexpr std::size_t Size = 3u << 20;  // three pieces of a megabyte
  struct Case {
    const char* What;
    void (*Change)(const std::string& path);
    int WantErrno;
    std::size_t WantSize;
  };
  const Case cases[] = {
      {"untouched", [](const std::string&) {}, 0, Size},
      {"cut short",
       [](const std::string& path) {
         ASSERT_EQ(0, truncate(path.c_str(), (3u << 20) / 2));
       },
       EIO, 0},
      {"emptied",
       [](const std::string& path) { ASSERT_EQ(0, truncate(path.c_str(), 0)); },
       EIO, 0},
      {"grown",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary | std::ios::app)
             << std::string(1u << 20, 'g');
       },
       0, Size},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ChangingPath = dir.Touch("big.ini", Pattern(Size));
    ChangeAfterFirstPiece = c.Change;
    FileBytes bytes;
    Failure failure;
    bool ok = ReadWholeFile(ChangingPath, bytes, SIZE_MAX, failure, ChangeOnce);
    EXPECT_EQ(c.WantErrno, ok ? 0 : failure.Errnum) << c.What;
    EXPECT_EQ(c.WantSize, bytes.Size) << c.What;
    if (c.WantErrno == EIO) {
      EXPECT_EQ(ChangingPath + ": changed while it was read", failure.Message)
          << c.What;
    }
    if (ok) {
      EXPECT_EQ(Pattern(Size), AsText(bytes)) << c.What;
    }
  }
}
