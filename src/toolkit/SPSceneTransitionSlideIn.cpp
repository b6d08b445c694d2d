/*
 * Builds the movement for a scene sliding in from the right or the left and reports its start and
 * arrival to an optional delegate. Both sides share one action and differ in the side passed to
 * the engine's init and in the drawing order.
 */
#include "toolkit/SPSceneTransitionSlideIn.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "toolkit/SPSceneTransitionDelegate.h"

/// Announce, ease the move, count the arrival.
engine::ActionInterval* SPSceneTransitionEasedSlide::action() {
  // The start is announced while the action is being built, before it runs.
  if (SPSceneTransitionDelegate* delegate = getDelegate()) delegate->transitionActionWillStart(this);
  return engine::Sequence::create({
      engine::EaseInOut::create(engine::MoveBy::create(getDuration(), slideDelta()), kEaseRate),
      engine::CallFunc::create([this] {
        // The count goes up first, so a delegate that reads it sees 1 at the first arrival and 2
        // at the second. The delegate is fetched anew here, so one replaced or cleared during the
        // slide is respected.
        setActionCount(getActionCount() + 1);
        if (SPSceneTransitionDelegate* delegate = getDelegate()) delegate->transitionActionDidFinish(this);
      }),
  });
}

SPSceneTransitionSlideInR* SPSceneTransitionSlideInR::create(float duration, engine::Scene* next) {
  return engine::createAutoreleased<SPSceneTransitionSlideInR>(duration, next);
}

bool SPSceneTransitionSlideInR::init(float duration, engine::Scene* next) {
  return TransitionSlideIn::init(duration, next, engine::SlideFrom::Right);
}

SPSceneTransitionSlideInL* SPSceneTransitionSlideInL::create(float duration, engine::Scene* next) {
  return engine::createAutoreleased<SPSceneTransitionSlideInL>(duration, next);
}

bool SPSceneTransitionSlideInL::init(float duration, engine::Scene* next) {
  if (!TransitionSlideIn::init(duration, next, engine::SlideFrom::Left)) return false;
  _inSceneOnTop = true;
  return true;
}
