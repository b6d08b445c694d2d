// A tiny work queue: every picture, sound and skeleton is one independent job.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Job {
  std::string name;
  double cost = 1;  // rough relative cost; the heaviest start first
  std::function<void()> run;
};

// Cores this process may use (honours CPU affinity, e.g. taskset).
int usableCores();
void runJobs(std::vector<Job> jobs, int threads);

}  // namespace assetgen
