#pragma once
// What a rewarded video is for, how it ended, and who hears about it.

/// The purpose of a video: the reward the main scene gives when it is watched to the end.
enum WATCH_VIDEO_TYPE : int {
  WATCH_VIDEO_TYPE_NONE = 0,
  /// Prefetch: every fetch after start-up and after each video.
  WATCH_VIDEO_TYPE_GENERAL = 1,
  WATCH_VIDEO_TYPE_SHOP = 3,
  WATCH_VIDEO_TYPE_KNIFE_PREVIEW = 4,
  WATCH_VIDEO_TYPE_GAME_OVER = 5,
};

/// The state the host reports with a video. 3, 4 and 6 exist on the host's side and are ignored.
enum WATCH_VIDEO_STATE : int {
  /// Watched to the end: reward.
  WATCH_VIDEO_STATE_COMPLETED = 0,
  /// Ended without a reward.
  WATCH_VIDEO_STATE_NOT_REWARDED = 1,
  /// Closed without a result.
  WATCH_VIDEO_STATE_CLOSED = 2,
  WATCH_VIDEO_STATE_IGNORED_3 = 3,
  WATCH_VIDEO_STATE_IGNORED_4 = 4,
  /// A video is loaded and can be shown.
  WATCH_VIDEO_STATE_LOADED = 5,
  WATCH_VIDEO_STATE_IGNORED_6 = 6,
  /// Loading failed; the game fetches again.
  WATCH_VIDEO_STATE_FAILED = 7,
};

class AdManagerDelegate {
 public:
  virtual ~AdManagerDelegate() = default;
  virtual void ad_video_didchange_state(WATCH_VIDEO_TYPE purpose, WATCH_VIDEO_STATE state) {}
};
