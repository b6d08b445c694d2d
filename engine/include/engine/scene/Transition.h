#pragma once
// Scene transitions: the new scene is prepared, both draw during the transition, and the
// director switches to the new scene when it ends.
#include "engine/input/InputHold.h"
#include "engine/math/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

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

/// The new scene slides in from one side over the old one.
enum class SlideFrom { Left, Right, Top, Bottom };

class TransitionSlideIn : public TransitionScene {
 public:
  static TransitionSlideIn* create(float duration, Scene* scene, SlideFrom from);
  bool init(float duration, Scene* scene, SlideFrom from);

 protected:
  void startTransition() override;

 private:
  SlideFrom _from = SlideFrom::Left;
};

}  // namespace engine
