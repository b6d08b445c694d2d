/*
 * Drives DesktopServices through the PlatformManager calls the game uses: a simulated video,
 * shares written to disk and a connection probe. Video and share results arrive on later Director
 * frames, so the tests step an exact number of frames and then look at the recorded reports. A
 * services object has to be installed before the calls reach it. The Director, NativeHelper and
 * FileUtils are shared by the whole process, so the fixture prepares them anew for each test,
 * while the connection tests use a socket on the loopback.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopServices.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "platform/AdManager.h"
#include "platform/NativeHelper.h"
#include "platform/PlatformManager.h"

namespace {

// Sets 10 loading frames and 300 countdown frames, so a test can name the exact frame on which a
// report is due. The offline flag keeps these tests independent of a network.
DesktopServicesSettings quickSettings(bool videos) {
  DesktopServicesSettings settings = DesktopServices::settingsFrom(videos, /*offline=*/true);
  settings.video.loadFrames = 10;
  settings.video.countdownFrames = 300;
  return settings;
}

class DesktopServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array, and it holds the real
    // path afterwards. The slash added below matters because file names are simply appended to
    // dataDir.
    char pattern[] = "/tmp/tarvix-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir = std::string(pattern) + "/";
    engine::FileUtils::getInstance()->setWritablePath(dataDir);
    engine::Director::getInstance()->reset();
    // A scene has to be running before a video is shown, because the overlay becomes its child.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    NativeHelper::clearCallbacks();
    PlatformManager::setCallBack([this](const char*, int state) { videoReports.push_back(state); });
    PlatformManager::setShareDidFinishCallBack([this](bool ok) { shareReports.push_back(ok); });
  }
  void TearDown() override {
    // The callbacks capture this fixture, so they go before its vectors do.
    NativeHelper::clearCallbacks();
    NativeHelper::setBridge(nullptr);
    engine::Director::getInstance()->reset();
    // With an error_code, remove_all reports a failed cleanup here instead of throwing out of
    // TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }
  static void frames(int count) { engine::Director::getInstance()->stepFixedFrames(count); }
  std::string read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dataDir;
  // The states the tests expect are 5 for a loaded video, 0 after a full countdown, 1 when closed
  // early, 7 for a fetch with videos switched off and 2 for a show in that condition.
  std::vector<int> videoReports;
  std::vector<bool> shareReports;
};

TEST_F(DesktopServicesTest, VideoLoadsAfterItsFramesAndCountsDownToCompleted) {
  DesktopServices services(quickSettings(true));
  services.install();
  PlatformManager::fetchVideoAds();
  EXPECT_FALSE(PlatformManager::isHeyzapAvalaible());
  // Nine of the ten loading frames pass in silence, and the tenth brings the report.
  frames(9);
  EXPECT_TRUE(videoReports.empty());
  frames(1);
  EXPECT_EQ(videoReports, std::vector<int>{5});
  EXPECT_TRUE(PlatformManager::isHeyzapAvalaible());

  // This callback replaces the one from SetUp, so the end of the video is recorded once, not
  // twice.
  PlatformManager::showVideoAds([this](const char*, int state) { videoReports.push_back(state); });
  ASSERT_TRUE(services.video().isShowing());
  ASSERT_NE(services.video().overlay(), nullptr);
  EXPECT_EQ(services.video().overlay()->getParent(), engine::Director::getInstance()->getRunningScene());
  frames(299);
  EXPECT_EQ(videoReports, std::vector<int>{5}) << "no end before the countdown's last frame";
  frames(1);
  EXPECT_EQ(videoReports, (std::vector<int>{5, 0}));
  EXPECT_FALSE(services.video().isShowing());
  EXPECT_EQ(services.video().overlay(), nullptr);
  EXPECT_FALSE(PlatformManager::isHeyzapAvalaible()) << "a watched video is used up";
}

TEST_F(DesktopServicesTest, ClosingEarlyReportsNotRewarded) {
  DesktopServices services(quickSettings(true));
  services.install();
  PlatformManager::fetchVideoAds();
  frames(10);
  PlatformManager::showVideoAds([this](const char*, int state) { videoReports.push_back(state); });
  // Far short of the 300 countdown frames, so only the touch below can end the video.
  frames(60);
  // This point misses the close button, so the touch is claimed but the video stays.
  EXPECT_TRUE(services.video().handleTouch({-1000, -1000})) << "touches under the video are swallowed";
  EXPECT_TRUE(services.video().isShowing());
  EXPECT_TRUE(services.video().handleTouch(services.video().closeButtonCentre()));
  EXPECT_FALSE(services.video().isShowing());
  frames(1);
  EXPECT_EQ(videoReports, (std::vector<int>{5, 1}));
  EXPECT_FALSE(services.video().handleTouch({0, 0})) << "no video, the game gets its touches";
}

TEST_F(DesktopServicesTest, VideosSwitchedOffReportFailedAndAreNeverAvailable) {
  DesktopServices services(quickSettings(false));
  services.install();
  PlatformManager::fetchVideoAds();
  EXPECT_TRUE(videoReports.empty()) << "never from inside the host call";
  frames(1);
  EXPECT_EQ(videoReports, std::vector<int>{7});
  frames(100);
  EXPECT_FALSE(PlatformManager::isHeyzapAvalaible());
  // A show regardless still ends, so the game gets its input back.
  PlatformManager::showVideoAds([this](const char*, int state) { videoReports.push_back(state); });
  frames(1);
  EXPECT_EQ(videoReports, (std::vector<int>{7, 2}));
}

