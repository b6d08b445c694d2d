// Two readings of the text are deliberate:
// - "Did not receive" is a transport failure only: any HTTP answer, whatever its status,
//   is read for its Date. Failures of both kinds count toward the switch to the fallback
//   server, so an unreachable primary cannot keep the fallback unused.
// - A sync while a request is out does nothing: background, foreground and validation could
//   otherwise stack requests, and the answer on its way settles the clock anyway.
#include "progression/SPWorldTime.h"

#include <climits>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/WallClock.h"
#include "engine/platform/Device.h"
#include "platform/PlatformManager.h"
#include "progression/SPTimers.h"
#include "progression/SPUserDefault.h"
#include "progression/SPWorldTimeSyncDelegate.h"

namespace {

constexpr const char* kTag = "WorldTime";
constexpr const char* kOfflineMessage = "Please check your\ninternet connection";
constexpr const char* kOfflineTitle = "Warning";

std::shared_ptr<SPWorldTime>& sharedSlot() {
  // Made first so that it is destroyed last: the clock's destructor unschedules from it.
  static const bool directorFirst = (engine::Director::getInstance(), true);
  (void)directorFirst;
  static std::shared_ptr<SPWorldTime> slot;
  return slot;
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

int deviceNow() { return static_cast<int>(engine::wallClockNow()); }

SPUserDefault& store() { return *SPUserDefault::getInstance(); }

}  // namespace

const std::shared_ptr<SPWorldTime>& SPWorldTime::getInstance() {
  std::shared_ptr<SPWorldTime>& slot = sharedSlot();
  if (!slot) {
    // A counted engine object: the handle gives back the creator's reference.
    slot = std::shared_ptr<SPWorldTime>(new SPWorldTime(), [](SPWorldTime* clock) { clock->release(); });
  }
  return slot;
}

void SPWorldTime::destroyInstance() { sharedSlot().reset(); }

SPWorldTime::SPWorldTime() = default;

SPWorldTime::~SPWorldTime() {
  scheduler()->unscheduleAllForTarget(this);
  if (_request) _request->setDelegate(nullptr);
}

// --- the clock ------------------------------------------------------------------------------

void SPWorldTime::init() {
  const int now = deviceNow();
  const int localLeft = store().getIntegerForKey(kLocalTimeLeftAppKey, 0);
  const int worldLeft = store().getIntegerForKey(kWorldTimeLeftAppKey, 0);
  // A world time of 0 at leaving means the clock was never known: there is nothing to go on.
  if (localLeft > 0 && localLeft < now && worldLeft > 0) {
    const long long restored = static_cast<long long>(now) + worldLeft - localLeft;
    if (restored <= INT_MAX) {
      _time = static_cast<int>(restored);
      scheduleTick();
    }
  }
  sync(0);
}

void SPWorldTime::scheduleTick() {
  if (scheduler()->isScheduled(kTickKey, this)) return;
  scheduler()->schedule([this](float dt) { update(dt); }, this, kTickSeconds, false, kTickKey);
}

void SPWorldTime::update(float dt) {
  _time += 1;
  _timeLocal = deviceNow();
}

void SPWorldTime::sync(float delay) {
  if (_request) return;
  _didSyncAfterBackground = false;
  if (scheduler()->isScheduled(kSyncKey, this)) {
    scheduler()->unschedule(kSyncKey, this);
  } else if (delay > 0) {
    scheduler()->scheduleOnce([this](float) { sync(0); }, this, delay, kSyncKey);
    return;
  }

  const bool online = PlatformManager::isInternetConnection();
  _isSyncing = online;
  _isTryingToSync = !online;
  // Sent offline too: it fails, and the retries go on until the connection comes back.
  _request = SPWorldTimeRequest::create();
  _request->setDelegate(this);
  _request->perform(_urlRetryCount < kTriesBeforeFallback ? SPWorldTimeRequest::kPrimaryUrl
                                                          : SPWorldTimeRequest::kFallbackUrl);
}

void SPWorldTime::didReceiveDataFrom(SPWorldTimeRequest* request, int time,
                                     std::vector<std::string> dateParts) {
  if (request != _request.get()) return;
  _time = time;
  ENGINE_LOG_DEBUG(kTag, "world time synchronised");
  _didSyncAfterBackground = true;
  _isSyncing = false;
  _isTryingToSync = false;
  _lastSyncDate = std::move(dateParts);
  scheduleTick();
  // The first gift wait begins at the first successful sync.
  for (const std::string& name : SPTimers::getInstance()->getWorldTimers()) {
    if (SPTimers::getTimeStart(name) == 0) SPTimers::start(name);
  }
  _request.reset();  // the request holds itself until its answer handler returns
  if (_delegate) _delegate->didSyncWorldTime(_time);
}

void SPWorldTime::didNotReceiveDataFrom(SPWorldTimeRequest* request) {
  if (request != _request.get()) return;
  retryAfterFailure();
}

void SPWorldTime::didReceiveWrongDataFrom(SPWorldTimeRequest* request) {
  if (request != _request.get()) return;
  retryAfterFailure();
}

void SPWorldTime::retryAfterFailure() {
  _isSyncing = false;
  if (_urlRetryCount < INT_MAX) ++_urlRetryCount;
  if (_urlRetryCount == kTriesBeforeFallback)
    ENGINE_LOG_INFO(kTag, "asking the fallback time server from now on");
  _request.reset();
  sync(kRetrySeconds);
}

// --- background and foreground --------------------------------------------------------------

void SPWorldTime::application_become_not_active() {
  store().setIntegerForKey(kWorldTimeLeftAppKey, _time);
  store().setIntegerForKey(kLocalTimeLeftAppKey, deviceNow());
}

void SPWorldTime::application_become_active() {
  const int now = deviceNow();
  const long long away = static_cast<long long>(now) - _timeLocal;
  if (_timeLocal > 0 && away >= 1 && away <= kLongestBridgedAbsence) {
    _time += static_cast<int>(away);
    // The absence is counted now: another one before the next tick must not count it again.
    _timeLocal = now;
  } else {
    sync(0);
  }
}

// --- timers ---------------------------------------------------------------------------------

int SPWorldTime::getTimerState(std::string name, int duration) {
  const int left = SPTimers::getTimeLeft(name, duration);
  const int start = SPTimers::getTimeStart(name);
  const bool online = PlatformManager::isInternetConnection();
  int state;
  if (_isSyncing) {
    state = SPTIMER_STATE_WAITING;
  } else if (time_available()) {
    state = left > 0 ? SPTIMER_STATE_RUNNING : SPTIMER_STATE_READY;
  } else {
    state = online ? SPTIMER_STATE_WAITING : SPTIMER_STATE_OFFLINE;
  }
  if (start == 0 && online) return SPTIMER_STATE_WAITING;
  return state;
}

int SPWorldTime::get_timer_state(std::string name, int duration) {
  return getInstance()->getTimerState(std::move(name), duration);
}

bool SPWorldTime::passed_timer_validation(std::string name, int duration, bool showMessage) {
  if (_didSyncAfterBackground) return true;
  if (PlatformManager::isInternetConnection()) {
    if (!_isSyncing) sync(0);
    return false;
  }
  if (showMessage) engine::Device::showMessageBox(kOfflineMessage, kOfflineTitle);
  return false;
}

std::string SPWorldTime::getTimeLeftStr(std::string name, int duration) {
  const int left = SPTimers::getTimeLeft(std::move(name), duration);
  if (left < 0) return {};
  return SPTimers::getTimeString(left, left >= 3600 ? TIME_FORMAT_HOURS : TIME_FORMAT_MINUTES);
}

bool SPWorldTime::timer_was_not_lauched(std::string name) {
  return SPTimers::getTimeStart(std::move(name)) == 0;
}

// --- accessors ------------------------------------------------------------------------------

int SPWorldTime::getTime() const { return _time; }
void SPWorldTime::setTime(int time) { _time = time; }
int SPWorldTime::getTime_local() const { return _timeLocal; }
void SPWorldTime::setTime_local(int time) { _timeLocal = time; }
bool SPWorldTime::getIsSyncing() const { return _isSyncing; }
void SPWorldTime::setIsSyncing(bool value) { _isSyncing = value; }
bool SPWorldTime::getIsTryingToSync() const { return _isTryingToSync; }
void SPWorldTime::setIsTryingToSync(bool value) { _isTryingToSync = value; }
bool SPWorldTime::getDidSyncAfterBackground() const { return _didSyncAfterBackground; }
void SPWorldTime::setDidSyncAfterBackground(bool value) { _didSyncAfterBackground = value; }
int SPWorldTime::getUrlRetryCount() const { return _urlRetryCount; }
void SPWorldTime::setUrlRetryCount(int count) { _urlRetryCount = count; }
SPWorldTimeSyncDelegate* SPWorldTime::getDelegate() const { return _delegate; }
void SPWorldTime::setDelegate(SPWorldTimeSyncDelegate* delegate) { _delegate = delegate; }
std::vector<std::string> SPWorldTime::get_lastSyncDate() const { return _lastSyncDate; }
void SPWorldTime::set_lastSyncDate(std::vector<std::string> parts) { _lastSyncDate = std::move(parts); }
