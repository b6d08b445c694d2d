/*
 * Puts a target on the play field and reads its skeleton's state for the tests. watchedTarget
 * installs a listener that appends each started animation's name to `started`; the other helpers
 * read track 0 or work out frame counts and world positions.
 */
#include "TargetFixture.h"

#include <cmath>

#include "engine/skeleton/Animation.h"

Target* TargetTest::watchedTarget(SHOP_ITEM item, int knifes) {
  Target* target = addTarget(item, knifes);
  // A target without an animation comes back unwatched and without a frame being run, so callers
  // may need to check for it.
  if (!target || !target->getAnimation()) return target;
  target->getAnimation()->setStartListener(
      [this](engine::skeleton::TrackEntry* entry) { started.push_back(entry->getAnimationName()); });
  frames(1);  // "idle" reports its start
  return target;
}

std::string TargetTest::currentName(const Target* target) {
  engine::skeleton::TrackEntry* entry = target->getAnimation()->getCurrent(0);
  return entry ? entry->getAnimationName() : std::string();
}

bool TargetTest::currentLoops(const Target* target) {
  engine::skeleton::TrackEntry* entry = target->getAnimation()->getCurrent(0);
  return entry && entry->getLoop();
}

int TargetTest::framesFor(const Target* target, const std::string& name) const {
  const engine::skeleton::Animation* animation =
      target->getAnimation()->getSkeletonData()->findAnimation(name);
  if (!animation) return 0;
  const float seconds = animation->duration / target->getAnimation()->getTimeScale();
  // At time scale 1, a 0.5 s animation gives 30 + 2 = 32 frames; the two extra carry the test past
  // its end.
  return static_cast<int>(std::ceil(seconds * 60)) + 2;
}

engine::Vec2 TargetTest::worldOf(const engine::Node* node) {
  return node->getParent()->convertToWorldSpace(node->getPosition());
}
