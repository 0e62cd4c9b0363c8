/*
 * Finds two programs on the PATH and asks one of them, lpstat, whether printing can begin. Each
 * question runs as a child process whose standard output comes back through a pipe, in the C
 * locale so that the fixed English prefixes match. The checks stop at the first that fails, and
 * the second question is put only when neither environment variable names a destination. A child
 * that cannot be run or falls silent gives an empty answer, which matches no prefix and so counts
 * as not ready.
 */
#include "platform/PrintSpooler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Paths.h"

extern char** environ;

namespace {

// The limit applies to each wait for output, so it starts anew after every read.
constexpr int AnswerMilliseconds = 3000;

std::string ProgramOnPath(std::string_view program) {
  for (const std::string& dir : PathEntries()) {
    // An empty PATH entry means the current directory.
    std::string candidate =
        (dir.empty() ? "." : dir) + "/" + std::string(program);
    struct stat info {};
    // Directories can pass the X_OK test as well, hence the test for a regular file.
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The environment of the child, with messages in the untranslated form the
// answers are read in.
std::vector<char*> UntranslatedEnvironment(std::string& localeSetting) {
  std::vector<char*> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string_view(*entry).substr(0, 7) != "LC_ALL=")
      env.push_back(*entry);
  }
  // The vector holds bare pointers, so the caller owns this string and must keep it until the
  // child is spawned.
  localeSetting = "LC_ALL=C";
  env.push_back(localeSetting.data());
  env.push_back(nullptr);
  return env;
}

// Waits for the child so that no zombie stays behind. One that timed out is killed first, or the
// wait could last as long as the child does.
void EndChild(pid_t pid, bool kill) {
  if (kill)
    ::kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// What `program` with `option` writes on standard output; empty when it
// cannot be run or does not answer in time.
std::string CommandOutput(const std::string& program, const char* option) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null",
                                   O_RDONLY, 0);
  // The copy made by dup2 stays open across exec, while both pipe descriptors close there through
  // O_CLOEXEC.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  std::string localeSetting;
  std::vector<char*> env = UntranslatedEnvironment(localeSetting);
  std::string programCopy = program;
  std::string optionCopy = option;
  char* argv[] = {programCopy.data(), optionCopy.data(), nullptr};
  pid_t pid = -1;
  int rc =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end, read would never report end of file.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return {};
  }
  std::string out;
  bool timedOut = false;
  for (;;) {
    struct pollfd input = {fds[0], POLLIN, 0};
    int ready = poll(&input, 1, AnswerMilliseconds);
    if (ready < 0 && errno == EINTR)
      continue;
    // Zero is a timeout and a negative value a failed poll; either way the output read so far is
    // dropped.
    if (ready <= 0) {
      timedOut = true;
      break;
    }
    char buffer[512];
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  EndChild(pid, timedOut);
  return timedOut ? std::string() : out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool PrintSpoolerReady() {
  std::string lpstat = ProgramOnPath("lpstat");
  if (ProgramOnPath("lp").empty() || lpstat.empty())
    return false;
  if (!StartsWith(CommandOutput(lpstat, "-r"), "scheduler is running"))
    return false;
  if (IsSet("PRINTER") || IsSet("LPDEST"))
    return true;
  return StartsWith(CommandOutput(lpstat, "-d"), "system default destination:");
}
