/*
 * Starts a program with fork and execv, and catches its standard output through a pipe. The parent
 * reads until the pipe closes, noting when the first newline arrives, and then reaps the child
 * with wait4, which also yields its resource usage. When a step before that fails, the result
 * keeps `started` false.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

ChildRun runChild(const std::vector<std::string>& arguments) {
  ChildRun run;
  if (arguments.empty()) return run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  std::vector<char*> argv;
  // These pointers borrow the strings in `arguments`, which outlive the exec.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return run;
  }
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execv(argv[0], argv.data());
    // Reached when execv fails: the parent then sees a started run with exit status 127.
    _exit(127);
  }
  // The parent's copy of the write end must go, or read would never report the end of output.
  close(pipeEnds[1]);
  char buffer[4096];
  // Drained before waiting, since a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    run.output.append(buffer, std::size_t(n));
    if (run.firstLineSeconds == 0 && run.output.find('\n') != std::string::npos)
      run.firstLineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  close(pipeEnds[0]);
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.started = true;
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return run;
}
