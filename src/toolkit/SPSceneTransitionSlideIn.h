#pragma once
// The engine's slide-in transitions with an eased movement and a delegate:
// SPSceneTransitionSlideInR brings the new scene in from the right, SPSceneTransitionSlideInL
// from the left, while the old scene slides out at the other side.
//
// The engine asks for one movement per scene. Each request tells the delegate
// transitionActionWillStart and returns a move by the window's width with an ease-in-out of
// rate 2.5, followed by a step that counts the arrival (getActionCount) and tells the delegate
// transitionActionDidFinish. After a completed transition the count is 2. The delegate is not
// owned and may be left unset.
#include "engine/scene/Transition.h"

class SPSceneTransitionDelegate;

/// What both sides share; only the side and the drawing order differ.
class SPSceneTransitionEasedSlide : public engine::TransitionSlideIn {
 public:
  static constexpr float kEaseRate = 2.5f;

  virtual SPSceneTransitionDelegate* getDelegate() const { return _delegate; }
  virtual void setDelegate(SPSceneTransitionDelegate* delegate) { _delegate = delegate; }
  virtual int getActionCount() const { return _actionCount; }
  virtual void setActionCount(int count) { _actionCount = count; }

 protected:
  engine::ActionInterval* action() override;

 private:
  SPSceneTransitionDelegate* _delegate = nullptr;
  int _actionCount = 0;
};

class SPSceneTransitionSlideInR : public SPSceneTransitionEasedSlide {
 public:
  /// Null when the engine transition cannot be made (no scene).
  static SPSceneTransitionSlideInR* create(float duration, engine::Scene* next);
  bool init(float duration, engine::Scene* next);
};

class SPSceneTransitionSlideInL : public SPSceneTransitionEasedSlide {
 public:
  static SPSceneTransitionSlideInL* create(float duration, engine::Scene* next);
  /// Also draws the incoming scene above the outgoing one.
  bool init(float duration, engine::Scene* next);
};
