#pragma once
// The director runs the game one frame at a time and owns the scene stack.
//
// One frame (`mainLoop(dt)`): apply a pending scene change, run the scheduler (the action
// manager first, then per-frame updates, interval schedules and functions queued from other
// threads), apply a scene change requested during the frame, draw, then drain the autorelease
// pool. Input is delivered by the host between frames. The host passes real frame time; tests
// and headless runs pass the fixed 1/60 s (`stepFixedFrames`).
//
// Points and pixels: the visible size in points equals the view's frame size. The content
// scale factor only says how many texture pixels make one point.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class View;

class Director {
 public:
  static const std::shared_ptr<Director>& getInstance();
  /// Throws away every scene, schedule, action and listener, and the view: a fresh start for
  /// tests. The shared instance stays the same object.
  void reset();

  Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;
  ~Director();

  Scheduler* getScheduler() const { return _scheduler.get(); }
  ActionManager* getActionManager() const { return _actionManager.get(); }
  EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

  // --- the view and metrics -------------------------------------------------------------
  void setOpenGLView(View* view);
  View* getOpenGLView() const { return _view.get(); }
  /// The visible area in points (the view's frame size; 0 x 0 without a view).
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
  Size getWinSize() const { return getVisibleSize(); }
  void setContentScaleFactor(float factor);
  float getContentScaleFactor() const { return _contentScaleFactor; }

  // --- scenes ---------------------------------------------------------------------------
  void runWithScene(Scene* scene);
  void pushScene(Scene* scene);
  /// Replaces the running scene; the old one exits and is released.
  void replaceScene(Scene* scene);
  /// Returns to the scene below; popping the last scene ends the main loop.
  void popScene();
  Scene* getRunningScene() const { return _runningScene.get(); }
  std::size_t getSceneCount() const { return _scenes.size(); }

  // --- the loop -------------------------------------------------------------------------
  void setAnimationInterval(double seconds) { _animationInterval = seconds; }
  double getAnimationInterval() const { return _animationInterval; }
  /// Stops (starts) frames: while stopped, mainLoop does nothing.
  void stopAnimation() { _animating = false; }
  void startAnimation() { _animating = true; }
  bool isAnimating() const { return _animating; }
  /// Asks the host to end the main loop after this frame.
  void end() { _endRequested = true; }
  bool isEndRequested() const { return _endRequested; }

  /// Runs one frame of `deltaSeconds`.
  void mainLoop(float deltaSeconds);
  /// Runs `frames` frames of the fixed 1/60 s.
  void stepFixedFrames(int frames);
  static constexpr float kFixedFrameSeconds = 1.0f / 60.0f;
  unsigned long getTotalFrames() const { return _totalFrames; }

  // --- drawing --------------------------------------------------------------------------
  /// The renderer the scene is visited into each frame, and the function that draws its
  /// commands (a backend). Without them frames run with no drawing at all.
  void setRenderer(Renderer* renderer, std::function<void(Renderer&)> drawCommands);
  Renderer* getRenderer() const { return _renderer; }
  void setClearColor(const Color4B& color) { _clearColor = color; }
  const Color4B& getClearColor() const { return _clearColor; }
  /// Visits the running scene into the renderer and draws it (also used for screenshots).
  void drawScene();

 private:
  void applyNextScene();
  void scheduleActions();
  /// Stops every action, schedule and listener and drains the pool, until nothing is left.
  void releaseEverything();

  std::unique_ptr<Scheduler> _scheduler;
  std::unique_ptr<ActionManager> _actionManager;
  std::unique_ptr<EventDispatcher> _eventDispatcher;
  RefPtr<View> _view;
  std::vector<RefPtr<Scene>> _scenes;
  RefPtr<Scene> _runningScene;
  RefPtr<Scene> _nextScene;
  bool _sendCleanupToOldScene = false;
  float _contentScaleFactor = 1;
  double _animationInterval = 1.0 / 60.0;
  bool _animating = true;
  bool _endRequested = false;
  unsigned long _totalFrames = 0;
  Renderer* _renderer = nullptr;
  std::function<void(Renderer&)> _drawCommands;
  Color4B _clearColor = Color4B::BLACK;
};

}  // namespace engine
