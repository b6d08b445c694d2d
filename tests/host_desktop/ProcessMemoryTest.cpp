// The memory figures of the autoplay's long runs: read from the system, and they follow
// what the process really holds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ProcessMemory.h"

namespace tarvix::host {
namespace {

TEST(ProcessMemory, FollowsWhatTheProcessHolds) {
  const auto before = readProcessMemory();
  ASSERT_TRUE(before.has_value());
  EXPECT_GT(before->residentKiB, 0);
  EXPECT_GE(before->peakKiB, before->residentKiB);

  constexpr std::size_t kBytes = 64u << 20;
  std::unique_ptr<char[]> block(new char[kBytes]);
  std::memset(block.get(), 1, kBytes);  // touched, so it is resident
  const auto after = readProcessMemory();
  ASSERT_TRUE(after.has_value());
  EXPECT_GE(after->residentKiB - before->residentKiB, 48 * 1024) << "64 MiB more are held";
  EXPECT_GE(after->peakKiB, after->residentKiB);
  EXPECT_EQ(block[kBytes - 1], 1);
  EXPECT_NE(describeProcessMemory().find("MiB resident"), std::string::npos);
}

}  // namespace
}  // namespace tarvix::host
