// A double fork: the intermediate child exits at once and is reaped here, so the
// opener is adopted by init and never becomes our zombie. A close-on-exec pipe tells
// whether the exec succeeded: it reads end-of-file on success, the errno on failure.
#include "shellexec/launcher.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace brisvo::shellexec {
namespace {

constexpr const char* kDefaultLauncher = "xdg-open";

std::string& Launcher() {
  static auto* launcher = new std::string(kDefaultLauncher);
  return *launcher;
}

void CloseQuietly(int fd) {
  if (fd >= 0) close(fd);
}

// Runs in the forked children: only calls that are safe after fork.
[[noreturn]] void RunOpener(char* const* argv, int report, int input) {
  setsid();
  const pid_t opener = fork();
  if (opener != 0) _exit(opener < 0 ? 1 : 0);
  if (input >= 0) dup2(input, STDIN_FILENO);
  execvp(argv[0], argv);
  const int error = errno;
  const ssize_t written = write(report, &error, sizeof error);
  (void)written;
  _exit(127);
}

}  // namespace

bool LaunchDetached(const std::string& command, const std::string& argument) {
  if (command.empty()) return false;
  std::string program = command;
  std::string value = argument;
  std::vector<char*> argv{program.data(), value.data(), nullptr};

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    RunOpener(argv.data(), report[1], input);
  }
  close(report[1]);
  CloseQuietly(input);
  if (child < 0) {
    close(report[0]);
    return false;
  }

  int status = 0;
  pid_t reaped;
  do {
    reaped = waitpid(child, &status, 0);
  } while (reaped < 0 && errno == EINTR);
  // A program that ignores SIGCHLD has its children reaped for it.
  const bool reapedElsewhere = reaped < 0 && errno == ECHILD;
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  const bool intermediateFine =
      reapedElsewhere || (reaped == child && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return intermediateFine && got == 0;
}

std::string LauncherCommand() { return Launcher(); }

void SetLauncherForTests(std::string command) {
  Launcher() = command.empty() ? std::string(kDefaultLauncher) : std::move(command);
}

}  // namespace brisvo::shellexec
