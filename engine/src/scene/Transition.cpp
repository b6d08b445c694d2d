// A transition is itself the running scene: it draws the outgoing and the incoming scene and,
// when its actions end, asks the director to run the incoming scene in its place.
#include "engine/scene/Transition.h"

#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Director.h"
#include "engine/scene/LayerColor.h"

namespace engine {

// The outgoing scene is whichever one the director runs at this moment, so the transition must be
// made while the old scene is still current.
bool TransitionScene::initWithDuration(float duration, Scene* scene) {
  if (!scene || !Scene::init()) return false;
  _duration = duration;
  _inScene = scene;
  _outScene = Director::getInstance()->getRunningScene();
  if (!_outScene) {
    // Nothing to leave: an empty scene stands in.
    _outScene = Scene::create();
  }
  return true;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  // No input while scenes change hands.
  _inputHold.hold();
  if (_outScene->isRunning()) _outScene->onExitTransitionDidStart();
  if (!_inScene->isRunning()) _inScene->onEnter();
  startTransition();
}

// The outgoing scene stays running until here because it is drawn to the end. The incoming one
// gets no onExit and is left running.
void TransitionScene::onExit() {
  Scene::onExit();
  _inputHold.release();
  if (_outScene->isRunning()) _outScene->onExit();
  _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  _outScene->cleanup();
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t flags) {
  // The scene visited last is drawn over the other. The transition's own children, such as the
  // fade's curtain, come after both and so cover them.
  if (_inSceneOnTop) {
    _outScene->visit(renderer, parentTransform, flags);
    _inScene->visit(renderer, parentTransform, flags);
  } else {
    _inScene->visit(renderer, parentTransform, flags);
    _outScene->visit(renderer, parentTransform, flags);
  }
  Scene::visit(renderer, parentTransform, flags);
}

// A slide leaves the outgoing scene out of place and a fade hides scenes on the way, so both are
// put into a known state before the director takes over the incoming one.
void TransitionScene::finish() {
  _inScene->setVisible(true);
  _inScene->setPosition(Vec2::ZERO);
  _outScene->setVisible(false);
  _outScene->setPosition(Vec2::ZERO);
  Director::getInstance()->replaceScene(_inScene.get());
}

// --- fade through a colour --------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
  _color = color;
  return initWithDuration(duration, scene);
}

// For a duration of 1 s the curtain takes 0.5 s to cover the old scene, the scenes are swapped
// while it is opaque, and 0.5 s uncovers the new one.
void TransitionFade::startTransition() {
  _inScene->setVisible(false);
  auto* curtain = LayerColor::create(Color4B(_color, 0));
  addChild(curtain, 1);
  const float half = _duration / 2;
  curtain->runAction(Sequence::create({
      FadeIn::create(half),
      CallFunc::create([this] {
        _outScene->setVisible(false);
        _inScene->setVisible(true);
      }),
      FadeOut::create(half),
      CallFunc::create([this] { finish(); }),
  }));
}

// --- slide in ---------------------------------------------------------------------------

TransitionSlideIn* TransitionSlideIn::create(float duration, Scene* scene, SlideFrom from) {
  return createAutoreleased<TransitionSlideIn>(duration, scene, from);
}

bool TransitionSlideIn::init(float duration, Scene* scene, SlideFrom from) {
  _from = from;
  return initWithDuration(duration, scene);
}

// The way both scenes travel, not the side they start on: coming from the left means moving right
// by a screen's width.
Vec2 TransitionSlideIn::slideDelta() const {
  const Size size = Director::getInstance()->getVisibleSize();
  switch (_from) {
    case SlideFrom::Left:
      return Vec2(size.width, 0);
    case SlideFrom::Right:
      return Vec2(-size.width, 0);
    case SlideFrom::Top:
      return Vec2(0, -size.height);
    case SlideFrom::Bottom:
      return Vec2(0, size.height);
  }
  return Vec2::ZERO;
}

ActionInterval* TransitionSlideIn::action() { return MoveBy::create(_duration, slideDelta()); }

void TransitionSlideIn::startTransition() {
  _arrived = 0;
  // The stand-in for a missing old scene never ran; it must run for its move to advance.
  if (!_outScene->isRunning()) _outScene->onEnter();
  // The incoming scene starts one whole move back, so that its move ends at zero. From the left
  // with a width of 540 it goes from -540 to 0 while the outgoing scene goes from 0 to 540.
  _inScene->setPosition(Vec2::ZERO - slideDelta());
  _outScene->setPosition(Vec2::ZERO);
  _inScene->runAction(Sequence::create({action(), CallFunc::create([this] { sceneArrived(); })}));
  _outScene->runAction(Sequence::create({action(), CallFunc::create([this] { sceneArrived(); })}));
}

// Each scene's sequence calls this once. The second arrival ends the transition, so neither scene
// is reset in mid-move.
void TransitionSlideIn::sceneArrived() {
  if (++_arrived == 2) finish();
}

}  // namespace engine
