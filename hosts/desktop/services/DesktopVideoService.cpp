/*
 * Plays a pretend rewarded video as a small state machine: idle, loading, loaded, showing and back
 * to idle. Host calls and input change the phase or queue a report, and the per-frame update
 * delivers queued reports, counts the frames down and redraws the overlay. Loading and showing
 * share one frame counter, since they cannot overlap. The overlay node is held by a counted
 * reference, while the pointers to its children are plain and live only as long as it does.
 */
#include "DesktopVideoService.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/nodes/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "platform/DesktopHostBridge.h"
#include "platform/HostMethods.h"
#include "platform/NativeHelper.h"

namespace {

constexpr const char* kLogTag = "DesktopVideo";
constexpr int kFramesPerSecond = 60;
/// Above everything the game draws.
constexpr int kOverlayZOrder = INT_MAX / 2;

// Look of the countdown screen; sizes are fractions of the window.
const engine::Color4B kBackground{18, 22, 36, 255};
const engine::Color4B kTrack{60, 68, 92, 255};
const engine::Color4B kFill{255, 196, 40, 255};
const engine::Color4B kCloseFill{200, 56, 64, 255};
constexpr float kCloseSize = 0.1f;      // of the width
constexpr float kCloseMargin = 0.04f;   // of the width
constexpr float kBarWidth = 0.7f;       // of the width
constexpr float kBarHeight = 0.012f;    // of the height
constexpr float kBarY = 0.36f;          // of the height

}  // namespace

// At least one frame each: the progress bar divides by the countdown's length, and both phases end
// in an update.
DesktopVideoService::DesktopVideoService(DesktopVideoSettings settings) : _settings(settings) {
  _settings.loadFrames = std::max(1, _settings.loadFrames);
  _settings.countdownFrames = std::max(1, _settings.countdownFrames);
}

DesktopVideoService::~DesktopVideoService() {
  uninstall();
  removeOverlay();
}

void DesktopVideoService::install(DesktopHostBridge& bridge) {
  bridge.registerMethod(host_method::kFetchVideo.name, DesktopHostBridge::VoidHandler([this] { fetch(); }));
  bridge.registerMethod(host_method::kIsVideoAvailable.name,
                        DesktopHostBridge::BooleanHandler([this] { return isAvailable(); }));
  bridge.registerMethod(host_method::kShowVideo.name, DesktopHostBridge::VoidHandler([this] { show(); }));
  engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                                  [this](float) { update(); });
  _installed = true;
}

// Stops the frame updates only. The phase, the queued reports and the overlay stay, so a later
// install carries on from there.
void DesktopVideoService::uninstall() {
  if (!_installed) return;
  engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  _installed = false;
}

// A fetch starts loading only from idle. One that finds a video already loaded reports 5 again, so
// the game still gets an answer.
void DesktopVideoService::fetch() {
  if (!_settings.enabled) {
    queueReport(7);
    return;
  }
  switch (_phase) {
    case Phase::Idle:
      _phase = Phase::Loading;
      _framesLeft = _settings.loadFrames;
      break;
    case Phase::Loaded:
      queueReport(5);
      break;
    case Phase::Loading:
    case Phase::Showing:
      break;  // the video under way will be reported; a new one loads after it
  }
}

bool DesktopVideoService::isAvailable() const { return _settings.enabled && _phase == Phase::Loaded; }

void DesktopVideoService::show() {
  if (!isAvailable()) {
    // Nothing to show, but the game waits for an end report with its input off.
    ENGINE_LOG_WARN(kLogTag, "asked to show a video before one was loaded");
    queueReport(2);
    return;
  }
  _phase = Phase::Showing;
  // The counter that timed the loading now times the countdown.
  _framesLeft = _settings.countdownFrames;
  buildOverlay();
}

void DesktopVideoService::queueReport(int state) { _reports.push_back(state); }

void DesktopVideoService::update() {
  // Reports queued since the last frame go first: the game hears them one frame later.
  while (!_reports.empty()) {
    const int state = _reports.front();
    _reports.pop_front();
    NativeHelper::heyzapVideoCompleted(kReportTag, state);
  }
  switch (_phase) {
    case Phase::Loading:
      // Counted down before the test: with 30 load frames, the 30th update reports the video as
      // loaded.
      if (--_framesLeft <= 0) {
        // The phase changes before the report, so a game that shows the video straight from this
        // callback finds it available.
        _phase = Phase::Loaded;
        NativeHelper::heyzapVideoCompleted(kReportTag, 5);
      }
      break;
    case Phase::Showing:
      if (--_framesLeft <= 0) {
        // Watched to the end: reported in the frame the countdown ran out.
        removeOverlay();
        // Idle must be set before the report: a fetch made from the callback would be ignored
        // while the phase is still showing.
        _phase = Phase::Idle;
        NativeHelper::heyzapVideoCompleted(kReportTag, 0);
      } else {
        refreshOverlay();
      }
      break;
    case Phase::Idle:
    case Phase::Loaded:
      break;
  }
}

