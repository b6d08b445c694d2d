#pragma once
// The game as its host sees it: lifecycle callbacks, called on the main thread.
//
// A host (the desktop runner, a phone's activity) makes exactly one application, prepares
// the surface, calls initGLContextAttrs() and then applicationDidFinishLaunching(); when the
// app leaves the screen and comes back it calls the background and foreground callbacks.
namespace engine {

class Application {
 public:
  /// Becomes the current application.
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The application made last and not yet destroyed, or null.
  static Application* getInstance();

  /// Before the surface is made: a chance to ask for its properties. Default: nothing.
  virtual void initGLContextAttrs() {}
  /// The surface and director are ready: build the first scene. False aborts the start.
  virtual bool applicationDidFinishLaunching() = 0;
  /// The app was hidden (minimised, focus lost, phone call): pause sound and timers.
  virtual void applicationDidEnterBackground() = 0;
  /// The app is visible again.
  virtual void applicationWillEnterForeground() = 0;

 private:
  Application* _previous = nullptr;
};

}  // namespace engine
