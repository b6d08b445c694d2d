#pragma once
// The object the host drives through the life of the process. Start-up runs in two steps:
// this one configures the engine and shows the splash; the second, 0.5 s later, preloads and
// starts the main scene.
#include <functional>

#include "engine/app/Application.h"

class GameApplication : public engine::Application {
 public:
  /// Tag of the main scene layer in its scene.
  static constexpr int kMainSceneLayerTag = 11247;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  /// Asks the main scene layer, when there is one, to pause the game.
  void pause_game();
  /// The second start-up step.
  void didFinishLaunchingSplashScreen();

  /// Replaces the second start-up step (tests that look at the splash alone); null restores
  /// the game's own.
  static void setSecondStartupStep(std::function<void()> step);
  /// The game's second start-up step: preloads skeletons, sounds and the first screens'
  /// textures, starts the services, world time and statistics, shows the main scene over the
  /// splash and counts the launch.
  static void preloadAndShowMainScene();

  /// The surface attributes asked for in initGLContextAttrs (bits).
  struct SurfaceAttributes {
    int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
  };
  const SurfaceAttributes& getSurfaceAttributes() const { return _surface; }

 private:
  SurfaceAttributes _surface;
};

/// The app-init entry point a host calls when it loads the library: one debug line, then a new
/// GameApplication that replaces (and deletes) any previous one. Returns it.
GameApplication* tarvix_app_init();
