/*
 * Counts the cores open to this process and runs a job list, heaviest first, on threads that claim
 * work through one atomic index.
 */
#include "Jobs.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>

namespace assetgen {

int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

void runJobs(std::vector<Job> jobs, int threads) {
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const Job& a, const Job& b) { return a.cost > b.cost; });
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (;;) {
      // Each index goes to one worker, so no job runs twice.
      const size_t i = next.fetch_add(1);
      if (i >= jobs.size()) return;
      try {
        jobs[i].run();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: job %s failed: %s\n", jobs[i].name.c_str(), e.what());
      }
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the caller works too: 4 threads means three extra.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
}

}  // namespace assetgen
