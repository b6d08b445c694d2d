#pragma once
// The gameplay frame recorder, switched off in this game: it keeps its settings so callers
// can configure it, but it never captures a frame. Starting, resuming and stopping do
// nothing, the frame list stays empty, no preview exists, and saving reports failure with no
// path, because nothing is ever written.
//
// SPGifRecordInstance is the one shared record of those settings; SPGifRecord is the static
// face every caller uses.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Image.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// The recorder's settings and state, with their defaults.
struct SPGifRecordInstance {
  static const std::shared_ptr<SPGifRecordInstance>& getInstance();

  bool recording = false;
  /// Keep only the last `recordDuration` seconds of frames.
  bool rolling = true;
  bool debugOnStop = false;
  bool manualScheduling = false;
  float recordDuration = 3.0f;  ///< seconds
  float fpsScale = 1.0f;        ///< stored only
  float qualityScale = 1.0f;
  float resumeRemaining = 0;  ///< seconds
  float resumeTotal = 0;      ///< seconds
  float resumeLimit = 6.0f;   ///< seconds
  /// Zero: the target's bounding box stands for it.
  engine::Size captureSize;
  engine::Vec2 capturePosition;
  /// None: the running scene.
  engine::RefPtr<engine::Node> target;
  /// Drawn over the target in each frame; none by default.
  engine::RefPtr<engine::Node> overlay;
  std::vector<engine::RefPtr<engine::RenderTexture>> frames;
};

class SPGifRecord {
 public:
  using SaveCallback = std::function<void(bool saved, const std::string& path)>;

  /// Seconds between two frames of a recording.
  static constexpr float kRecordInterval = 0.1f;
  /// Keys of the schedules set on a caller's node.
  static constexpr const char* kManualScheduleKey = "SPGifRecord_manual";
  static constexpr const char* kOnceScheduleKey = "SPGifRecord_once";

  SPGifRecord() = delete;

  // --- recording: switched off, each does nothing -----------------------------------------
  static void start(float delay);
  static void start_resume(float seconds);
  static void stop(float delay);

  // --- settings -------------------------------------------------------------------------
  static void setRecordDuration(float seconds);
  static float getRecordDuration();
  static void setRecordFPS_Scale(float scale);
  static void setRecordQuality_Scale(float scale);
  static void setRecordScreenSize(const engine::Size& size);
  static engine::Size getRecordSize();
  static void setRecordPosition(const engine::Vec2& position);
  static void setRecordTarget(engine::Node* target);
  static void setRecordHud(engine::Node* overlay);
  static void setRecordDebugOnStop(bool debug);
  static float getRecordInterval() { return kRecordInterval; }

  // --- scheduling on a caller's node ----------------------------------------------------
  /// Manual scheduling on; `selector` runs on `node` every 0.1 s.
  static void setRecordManualScheduler(engine::SchedulerCallback selector, engine::Node* node);
  /// Manual scheduling off; the schedule on `node` ends.
  static void unsetRecordManualScheduler(engine::Node* node);
  /// Where a manual capture would happen; with capture switched off it takes nothing.
  static void schedule_record_manual();
  /// Marks the recorder as recording (until clear()) and runs `selector` once on `node`
  /// after `delay` seconds.
  static void schedule_once(engine::SchedulerCallback selector, engine::Node* node, float delay);

  // --- results --------------------------------------------------------------------------
  static bool isRecording();
  /// At least one frame: never, with capture switched off.
  static bool isPreviewAvailable();
  static std::vector<engine::Image> getFrames();
  static std::vector<engine::RenderTexture*> getTextures();
  /// No preview without frames: null.
  static engine::Sprite* getPreviewSprite();
  /// `done(false, "")`: no frames, so no file. A recording of frames would report the path
  /// of the file it wrote; this recorder writes none.
  static void save(const SaveCallback& done);
  /// Recording off, frames released, resume times back to 0.
  static void clear();
};