TEST_F(DesktopServicesTest, AdManagerRoundTripGivesInputBackAfterTheCountdown) {
  DesktopServices services(quickSettings(true));
  services.install();
  AdManager manager;  // registers nothing itself; show_VideoAd routes the reports to it
  manager.setAudioHooks({[] {}, [] {}});
  manager.fetch_VideoAd(WATCH_VIDEO_TYPE_GENERAL);
  frames(10);
  ASSERT_TRUE(manager.is_available_VideoAd());
  manager.show_VideoAd(WATCH_VIDEO_TYPE_SHOP);
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // Input is off from the show until the end report. Frames stepped by hand still advance the
  // countdown, so the 300 frames below bring it back.
  EXPECT_FALSE(dispatcher->isEnabled());
  frames(300);
  EXPECT_TRUE(dispatcher->isEnabled());
  NativeHelper::clearCallbacks();  // the manager dies before the slot would be used again
}

TEST_F(DesktopServicesTest, ShareKeepsThePictureAndTheTextAndReportsSuccess) {
  DesktopServices services(quickSettings(true));
  services.install();
  const std::string picture = dataDir + "snapshot.png";
  { std::ofstream(picture, std::ios::binary) << std::string("\x89PNG fake bytes", 15); }
  // The temporary stream above has closed by now, so the picture is complete on disk before it is
  // shared.
  PlatformManager::share(picture.c_str(), "I reached stage 4");
  EXPECT_TRUE(shareReports.empty());
  frames(1);
  EXPECT_EQ(shareReports, std::vector<bool>{true});
  // The length 15 counts the byte 0x89 and the 14 characters after it, and read() opens the file
  // as binary, so the copy is compared byte for byte.
  EXPECT_EQ(read(dataDir + "shares/share-1.png"), std::string("\x89PNG fake bytes", 15));
  EXPECT_EQ(read(dataDir + "shares/share-1.txt"), "I reached stage 4");

  PlatformManager::share(picture.c_str(), "again");
  frames(1);
  EXPECT_EQ(read(dataDir + "shares/share-2.txt"), "again") << "earlier shares stay";

  // A picture that cannot be found still produces a report, with false, so a waiting game is not
  // left without an answer.
  PlatformManager::share((dataDir + "missing.png").c_str(), "no picture");
  frames(1);
  EXPECT_EQ(shareReports, (std::vector<bool>{true, true, false}));
}

// A listening socket on the loopback, so the check can be made without the outside network.
class LoopbackListener {
 public:
  LoopbackListener() {
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so the test cannot collide with a service already
    // running. getsockname below reads back which one it was.
    address.sin_port = 0;
    ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_socket, 4);
    socklen_t length = sizeof address;
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
  }
  ~LoopbackListener() { close(); }
  // A test may call this early and the destructor calls it again. Setting _socket to -1 makes the
  // second call do nothing, so a descriptor number reused in the meantime is not closed by
  // mistake.
  void close() {
    if (_socket >= 0) ::close(_socket);
    _socket = -1;
  }
  std::string port() const { return std::to_string(_port); }

 private:
  int _socket = -1;
  int _port = 0;
};

TEST(ConnectionCheck, AnswersWhetherAConnectionCanBeMade) {
  LoopbackListener listener;
  ConnectionSettings online;
  online.host = "127.0.0.1";
  online.port = listener.port();
  ConnectionMonitor reachable(online);
  // Nobody calls accept, and none is needed: the system completes the connection from the listen
  // queue.
  EXPECT_TRUE(reachable.probeNow());
  EXPECT_TRUE(reachable.isOnline());

  listener.close();  // nothing listens there any more
  EXPECT_FALSE(ConnectionMonitor::canConnect("127.0.0.1", online.port, 500));

  ConnectionSettings forcedOffline = online;
  forcedOffline.offline = true;
  ConnectionMonitor offline(forcedOffline);
  EXPECT_FALSE(offline.probeNow());
  EXPECT_FALSE(offline.isOnline());

  // Pinned (a run that must repeat): the answer never depends on the network.
  ConnectionSettings pinned = online;  // nobody listens there any more
  pinned.pinned = true;
  ConnectionMonitor pinnedOnline(pinned);
  EXPECT_TRUE(pinnedOnline.isOnline());
  // Pinned alone fixes the answer at true, and pinned together with offline fixes it at false.
  pinned.offline = true;
  ConnectionMonitor pinnedOffline(pinned);
  EXPECT_FALSE(pinnedOffline.isOnline());
}

TEST(ConnectionCheck, TheFirstProbeRunsOnAWorkerAndTheQueryAnswersIt) {
  engine::Director::getInstance()->reset();
  LoopbackListener listener;
  DesktopServicesSettings settings = DesktopServices::settingsFrom(true, false);
  settings.connection.host = "127.0.0.1";
  settings.connection.port = listener.port();
  DesktopServices services(settings);
  services.install();
  // install() leaves the first probe to a worker thread, so the query has to wait for its result
  // or it could run too early.
  services.connection().waitForProbe();
  EXPECT_TRUE(PlatformManager::isInternetConnection());
  services.uninstall();
  EXPECT_FALSE(PlatformManager::isInternetConnection()) << "no bridge, no answer";
}

}  // namespace
