#pragma once
// How much memory this process holds, from /proc/self/status (Linux): what the autoplay's
// long runs report at their start, middle and end.
#include <optional>
#include <string>

namespace tarvix::host {

struct ProcessMemory {
  long residentKiB = 0;  ///< VmRSS: in memory now
  long peakKiB = 0;      ///< VmHWM: the most it has held
};

/// Nothing when the figures cannot be read.
std::optional<ProcessMemory> readProcessMemory();
/// "104.2 MiB resident, peak 110.0 MiB", or "memory unknown".
std::string describeProcessMemory();

}  // namespace tarvix::host
