#pragma once
// Runs a program to its end and reports what the kernel counted: wall time, peak resident
// memory, exit status, and what it wrote on its standard output.
#include <string>
#include <vector>

struct ChildRun {
  bool started = false;
  int exitStatus = -1;  ///< the exit code; -1 when it did not exit normally
  double wallSeconds = 0;
  double firstLineSeconds = 0;  ///< from the start until its first line of output came

  double peakMegabytes = 0;  ///< the child's largest resident set
  std::string output;        ///< its standard output (standard error goes to /dev/null)
};

/// Runs `arguments[0]` with the arguments, no shell involved.
ChildRun runChild(const std::vector<std::string>& arguments);
