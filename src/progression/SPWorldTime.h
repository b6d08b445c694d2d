#pragma once
// The world clock: seconds read from a web server's Date header (SPWorldTimeRequest.h) and
// advanced by one every second on the engine's scheduler. The free gift's timer runs on it,
// so moving the device's clock does not bring a gift sooner.
//
//   start-up      init(): the clock goes on from what was stored when the game last went to
//                 the background (plus the device time since), then a sync
//   sync(delay)   one request at a time; a failure retries every 2 s without end. After 16
//                 failed tries (no answer, or no readable Date) the fallback server is asked
//   background    the world and device times are stored
//   foreground    1..59 s away: the clock moves on by that; otherwise a sync, and the gift
//                 fails validation until it succeeds
//
// The device's time is read through the engine's wall clock (engine/base/WallClock.h) and
// every schedule runs on the director's scheduler, so tests move both without sleeping.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "progression/SPWorldTimeDelegate.h"
#include "progression/SPWorldTimeRequest.h"

class SPWorldTimeSyncDelegate;

/// What getTimerState answers; callers compare the numbers.
enum : int {
  SPTIMER_STATE_READY = 0,    // the timer has run out: the gift is ready
  SPTIMER_STATE_RUNNING = 1,  // the timer is running
  SPTIMER_STATE_OFFLINE = 2,  // no world time and no connection
  SPTIMER_STATE_WAITING = 3,  // a sync is under way, or not started yet while online
};

class SPWorldTime : public engine::Ref, public SPWorldTimeDelegate {
 public:
  static constexpr const char* kWorldTimeLeftAppKey = "world_timer_left_app";
  static constexpr const char* kLocalTimeLeftAppKey = "local_timer_left_app";
  static constexpr const char* kTickKey = "SPWorldTime::update";
  static constexpr const char* kSyncKey = "SPWorldTime::sync";
  static constexpr float kTickSeconds = 1.0f;
  static constexpr float kRetrySeconds = 2.0f;
  /// Failed tries after which the fallback server is asked (for good: never reset).
  static constexpr int kTriesBeforeFallback = 16;
  /// Longest absence (s) the clock simply moves on over; a longer one needs a sync.
  static constexpr int kLongestBridgedAbsence = 59;

  /// Created on first use with every field zero.
  static const std::shared_ptr<SPWorldTime>& getInstance();
  /// Drops the instance: its schedules stop and an answer still on its way is ignored.
  /// For tests; the game never calls it.
  static void destroyInstance();

  SPWorldTime();
  ~SPWorldTime() override;

  /// Start-up, once, after the splash: restores the clock from the background entries when
  /// both are set and the device time has moved forward since, then sync(0).
  void init();
  /// Synchronises now, or after `delay` seconds. Does nothing while a request is in flight;
  /// a delayed sync already pending is cancelled and the sync happens now.
  void sync(float delay);
  /// The once-a-second tick: world time + 1, last local time = now.
  void update(float dt);

  int get_time() const { return _time; }
  bool time_available() const { return _time != 0; }
  /// Whether a request is out and its answer not yet read.
  bool isRequestInFlight() const { return static_cast<bool>(_request); }

  /// Lifecycle, from the application (GameApplication).
  void application_become_not_active();
  void application_become_active();

  /// One of the SPTIMER_STATE_ values for the timer `name` of `duration` seconds.
  int getTimerState(std::string name, int duration);
  static int get_timer_state(std::string name, int duration);
  /// Whether the world time may be trusted for collecting: true once a sync has succeeded
  /// since the last return from the background. Otherwise, online, a sync starts (unless
  /// one is under way); offline, the "Warning" message box when `showMessage`.
  bool passed_timer_validation(std::string name, int duration, bool showMessage);
  /// The time left as "mm:ss" below an hour, "hh:mm:ss" from an hour on, empty once run out.
  std::string getTimeLeftStr(std::string name, int duration);
  /// The timer's start is 0.
  bool timer_was_not_lauched(std::string name);

  // --- accessors --------------------------------------------------------------------------
  virtual int getTime() const;
  virtual void setTime(int time);
  virtual int getTime_local() const;
  virtual void setTime_local(int time);
  virtual bool getIsSyncing() const;
  virtual void setIsSyncing(bool value);
  virtual bool getIsTryingToSync() const;
  virtual void setIsTryingToSync(bool value);
  virtual bool getDidSyncAfterBackground() const;
  virtual void setDidSyncAfterBackground(bool value);
  virtual int getUrlRetryCount() const;
  virtual void setUrlRetryCount(int count);
  /// Not owned; told after each successful sync.
  virtual SPWorldTimeSyncDelegate* getDelegate() const;
  virtual void setDelegate(SPWorldTimeSyncDelegate* delegate);
  /// Day, month number, year and "hh:mm:ss" of the last server date.
  virtual std::vector<std::string> get_lastSyncDate() const;
  virtual void set_lastSyncDate(std::vector<std::string> parts);

  // --- SPWorldTimeDelegate: answers of this clock's own request (others are ignored) ------
  void didReceiveDataFrom(SPWorldTimeRequest* request, int time, std::vector<std::string> dateParts) override;
  void didNotReceiveDataFrom(SPWorldTimeRequest* request) override;
  void didReceiveWrongDataFrom(SPWorldTimeRequest* request) override;

 private:
  void scheduleTick();
  /// After a failed try: the next one in kRetrySeconds, from the fallback after enough.
  void retryAfterFailure();

  int _time = 0;
  int _timeLocal = 0;
  bool _isSyncing = false;
  bool _isTryingToSync = false;
  bool _didSyncAfterBackground = false;
  int _urlRetryCount = 0;
  std::vector<std::string> _lastSyncDate;
  SPWorldTimeSyncDelegate* _delegate = nullptr;
  engine::RefPtr<SPWorldTimeRequest> _request;  // the one in flight
};
