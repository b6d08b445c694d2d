/*
 * Exercises the static Device calls through a recording delegate, then the desktop delegate on its
 * own. In the fixture tests a call passes through Device, which refuses or limits bad values, and
 * the recorder keeps what came out on the other side. The current delegate is process-wide state,
 * so each fixture test installs a fresh recorder and puts the default back afterwards. The desktop
 * tests call their object directly, so Device's own checks play no part in them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "ServiceTestSupport.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceRecorder.h"

using engine::DesktopDeviceDelegate;
using engine::Device;
using engine::DeviceRecorder;
using services_test::LogRecorder;
using services_test::readFile;
using services_test::ScratchDir;
using services_test::writeFile;

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::setDelegate(recorder); }
  void TearDown() override { Device::setDelegate(nullptr); }

  // Device shares this object while a test runs; the fixture's copy lets the test read what was
  // recorded and set the replies.
  std::shared_ptr<DeviceRecorder> recorder = std::make_shared<DeviceRecorder>();
};

TEST_F(DeviceTest, OnlyWebAndMailLinksReachTheDelegate) {
  struct Case {
    std::string url;
    bool allowed;
  };
  // The last link is 20 + 5000 = 5020 characters long and is refused for its length alone, as its
  // characters are all legal.
  const Case cases[] = {
      {"https://example.com/knives", true},
      {"http://example.com/a?b=1&c=$(id);'x'", true},  // odd but legal characters
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:team@example.com?subject=Hi", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"-e http://example.com", false},
      {"https://example.com/with space", false},
      {"https://example.com/\nsecond-line", false},
      {"https://example.com/\xc3\xa9", false},
      {"", false},
      {"https://example.com/" + std::string(5000, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 60));
    // Emptied for each case, so the count below is 1 for a link that got through and 0 for one
    // that Device stopped.
    recorder->urls.clear();
    EXPECT_EQ(Device::isOpenableURL(c.url), c.allowed);
    EXPECT_EQ(Device::openURL(c.url), c.allowed);
    EXPECT_EQ(recorder->urls.size(), c.allowed ? 1u : 0u);
  }
  recorder->openSucceeds = false;
  EXPECT_FALSE(Device::openURL("https://example.com/"));  // the delegate's answer counts
}

TEST_F(DeviceTest, VibrationNeedsAPositiveDuration) {
  Device::vibrate(0.05f);
  Device::vibrate(0.0f);
  Device::vibrate(-1.0f);
  // NaN compares false with everything, so a check written as "duration <= 0" would let it
  // through.
  Device::vibrate(NAN);
  Device::vibrate(60.0f);  // capped
  EXPECT_EQ(recorder->vibrations, (std::vector<float>{0.05f, 5.0f}));
}

TEST_F(DeviceTest, MessagesReachTheDelegate) {
  Device::showMessageBox("Please check your\ninternet connection", "Warning");
  ASSERT_EQ(recorder->messages.size(), 1u);
  // The recorded pair holds the title first, the reverse of showMessageBox's argument order.
  EXPECT_EQ(recorder->messages[0].first, "Warning");
  EXPECT_EQ(recorder->messages[0].second, "Please check your\ninternet connection");
}

TEST_F(DeviceTest, NullDelegatePutsTheDesktopBack) {
  Device::setDelegate(nullptr);
  EXPECT_NE(dynamic_cast<DesktopDeviceDelegate*>(Device::getDelegate().get()), nullptr);
}

TEST_F(DeviceTest, ScreenDensityComesFromTheDelegateAndIsNeverNegative) {
  const struct {
    int reported;
    int expected;
  } cases[] = {{0, 0}, {160, 160}, {480, 480}, {-20, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    recorder->dpi = c.reported;
    EXPECT_EQ(Device::getDPI(), c.expected);
  }
  Device::setDelegate(nullptr);
  EXPECT_EQ(Device::getDPI(), 0) << "the desktop does not know its density";
}

TEST(DesktopDevice, WithoutAWindowMessagesAndVibrationAreLogged) {
  DesktopDeviceDelegate desktop;
  // Has to exist before the calls below, since it counts the lines logged during its lifetime.
  LogRecorder log;
  desktop.showMessageBox("No internet", "Warning");
  desktop.vibrate(0.1f);
  EXPECT_EQ(log.count("Device", "\"Warning\": No internet"), 1);
  EXPECT_EQ(log.count("Device", "vibrate 0.10 s"), 1);
}

// The opener gets the link as one argument, exactly, with no shell in between: a shell
// would run the $(...) and the ; in this link.
TEST(DesktopDevice, OpenerReceivesTheLinkAsItsOnlyArgument) {
  ScratchDir dir;
  const std::string script = dir / "opener.sh";
  // The script writes its argument count and first argument to a temporary name, then renames it.
  // The rename makes "seen" appear complete, so the polling loop below cannot read half a line.
  writeFile(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + dir.path() + "seen.tmp\"\nmv \"" +
                        dir.path() + "seen.tmp\" \"" + dir.path() + "seen\"\n");
  chmod(script.c_str(), 0755);

  DesktopDeviceDelegate desktop;
  desktop.setOpenerProgram(script);
  // ${IFS} would become white space in a shell, so either touch command would leave a file behind
  // if the link were ever expanded.
  const std::string url =
      "http://example.com/a?b=1;touch${IFS}" + dir.path() + "pwned&c=$(touch " + dir.path() + "pwned2)";
  ASSERT_TRUE(desktop.openURL(url));

  // The opener runs detached; wait for its file (a real process, not game time).
  for (int i = 0; i < 500 && !std::filesystem::exists(dir / "seen"); ++i) {
    // 500 rounds of 10 ms bound the wait to about five seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(readFile(dir / "seen"), "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
}

TEST(DesktopDevice, MissingOpenerFailsWithALogLine) {
  DesktopDeviceDelegate desktop;
  desktop.setOpenerProgram("no-such-url-opener-program");
  LogRecorder log;
  EXPECT_FALSE(desktop.openURL("https://example.com/"));
  EXPECT_EQ(log.count("Device", "no-such-url-opener-program"), 1);
}

}  // namespace