// Early end, reached from touch or key handling. The report is queued for the next update instead
// of being sent from the input call.
void DesktopVideoService::finish(int state) {
  removeOverlay();
  _phase = Phase::Idle;
  _framesLeft = 0;
  queueReport(state);
}

bool DesktopVideoService::handleTouch(const engine::Vec2& point) {
  if (!isShowing()) return false;
  if (_closeButton) {
    // The button's position is relative to the overlay but is compared directly with the touch
    // point, which relies on the overlay sitting at the scene's origin. The edges count as hits.
    const engine::Vec2 origin = _closeButton->getPosition();
    const engine::Size size = _closeButton->getContentSize();
    if (point.x >= origin.x && point.x <= origin.x + size.width && point.y >= origin.y &&
        point.y <= origin.y + size.height) {
      finish(1);
    }
  }
  // Reached for hits and misses alike, so no press gets through to the game under the countdown.
  return true;
}

bool DesktopVideoService::handleBackKey() {
  if (!isShowing()) return false;
  finish(1);
  return true;
}

// Gives the zero vector while no overlay exists.
engine::Vec2 DesktopVideoService::closeButtonCentre() const {
  if (!_closeButton) return engine::Vec2::ZERO;
  const engine::Size size = _closeButton->getContentSize();
  return _closeButton->getPosition() + engine::Vec2(size.width / 2, size.height / 2);
}

// Builds the tree of nodes with all sizes taken from the visible window; the last step fills in
// the first values and attaches it to the running scene.
void DesktopVideoService::buildOverlay() {
  removeOverlay();
  const engine::Size window = engine::Director::getInstance()->getVisibleSize();
  const float w = window.width;
  const float h = window.height;

  auto* background = engine::LayerColor::create(kBackground, w, h);
  _overlay = background;

  auto* title = engine::Label::createWithSystemFont("Your reward is on its way", "Bold", h * 0.032f,
                                                    engine::TextHAlignment::CENTER);
  if (title) {
    title->setPosition(engine::Vec2(w / 2, h * 0.62f));
    background->addChild(title);
  }
  _countdownLabel = engine::Label::createWithSystemFont("", "Bold", h * 0.12f, engine::TextHAlignment::CENTER);
  if (_countdownLabel) {
    _countdownLabel->setPosition(engine::Vec2(w / 2, h * 0.48f));
    background->addChild(_countdownLabel);
  }

  auto* track = engine::LayerColor::create(kTrack, w * kBarWidth, h * kBarHeight);
  // Centres the track: a width of 0.7 leaves 0.15 of the window on each side, 108 points of 720.
  track->setPosition(engine::Vec2(w * (1 - kBarWidth) / 2, h * kBarY));
  background->addChild(track);
  // Starts with no width at the track's left end and grows over it as frames pass.
  _progressBar = engine::LayerColor::create(kFill, 0, h * kBarHeight);
  _progressBar->setPosition(track->getPosition());
  background->addChild(_progressBar);

  const float side = w * kCloseSize;
  const float margin = w * kCloseMargin;
  _closeButton = engine::LayerColor::create(kCloseFill, side, side);
  // Placed by its corner, in from the far edges. In a window 720 wide the side is 72 and the
  // margin 28.8, so x is 619.2.
  _closeButton->setPosition(engine::Vec2(w - margin - side, h - margin - side));
  background->addChild(_closeButton);
  if (auto* cross = engine::Label::createWithSystemFont("X", "Bold", side * 0.6f, engine::TextHAlignment::CENTER)) {
    cross->setPosition(engine::Vec2(side / 2, side / 2));
    _closeButton->addChild(cross);
  }
  refreshOverlay();
}

void DesktopVideoService::refreshOverlay() {
  if (!_overlay) return;
  // The game may have replaced its scene meanwhile: stay on top of whichever one runs.
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (running && _overlay->getParent() != running) {
    // The counted reference keeps the overlay alive between leaving the old scene and joining the
    // new one.
    if (_overlay->getParent()) _overlay->removeFromParent();
    running->addChild(_overlay.get(), kOverlayZOrder);
  }
  const int elapsed = _settings.countdownFrames - _framesLeft;
  // Rounds up, so the label does not show 0 while frames remain: 300 and 241 frames give 5, 240
  // give 4 and 1 gives 1.
  const int secondsLeft = (_framesLeft + kFramesPerSecond - 1) / kFramesPerSecond;
  if (_countdownLabel) _countdownLabel->setString(std::to_string(secondsLeft));
  if (_progressBar) {
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    const float full = window.width * kBarWidth;
    // The width follows the share of frames elapsed: after 150 of 300 frames, a full width of 504
    // becomes 252.
    _progressBar->setContentSize(
        engine::Size(full * static_cast<float>(elapsed) / static_cast<float>(_settings.countdownFrames),
                     _progressBar->getContentSize().height));
  }
}

// Can be called with no overlay present. The child pointers are cleared together with the
// reference that kept their nodes alive.
void DesktopVideoService::removeOverlay() {
  if (_overlay && _overlay->getParent()) _overlay->removeFromParent();
  _overlay = nullptr;
  _countdownLabel = nullptr;
  _progressBar = nullptr;
  _closeButton = nullptr;
}
