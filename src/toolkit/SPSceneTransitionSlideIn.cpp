#include "toolkit/SPSceneTransitionSlideIn.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "toolkit/SPSceneTransitionDelegate.h"

namespace {

/// The shared movement of both transitions: announce, ease the move, count the arrival.
template <typename Transition>
engine::ActionInterval* easedMovement(Transition* transition, float duration, const engine::Vec2& delta) {
  if (SPSceneTransitionDelegate* delegate = transition->getDelegate())
    delegate->transitionActionWillStart(transition);
  return engine::Sequence::create({
      engine::EaseInOut::create(engine::MoveBy::create(duration, delta), Transition::kEaseRate),
      engine::CallFunc::create([transition] {
        transition->setActionCount(transition->getActionCount() + 1);
        if (SPSceneTransitionDelegate* delegate = transition->getDelegate())
          delegate->transitionActionDidFinish(transition);
      }),
  });
}

}  // namespace

SPSceneTransitionSlideInR* SPSceneTransitionSlideInR::create(float duration, engine::Scene* next) {
  return engine::createAutoreleased<SPSceneTransitionSlideInR>(duration, next);
}

bool SPSceneTransitionSlideInR::init(float duration, engine::Scene* next) {
  return TransitionSlideIn::init(duration, next, engine::SlideFrom::Right);
}

engine::ActionInterval* SPSceneTransitionSlideInR::action() {
  return easedMovement(this, getDuration(), slideDelta());
}

SPSceneTransitionSlideInL* SPSceneTransitionSlideInL::create(float duration, engine::Scene* next) {
  return engine::createAutoreleased<SPSceneTransitionSlideInL>(duration, next);
}

bool SPSceneTransitionSlideInL::init(float duration, engine::Scene* next) {
  return TransitionSlideIn::init(duration, next, engine::SlideFrom::Left);
}

engine::ActionInterval* SPSceneTransitionSlideInL::action() {
  _inSceneOnTop = true;
  return easedMovement(this, getDuration(), slideDelta());
}
