/*
 * Writes each share to disk within the host call but holds back its result in a queue, which the
 * scheduler's update empties into the game's callback. The game therefore does not get its answer
 * from inside its own share call. Installing connects both ends: the bridge method that fills the
 * queue and the update that drains it.
 */
#include "DesktopShareService.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "platform/DesktopHostBridge.h"
#include "platform/HostMethods.h"
#include "platform/NativeHelper.h"

namespace {

constexpr const char* kLogTag = "DesktopShare";

}  // namespace

DesktopShareService::~DesktopShareService() { uninstall(); }

void DesktopShareService::install(DesktopHostBridge& bridge) {
  bridge.registerMethod(host_method::kShare.name,
                        DesktopHostBridge::TwoStringHandler(
                            [this](const std::string& text, const std::string& path) { share(text, path); }));
  engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                                  [this](float) { update(); });
  _installed = true;
}

void DesktopShareService::uninstall() {
  if (!_installed) return;
  engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  _installed = false;
}

// Failures are queued like successes, so every share gets a report.
void DesktopShareService::share(const std::string& text, const std::string& picturePath) {
  _reports.push_back(writeShare(text, picturePath));
}

bool DesktopShareService::writeShare(const std::string& text, const std::string& picturePath) {
  auto files = engine::FileUtils::getInstance();
  const std::string folder = files->getWritablePath() + kFolder;
  if (!files->createDirectory(folder)) {
    ENGINE_LOG_WARN(kLogTag, "cannot make %s", folder.c_str());
    return false;
  }
  const std::vector<std::uint8_t> picture = files->getDataFromFile(picturePath);
  // An empty result covers both an unreadable path and an empty file; no number is used up for it.
  if (picture.empty()) {
    ENGINE_LOG_WARN(kLogTag, "nothing to share: no picture at \"%s\"", picturePath.c_str());
    return false;
  }
  // The next free number, so earlier shares stay.
  int number = 1;
  // With an error code passed, exists() returns false instead of throwing when the path cannot be
  // checked, which also ends the search. With share-1.png and share-2.png present, the number
  // becomes 3.
  std::error_code ignored;
  while (std::filesystem::exists(folder + "share-" + std::to_string(number) + ".png", ignored)) ++number;
  const std::string base = folder + "share-" + std::to_string(number);
  const std::string_view bytes(reinterpret_cast<const char*>(picture.data()), picture.size());
  // The text is written only after the picture succeeded, and the base path is remembered only
  // after both.
  if (!files->writeFileAtomically(base + ".png", bytes) || !files->writeFileAtomically(base + ".txt", text)) {
    return false;
  }
  _lastShare = base;
  ENGINE_LOG_INFO(kLogTag, "shared as %s.png and .txt", base.c_str());
  return true;
}

// Each result leaves the queue before the game is called, so a share made from that callback is
// simply added behind the remaining ones.
void DesktopShareService::update() {
  while (!_reports.empty()) {
    const bool success = _reports.front();
    _reports.pop_front();
    NativeHelper::onShareDidFinish(success);
  }
}
