/*
 * Turns show requests and host reports into one state, _showing, which opens when a video is asked
 * for and closes on its first end report. show_VideoAd takes the input hold and pauses the audio;
 * callback_ad_video undoes both and tells the delegate. Loaded and failed reports go to the
 * delegate without touching that state. The stored _purpose links a report to its request, as the
 * report brings only a tag and a number.
 */
#include "platform/AdManager.h"

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "platform/PlatformManager.h"

namespace {
constexpr const char* kTag = "Ads";
}  // namespace

const std::shared_ptr<AdManager>& AdManager::getInstance() {
  static const std::shared_ptr<AdManager> instance = [] {
    auto manager = std::make_shared<AdManager>();
    AdManager* raw = manager.get();  // the singleton outlives every report
    PlatformManager::setCallBack(
        [raw](const char* tag, int state) { raw->callback_ad_video(tag ? tag : "", state); });
    return manager;
  }();
  return instance;
}

AdManager::AdManager()
    : _audio{[] {
               auto audio = engine::AudioEngine::getInstance();
               audio->pauseBackgroundMusic();
               audio->pauseAllEffects();
             },
             [] {
               auto audio = engine::AudioEngine::getInstance();
               audio->resumeBackgroundMusic();
               audio->resumeAllEffects();
             }} {}

AdManager::~AdManager() = default;

bool AdManager::is_available_VideoAd() { return PlatformManager::isHeyzapAvalaible(); }

void AdManager::fetch_VideoAd(WATCH_VIDEO_TYPE purpose) {
  if (is_available_VideoAd()) {
    // The delegate hears this inside the call, before fetch_VideoAd returns.
    callback_ad_video("", WATCH_VIDEO_STATE_LOADED);
    return;
  }
  _purpose = purpose;
  PlatformManager::fetchVideoAds();
}

void AdManager::show_VideoAd(WATCH_VIDEO_TYPE purpose) {
  if (_showing) {
    ENGINE_LOG_WARN(kTag, "a video is already showing; the second is not asked for");
    return;
  }
  // Set before the host is called: an end report arriving during that call would otherwise be
  // dropped as having no video.
  _showing = true;
  _videoInputHold.hold();
  _purpose = purpose;
  if (is_available_VideoAd() && _audio.pause) _audio.pause();
  PlatformManager::showVideoAds(
      [this](const char* tag, int state) { callback_ad_video(tag ? tag : "", state); });
}

void AdManager::callback_ad_video(std::string, int state) {
  switch (state) {
    case WATCH_VIDEO_STATE_COMPLETED:
    case WATCH_VIDEO_STATE_NOT_REWARDED:
    case WATCH_VIDEO_STATE_CLOSED:
      if (!_showing) {
        ENGINE_LOG_INFO(kTag, "video end %d reported with no video showing; ignored", state);
        break;
      }
      // Cleared before the delegate runs, so a duplicate end report arriving during that call
      // fails the check above and is not passed on.
      _showing = false;
      if (_audio.resume) _audio.resume();
      if (_delegate) _delegate->ad_video_didchange_state(_purpose, static_cast<WATCH_VIDEO_STATE>(state));
      _videoInputHold.release();
      break;
    case WATCH_VIDEO_STATE_LOADED:
    case WATCH_VIDEO_STATE_FAILED:
      if (_delegate) _delegate->ad_video_didchange_state(_purpose, static_cast<WATCH_VIDEO_STATE>(state));
      break;
    default:
      break;
  }
}
