#pragma once
// The desktop host's rewarded video: it "loads" for a few frames, then shows a full-window
// countdown of its own with a close button, drawn above the game. Watching to the end
// reports state 0, closing early state 1; a fetch reports 5 when loaded, or 7 when videos
// are switched off (`--videos off`).
//
// Time is counted in engine frames (one scheduler update per frame), so a headless run at
// 1/60 s sees the same countdown every time. Reports are delivered from that update, on the
// main thread and never from inside the host call that caused them.
//
// The game turns the engine's input off while a video plays, so the countdown's close button
// cannot use an engine listener: the host offers each touch to `handleTouch` first.
#include <deque>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {
class Label;
class LayerColor;
class Node;
}  // namespace engine

class DesktopHostBridge;

struct DesktopVideoSettings {
  bool enabled = true;
  /// Frames between a fetch and the "loaded" report.
  int loadFrames = 30;
  /// Frames the countdown runs: 5 s at 60 frames a second.
  int countdownFrames = 300;
};

class DesktopVideoService {
 public:
  static constexpr const char* kReportTag = "desktop-video";

  explicit DesktopVideoService(DesktopVideoSettings settings = {});
  ~DesktopVideoService();
  DesktopVideoService(const DesktopVideoService&) = delete;
  DesktopVideoService& operator=(const DesktopVideoService&) = delete;

  /// Registers the three video methods and the per-frame update with the director's
  /// scheduler (call again after the director was reset).
  void install(DesktopHostBridge& bridge);
  void uninstall();

  // The host methods.
  void fetch();
  bool isAvailable() const;
  void show();

  /// A touch in points (the first finger's press). True when the countdown took it: a press
  /// on the close button closes the video; any other press while it shows is swallowed.
  bool handleTouch(const engine::Vec2& point);
  /// The back key closes a showing video like its button. True when it was taken.
  bool handleBackKey();

  bool isShowing() const { return _phase == Phase::Showing; }
  int framesLeft() const { return _framesLeft; }
  /// Where the close button is, in points (for scripted runs and tests).
  engine::Vec2 closeButtonCentre() const;
  engine::Node* overlay() const { return _overlay.get(); }

 private:
  enum class Phase { Idle, Loading, Loaded, Showing };

  void update();
  void queueReport(int state);
  void finish(int state);
  void buildOverlay();
  void refreshOverlay();
  void removeOverlay();

  DesktopVideoSettings _settings;
  Phase _phase = Phase::Idle;
  int _framesLeft = 0;
  std::deque<int> _reports;
  bool _installed = false;
  engine::RefPtr<engine::Node> _overlay;
  engine::Label* _countdownLabel = nullptr;    // child of _overlay
  engine::LayerColor* _progressBar = nullptr;  // child of _overlay
  engine::LayerColor* _closeButton = nullptr;  // child of _overlay
};
