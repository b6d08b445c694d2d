/*
 * Scans the kernel's status text word by word for the two memory figures and turns them into a
 * line for the log; a result needs both figures, so a partial read counts as unknown.
 */
#include "ProcessMemory.h"

#include <cstdio>
#include <fstream>

namespace tarvix::host {

std::optional<ProcessMemory> readProcessMemory() {
  std::ifstream status("/proc/self/status");
  if (!status) return std::nullopt;
  ProcessMemory memory;
  bool resident = false, peak = false;
  std::string key;
  long value = 0;
  std::string unit;
  while (status >> key) {
    if (key == "VmRSS:" && status >> value >> unit) {
      memory.residentKiB = value;
      resident = true;
    } else if (key == "VmHWM:" && status >> value >> unit) {
      memory.peakKiB = value;
      peak = true;
    } else {
      // Skips the rest of a line that is not wanted, so its values are not taken for keys.
      status.ignore(4096, '\n');
    }
  }
  if (!resident || !peak) return std::nullopt;
  return memory;
}

std::string describeProcessMemory() {
  const std::optional<ProcessMemory> memory = readProcessMemory();
  if (!memory) return "memory unknown";
  char text[96];
  std::snprintf(text, sizeof text, "%.1f MiB resident, peak %.1f MiB", memory->residentKiB / 1024.0,
                memory->peakKiB / 1024.0);
  return text;
}

}  // namespace tarvix::host
