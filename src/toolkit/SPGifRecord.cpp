/*
 * Forwards static calls to one shared record that holds settings and state for all callers.
 * Nothing here adds to the frame list, so the getters that walk it return empty vectors. The
 * scheduling calls do act: they put the caller's selector on the caller's node under fixed keys.
 */
#include "toolkit/SPGifRecord.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

namespace {
SPGifRecordInstance& record() { return *SPGifRecordInstance::getInstance(); }
}  // namespace

// Built on the first call and kept until the process exits, so settings persist between scenes.
const std::shared_ptr<SPGifRecordInstance>& SPGifRecordInstance::getInstance() {
  static const std::shared_ptr<SPGifRecordInstance> instance = std::make_shared<SPGifRecordInstance>();
  return instance;
}

void SPGifRecord::start(float) {}
void SPGifRecord::start_resume(float) {}
void SPGifRecord::stop(float) {}

void SPGifRecord::setRecordDuration(float seconds) { record().recordDuration = seconds; }
float SPGifRecord::getRecordDuration() { return record().recordDuration; }
void SPGifRecord::setRecordFPS_Scale(float scale) { record().fpsScale = scale; }
void SPGifRecord::setRecordQuality_Scale(float scale) { record().qualityScale = scale; }
void SPGifRecord::setRecordScreenSize(const engine::Size& size) { record().captureSize = size; }
engine::Size SPGifRecord::getRecordSize() { return record().captureSize; }
void SPGifRecord::setRecordPosition(const engine::Vec2& position) { record().capturePosition = position; }
// The record holds a reference to the target, and clear() does not drop it; passing null does.
void SPGifRecord::setRecordTarget(engine::Node* target) { record().target = target; }
void SPGifRecord::setRecordHud(engine::Node* overlay) { record().overlay = overlay; }
void SPGifRecord::setRecordDebugOnStop(bool debug) { record().debugOnStop = debug; }

// The flag is set even when the node or selector is null and nothing gets scheduled. The fixed key
// lets unsetRecordManualScheduler end the schedule without the selector, provided it is given the
// same node.
void SPGifRecord::setRecordManualScheduler(engine::SchedulerCallback selector, engine::Node* node) {
  record().manualScheduling = true;
  if (node && selector) node->schedule(std::move(selector), kRecordInterval, kManualScheduleKey);
}

void SPGifRecord::unsetRecordManualScheduler(engine::Node* node) {
  record().manualScheduling = false;
  if (node) node->unschedule(kManualScheduleKey);
}

void SPGifRecord::schedule_record_manual() {}

// Recording reads as true from this call on, not from the end of the delay, and stop() does not
// reset it.
void SPGifRecord::schedule_once(engine::SchedulerCallback selector, engine::Node* node, float delay) {
  record().recording = true;
  if (node && selector) node->scheduleOnce(std::move(selector), delay, kOnceScheduleKey);
}

bool SPGifRecord::isRecording() { return record().recording; }
bool SPGifRecord::isPreviewAvailable() { return !record().frames.empty(); }

std::vector<engine::Image> SPGifRecord::getFrames() {
  std::vector<engine::Image> images;
  for (const auto& frame : record().frames) images.push_back(frame->getImage());
  return images;
}

std::vector<engine::RenderTexture*> SPGifRecord::getTextures() {
  std::vector<engine::RenderTexture*> textures;
  for (const auto& frame : record().frames) textures.push_back(frame.get());
  return textures;
}

engine::Sprite* SPGifRecord::getPreviewSprite() { return nullptr; }

// The callback runs before save returns; an unset one is skipped.
void SPGifRecord::save(const SaveCallback& done) {
  if (done) done(false, "");
}

// Settings, target, overlay and the manual flag survive, as do schedules already placed on nodes.
void SPGifRecord::clear() {
  SPGifRecordInstance& state = record();
  state.recording = false;
  state.frames.clear();
  state.resumeRemaining = 0;
  state.resumeTotal = 0;
}
