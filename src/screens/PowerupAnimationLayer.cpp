// The layer is built before it is added (the main scene calls animateOnEnter first), so
// everything here is relative to the layer's own content size, which is the screen's from init.
#include "screens/PowerupAnimationLayer.h"

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {
const engine::Color3B kBackdropColor(2, 27, 35);
constexpr uint8_t kBackdropOpacity = 242;   ///< of 255, once faded in
constexpr float kFadeInSeconds = 0.3f;
constexpr float kFadeOutSeconds = 0.1f;
constexpr float kRaise = 0.125f;            ///< of the container height, above the centre
constexpr float kTimeScale = 1.15f;

constexpr const char* kSkeletonDir = "spine/powerups/";
constexpr const char* kSkeletonName = "power_ups";
constexpr const char* kFadeEvent = "fade";

struct FullScreenAnimation {
  POWERUP_TYPE type;
  const char* animation;
  gSound sound;
};

/// The power-ups that act during play; every other type has no full-screen animation.
constexpr FullScreenAnimation kAnimations[] = {
    {POWERUP_SECOND_CHANCE, "second_chance", SOUND_PWR_UP_SECOND_CHANCE},
    {POWERUP_EXTRA_CONTINUE, "extra_continue", SOUND_PWR_UP_EXTRA_CONTINUE},
    {POWERUP_BONUS_APPLES, "bonus_apples", SOUND_PWR_UP_EXTRA_APPLES},
};

const FullScreenAnimation* findAnimation(POWERUP_TYPE type) {
  for (const FullScreenAnimation& entry : kAnimations)
    if (entry.type == type) return &entry;
  return nullptr;
}
}  // namespace

PowerupAnimationLayer* PowerupAnimationLayer::create() {
  return engine::createAutoreleased<PowerupAnimationLayer>();
}

void PowerupAnimationLayer::animateOnEnter(POWERUP_TYPE type) {
  _powerupType = type;
  setTouchBlock(true);
  const engine::Size size = getContentSize();

  engine::Sprite* bg = getBg();
  bg->setColor(kBackdropColor);
  bg->setOpacity(0);
  bg->runAction(engine::FadeTo::create(kFadeInSeconds, kBackdropOpacity));

  const engine::Size container = getContainer()->getContentSize();
  _spineAnimation = SpaceDirector::getInstance()->get_spine_skeleton_animation(kSkeletonDir, kSkeletonName,
                                                                               true, true, 1.0f);
  if (!_spineAnimation) return;
  _spineAnimation->clearTracks();
  _spineAnimation->update(0);
  const float boxWidth = _spineAnimation->getBoundingBox().size.width;
  if (boxWidth > 0) _spineAnimation->setScale(container.width / boxWidth);
  _spineAnimation->setPosition(size.width * 0.5f, size.height * 0.5f + container.height * kRaise);
  _spineAnimation->setTimeScale(kTimeScale);
  _spineAnimation->setEventListener([this](engine::skeleton::TrackEntry*, const engine::skeleton::Event& event) {
    if (event.getName() == kFadeEvent) onFade();
  });
  addChild(_spineAnimation, 2);

  if (const FullScreenAnimation* entry = findAnimation(type)) {
    _spineAnimation->setAnimation(0, entry->animation, false);
    SoundDirector::playSound(entry->sound);
  }
}

void PowerupAnimationLayer::onFade() {
  if (_faded) return;
  _faded = true;
  // The owner removes the layer from the destroy callback, so it must run from the
  // backdrop's action, never from inside the skeleton's listener.
  getBg()->runAction(engine::Sequence::create({
      engine::FadeTo::create(kFadeOutSeconds, 0),
      engine::CallFunc::create([this] {
        if (_destroyCallback) _destroyCallback();
      }),
  }));
  if (_endCallback) _endCallback();
}
