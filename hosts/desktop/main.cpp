// tarvix: the desktop host. It plays the phone activity's part: it makes the surface, loads
// the game through its app-init entry point, forwards input and lifecycle changes, and in
// headless runs feeds scripted taps and writes screenshots at given frames.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DesktopServices.h"
#include "HostOptions.h"
#include "ResourceRoot.h"
#include "app/GameApplication.h"
#include "progression/SPWorldTimeRequest.h"
#include "engine/app/AppRunner.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceDelegate.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"

namespace {

using tarvix::host::HostOptions;

void deliverScriptedTaps(const HostOptions& options, int frame, DesktopServices& services) {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (const auto& tap : options.taps) {
    if (tap.frame != frame) continue;
    const engine::Vec2 point(tap.x, tap.y);
    if (services.video().handleTouch(point)) continue;  // the host's video screen is on top
    dispatcher->dispatchTouchBegan(0, point);
    dispatcher->dispatchTouchEnded(0, point);
  }
}

void writeScheduledScreenshots(const HostOptions& options, int frame, engine::AppRunner& runner) {
  for (const auto& shot : options.screenshots) {
    if (shot.frame != frame) continue;
    if (runner.saveScreenshot(shot.path)) {
      std::printf("tarvix: frame %d written to %s\n", frame, shot.path.c_str());
    } else {
      std::fprintf(stderr, "tarvix: could not write the screenshot %s\n", shot.path.c_str());
    }
  }
}

// Headless runs have nobody to click a dialog away: messages and links go to the log.
class HeadlessDeviceDelegate : public engine::DeviceDelegate {
 public:
  void vibrate(float seconds) override { ENGINE_LOG_INFO("HOST", "vibrate %.2f s", seconds); }
  bool openURL(const std::string& url) override {
    ENGINE_LOG_INFO("HOST", "open link %s", url.c_str());
    return true;
  }
  void showMessageBox(const std::string& message, const std::string& title) override {
    ENGINE_LOG_INFO("HOST", "message box \"%s\": %s", title.c_str(), message.c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  const tarvix::host::ParseResult parsed =
      tarvix::host::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.helpRequested) {
    std::fputs(tarvix::host::hostUsage(), stdout);
    return 0;
  }
  if (!parsed.ok) {
    std::fprintf(stderr, "tarvix: %s\n%s", parsed.error.c_str(), tarvix::host::hostUsage());
    return 2;
  }
  const HostOptions& options = parsed.options;
  // A player sees warnings only; --verbose shows what the game and the engine report.
  engine::setLogLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);

  engine::HttpClient::globalInit();  // before any thread starts
  if (!options.timeUrls.empty()) {
    // One URL serves as both, so that a run given a local server asks nobody else.
    SPWorldTimeRequest::setServerUrls(options.timeUrls.front(), options.timeUrls.back());
  }
  if (options.seed) engine::seedRandom(*options.seed);
  const auto& files = engine::FileUtils::getInstance();
  if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
  const std::string resources = tarvix::host::findResourceRoot(argv[0]);
  if (resources.empty()) {
    ENGINE_LOG_WARN("HOST", "no resources found (set TARVIX_RESOURCES); the screens will be empty");
  } else {
    files->setResourceRoot(resources);
  }

  engine::AppRunnerOptions runnerOptions;
  runnerOptions.frameSize = engine::Size(static_cast<float>(options.width), static_cast<float>(options.height));
  runnerOptions.headless = options.headless;
  runnerOptions.title = "Tarvix";
  if (options.headless) engine::Device::setDelegate(std::make_shared<HeadlessDeviceDelegate>());
  engine::AppRunner runner(runnerOptions);
  if (!runner.open()) {
    std::fprintf(stderr, "tarvix: could not open the %s\n", options.headless ? "offscreen surface" : "window");
    return 1;
  }

  DesktopServices services(DesktopServices::settingsFrom(options.videos, options.offline));
  services.install();
  runner.setHostInputFilter({[&services](const engine::Vec2& point) { return services.video().handleTouch(point); },
                             [&services] { return services.video().handleBackKey(); }});

  GameApplication* app = tarvix_app_init();
  if (!runner.launch(*app)) {
    std::fprintf(stderr, "tarvix: the game did not start\n");
    return 1;
  }
  if (!options.headless) {
    runner.setWindowIcon(files->fullPathForFilename("app_icon.png"));
    std::printf("tarvix: click to throw a knife; Escape or Backspace is the back key\n");
    std::fflush(stdout);
  }

  for (int frame = 1;; ++frame) {
    deliverScriptedTaps(options, frame, services);
    if (!runner.step()) break;
    writeScheduledScreenshots(options, frame, runner);
    if ((options.headless || options.framesGiven) && frame >= options.frames) break;
  }
  services.uninstall();
  engine::AudioEngine::destroyInstance();
  runner.close();
  engine::Director::getInstance()->reset();
  engine::Device::setDelegate(nullptr);
  return 0;
}
