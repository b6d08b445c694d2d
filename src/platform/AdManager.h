#pragma once
// The game's view of rewarded videos. Screens ask whether one is available and ask to show
// one for a purpose; the delegate (the main scene) later hears how it ended and gives the
// reward. While a video is up the game takes no input and plays no sound; the first end
// report (completed, not rewarded, closed) gives both back. Input is one hold among others
// (EventDispatcher): the end of a video gives back only the video's hold, and a second end
// report gives back nothing. The host must always send one after a shown video, or the game
// stays without input.
//
// Only that first end report of a shown video is passed on: a duplicate, or one that comes
// when the game shows no video, is dropped, so a video pays at most once.
//
// Reports arrive through the bridge's video slot on the main thread; nothing is locked.
#include <functional>
#include <memory>
#include <string>

#include "engine/input/InputHold.h"
#include "platform/AdManagerDelegate.h"

class AdManager {
 public:
  /// Created on first use; registers `callback_ad_video` as the bridge's video callback.
  static const std::shared_ptr<AdManager>& getInstance();

  AdManager();
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;
  virtual ~AdManager();

  AdManagerDelegate* getDelegate() const { return _delegate; }
  /// Not owned; the main scene sets itself each time it is created.
  void setDelegate(AdManagerDelegate* delegate) { _delegate = delegate; }
  WATCH_VIDEO_TYPE getPurpose() const { return _purpose; }
  /// A video was asked to show and its end has not been reported yet.
  bool isShowingVideo() const { return _showing; }

  bool is_available_VideoAd();
  /// A video already loaded is reported (state 5, with the purpose stored before) at once and
  /// the host is not asked; otherwise the purpose is stored and the host starts loading.
  void fetch_VideoAd(WATCH_VIDEO_TYPE purpose);
  /// Input held off, purpose stored, audio paused when a video is there to show, then the host
  /// shows it. Callers check `is_available_VideoAd()` first.
  void show_VideoAd(WATCH_VIDEO_TYPE purpose);
  /// Every report of the host (the tag is the host's and not used).
  void callback_ad_video(std::string tag, int state);

  /// How the manager silences the game during a video. By default: pause and resume the
  /// engine audio's background music and every sound effect (tests observe them instead).
  struct AudioHooks {
    std::function<void()> pause;
    std::function<void()> resume;
  };
  void setAudioHooks(AudioHooks hooks) { _audio = std::move(hooks); }

 private:
  WATCH_VIDEO_TYPE _purpose = WATCH_VIDEO_TYPE_NONE;
  bool _showing = false;
  AdManagerDelegate* _delegate = nullptr;
  AudioHooks _audio;
  engine::InputHold _videoInputHold;
};
