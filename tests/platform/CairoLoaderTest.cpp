/*
 * Checks that cairo is loaded only when PDF output asks for it, and that failing to load it gives
 * a clear error. The first test calls the loader and the PDF printer directly; the others run the
 * program and look at its status, its messages, or the dynamic loader's trace of the libraries it
 * started. They depend on the GNU loader, through LD_DEBUG, LD_PRELOAD and the exact wording of
 * its errors.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "platform/CairoLoader.h"
#include "platform/PdfPrinter.h"
#include "platform/ScratchDir.h"

namespace {

// Quoted because it is pasted into a command line.
const std::string SetupIni = Quote(Examples + "SETUP.INI");

// The libraries the dynamic loader started in a run of the program, by file
// name, as LD_DEBUG=libs tells them.
std::set<std::string> LibrariesStarted(const std::string& args) {
  std::string out, err;
  // The loader writes its trace to standard error, so that stream is searched. The program's own
  // exit status does not matter here.
  RunProgram(args, out, err, "", "LD_DEBUG=libs");
  std::set<std::string> names;
  std::istringstream lines(err);
  const std::string marker = "calling init: ";
  for (std::string line; std::getline(lines, line);) {
    std::size_t at = line.find(marker);
    if (at == std::string::npos)
      continue;
    // A line ending in "calling init: /lib/libc.so.6" gives "libc.so.6". For a path without a
    // slash rfind returns npos, and npos + 1 is 0, so the whole name is kept.
    std::string path = line.substr(at + marker.size());
    names.insert(path.substr(path.rfind('/') + 1));
  }
  return names;
}

// The C and C++ runtimes, and those of the sanitizers in such a build.
bool IsRuntime(const std::string& name) {
  // Prefixes leave the version open, so "libc.so" takes in "libc.so.6". The ".so" is needed: a
  // bare "libc" would also take in "libcairo.so.2".
  for (const char* prefix : {"ld-linux", "libc.so", "libm.so", "libgcc_s.so",
                             "libstdc++.so", "libasan.so", "libubsan.so"}) {
    if (name.starts_with(prefix))
      return true;
  }
  return false;
}

}  // namespace

TEST(CairoLoader, AMissingLibraryOrFunctionIsToldAndKeepsTheLoadedOne) {
  struct Case {
    const char* File;
    std::string WantReason;  // the loader's, ending the message
  };
  const Case cases[] = {
      {"libinicheck-no-such-cairo.so.2",
       "libinicheck-no-such-cairo.so.2: cannot open shared object file: No "
       "such file or directory"},
      // A library that is there but is not cairo (named by its full path).
      {"libm.so.6", "libm.so.6: undefined symbol: cairo_create"},
  };
  const std::string prefix =
      "printer out.pdf: PDF output needs the cairo library: ";
  Failure loaded;
  // A working cairo must be in place first, because the end of the test shows that the failed
  // loads below did not disturb it.
  ASSERT_TRUE(LoadCairo("printer out.pdf", loaded)) << loaded.Message;
  for (const Case& c : cases) {
    Failure failure;
    EXPECT_FALSE(LoadCairoFrom(c.File, "printer out.pdf", failure)) << c.File;
    EXPECT_EQ(ELIBACC, failure.Errnum) << c.File;
    // Only the start and the end are compared, since the loader may put the directory of libm.so.6
    // between them.
    EXPECT_TRUE(failure.Message.starts_with(prefix) &&
                failure.Message.ends_with(c.WantReason))
        << failure.Message;
  }
  // The cairo loaded before still draws a document.
  ScratchDir dir;
  int fd = open(dir.File("out.pdf").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  Failure failure;
  // The && stops at the first step that fails, so the message printed is that step's own.
  EXPECT_TRUE(StartPdfDocument(fd, "printer out.pdf", failure) &&
              WritePdfText("page\r\n", failure) && FinishPdfDocument(failure))
      << failure.Message;
  // Closing succeeds only if the printer left the descriptor open: it stays the caller's to close.
  EXPECT_EQ(0, close(fd));
  EXPECT_TRUE(ReadFileBytes(dir.File("out.pdf")).starts_with("%PDF-"));
}

TEST(CairoLoader, ABatchCheckStartsOnlyTheRuntimesAndAPdfTargetAddsCairo) {
  std::set<std::string> batch = LibrariesStarted("--batch " + SetupIni);
  // Without this an empty trace would pass, since the loop below would have no name to object to.
  ASSERT_TRUE(batch.contains("libc.so.6")) << "LD_DEBUG told nothing";
  for (const std::string& name : batch)
    EXPECT_TRUE(IsRuntime(name)) << name << " is loaded by a batch check";
  ScratchDir dir;
  std::set<std::string> pdf = LibrariesStarted(
      "--batch --printer=" + dir.File("out.pdf") + " " + SetupIni);
  EXPECT_TRUE(pdf.contains("libcairo.so.2"));
}

TEST(CairoLoader, APdfTargetWithoutCairoIsAnErrorNamingIt) {
  ScratchDir dir;
  std::string out, err;
  // The sanitizers' runtime would otherwise insist on coming first.
  std::string environment = std::string("LD_PRELOAD=") + NO_CAIRO_LIBRARY +
                            " ASAN_OPTIONS=verify_asan_link_order=0";
  // The preloaded library makes the search for cairo end at a path that does not exist. The error
  // number itself becomes the exit status, and no report is printed.
  EXPECT_EQ(ELIBACC, RunProgram("--batch --printer=" + dir.File("out.pdf") +
                                    " " + SetupIni,
                                out, err, "", environment));
  EXPECT_EQ("inicheck: printer " + dir.File("out.pdf") +
                ": PDF output needs the cairo library: "
                "/nonexistent/libcairo.so.2: cannot open shared object file: "
                "No such file or directory\n",
            err);
  EXPECT_EQ("", out);
}
