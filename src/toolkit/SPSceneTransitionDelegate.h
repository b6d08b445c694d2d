#pragma once
// What a sliding scene transition tells its owner: each scene's movement starting and
// arriving. A transition moves two scenes, so its delegate hears two starts and two
// finishes. Both operations have empty default bodies.
namespace engine {
class TransitionScene;
}

class SPSceneTransitionDelegate {
 public:
  virtual ~SPSceneTransitionDelegate() = default;
  /// One scene has arrived (the transition's action count has just gone up).
  virtual void transitionActionDidFinish(engine::TransitionScene* transition) {}
  /// One scene is about to move.
  virtual void transitionActionWillStart(engine::TransitionScene* transition) {}
};
