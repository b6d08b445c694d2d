#pragma once
// Scene transitions: the new scene is prepared, both draw during the transition, and the
// director switches to the new scene when it ends.
#include "engine/input/InputHold.h"
#include "engine/math/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

class ActionInterval;
class LayerColor;

class TransitionScene : public Scene {
 public:
  Scene* getInScene() const { return _inScene.get(); }
  float getDuration() const { return _duration; }
  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

 protected:
  bool initWithDuration(float duration, Scene* scene);
  /// Runs the transition's actions; must end by calling finish().
  virtual void startTransition() = 0;
  void finish();
  RefPtr<Scene> _inScene;
  RefPtr<Scene> _outScene;
  float _duration = 0;
  bool _inSceneOnTop = true;
  InputHold _inputHold;  ///< no input while scenes change hands
};

/// The old scene fades to a colour, then the new scene fades in from it.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
  bool init(float duration, Scene* scene, const Color3B& color);

 protected:
  void startTransition() override;

 private:
  Color3B _color;
};

/// The new scene slides in from one side while the old one slides out at the other: both
/// move by the width (or height) of the window, and the transition ends when both arrived.
enum class SlideFrom { Left, Right, Top, Bottom };

class TransitionSlideIn : public TransitionScene {
 public:
  static TransitionSlideIn* create(float duration, Scene* scene, SlideFrom from);
  bool init(float duration, Scene* scene, SlideFrom from);
  SlideFrom getFrom() const { return _from; }

 protected:
  void startTransition() override;
  /// The movement of one scene, asked for once for the incoming and once for the outgoing
  /// scene (a new action each time). By default a plain move by slideDelta() over the
  /// duration; a derived transition may ease it or add steps after it.
  virtual ActionInterval* action();
  /// How far each scene moves: the window's width or height, towards the side opposite to
  /// where the new scene comes from.
  Vec2 slideDelta() const;

 private:
  void sceneArrived();

  SlideFrom _from = SlideFrom::Left;
  int _arrived = 0;
};

}  // namespace engine
