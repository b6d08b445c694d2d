#include "engine/base/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace engine {

const std::shared_ptr<Director>& Director::getInstance() {
  static const std::shared_ptr<Director> instance = std::make_shared<Director>();
  return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
  // The pool is made first so that it outlives the director, which drains it when it goes.
  AutoreleasePool::current();
  scheduleActions();
  // HTTP answers come back through this scheduler.
  HttpClient::setDefaultScheduler(_scheduler.get());
}

void Director::scheduleActions() {
  // Actions step before every game update, so an update sees this frame's positions.
  _scheduler->scheduleUpdate(_actionManager.get(), kPrioritySystem, false,
                             [manager = _actionManager.get()](float dt) { manager->update(dt); });
}

Director::~Director() {
  HttpClient::setDefaultScheduler(nullptr);
  // The process may end without reset(), with actions running, schedules waiting, listeners
  // installed and objects in the pool. Each of them may hold the last handle to a node, and
  // a node that goes unregisters from the scheduler and the dispatcher: so everything that
  // holds nodes is let go first, and the parts themselves only once nothing is left in them.
  _nextScene.reset();
  _runningScene.reset();
  _scenes.clear();
  releaseEverything();
  _view.reset();
  _actionManager.reset();
  _eventDispatcher.reset();
  _scheduler.reset();
}

void Director::releaseEverything() {
  // What one round frees may start actions or autorelease objects of its own.
  for (int round = 0; round < 8; ++round) {
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    if (AutoreleasePool::current().size() == 0) return;
    AutoreleasePool::current().drain();
  }
}

void Director::reset() {
  if (_runningScene) {
    _runningScene->onExitTransitionDidStart();
    _runningScene->onExit();
  }
  for (auto& scene : _scenes) scene->cleanup();
  if (_nextScene) _nextScene->cleanup();
  _nextScene.reset();
  _runningScene.reset();
  _scenes.clear();
  _actionManager->removeAllActions();
  _eventDispatcher->removeAllEventListeners();
  _eventDispatcher->setSceneRoot(nullptr);
  _eventDispatcher->clearInputHolds();
  _scheduler->unscheduleAll();
  _scheduler->setTimeScale(1);
  scheduleActions();
  // Objects freed here may autorelease others in their destructors: drain until empty.
  for (int round = 0; round < 8 && AutoreleasePool::current().size() > 0; ++round)
    AutoreleasePool::current().drain();
  _view.reset();
  _contentScaleFactor = 1;
  _animationInterval = 1.0 / 60.0;
  _animating = true;
  _endRequested = false;
  _totalFrames = 0;
  _renderer = nullptr;
  _drawCommands = nullptr;
  _clearColor = Color4B::BLACK;
}

void Director::setOpenGLView(View* view) { _view = view; }

Size Director::getVisibleSize() const { return _view ? _view->getFrameSize() : Size::ZERO; }

void Director::setContentScaleFactor(float factor) {
  if (factor <= 0) {
    ENGINE_LOG_WARN("DIRECTOR", "content scale factor %f ignored; keeping %f", factor, _contentScaleFactor);
    return;
  }
  _contentScaleFactor = factor;
}

void Director::runWithScene(Scene* scene) {
  ENGINE_ASSERT(scene, "runWithScene(nullptr): the scene's factory failed");
  ENGINE_ASSERT(!_runningScene && _scenes.empty(), "runWithScene: a scene runs already; use replaceScene");
  pushScene(scene);
}

void Director::pushScene(Scene* scene) {
  ENGINE_ASSERT(scene, "pushScene(nullptr): the scene's factory failed");
  _sendCleanupToOldScene = false;
  _scenes.emplace_back(scene);
  _nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
  ENGINE_ASSERT(scene, "replaceScene(nullptr): the scene's factory failed");
  if (_scenes.empty()) {
    pushScene(scene);
    return;
  }
  if (_nextScene && _nextScene != _runningScene) {
    // A second replacement in the same frame: the first one never ran.
    _nextScene->cleanup();
  }
  _sendCleanupToOldScene = true;
  _scenes.back() = scene;
  _nextScene = scene;
}

void Director::popScene() {
  if (_scenes.empty()) return;
  _scenes.pop_back();
  if (_scenes.empty()) {
    end();
    return;
  }
  _sendCleanupToOldScene = true;
  _nextScene = _scenes.back();
}

void Director::applyNextScene() {
  if (!_nextScene) return;
  RefPtr<Scene> next = std::move(_nextScene);
  _nextScene.reset();
  if (next == _runningScene) return;
  RefPtr<Scene> old = _runningScene;
  // A transition takes over the outgoing scene: it keeps drawing it and lets it exit at the end.
  const bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
  if (old && !nextIsTransition) {
    old->onExitTransitionDidStart();
    old->onExit();
    if (_sendCleanupToOldScene) old->cleanup();
  }
  _runningScene = next;
  _eventDispatcher->setSceneRoot(next.get());
  if (!next->isRunning()) {
    next->onEnter();
    next->onEnterTransitionDidFinish();
  }
  _sendCleanupToOldScene = false;
}

void Director::mainLoop(float deltaSeconds) {
  if (!_animating) return;
  applyNextScene();
  _scheduler->update(deltaSeconds);
  applyNextScene();
  drawScene();
  if (_view) _view->present();
  ++_totalFrames;
  AutoreleasePool::current().drain();
}

void Director::stepFixedFrames(int frames) {
  for (int i = 0; i < frames; ++i) mainLoop(kFixedFrameSeconds);
}

void Director::setRenderer(Renderer* renderer, std::function<void(Renderer&)> drawCommands) {
  _renderer = renderer;
  _drawCommands = std::move(drawCommands);
}

void Director::drawScene() {
  if (!_runningScene) return;
  if (!_renderer) {
    _runningScene->visit(nullptr, AffineTransform::identity(), 0);
    return;
  }
  _renderer->clear();
  _runningScene->visit(_renderer, AffineTransform::identity(), 0);
  if (_drawCommands) _drawCommands(*_renderer);
}

}  // namespace engine
