#pragma once
// Runs an Application: opens a window (real time, mouse as the finger) or an offscreen
// surface (fixed 1/60 s frames, drawn only when a screenshot or a read asks for one), gives
// the director its view, renderer and backend, and steps frames. Hosts build on it: open(),
// launch(), then step() in their own loop (feeding scripted input between frames), or run()
// for the plain loop.
//
// Window input: the left mouse button is touch 0 (press, drag, release), window pixels
// (y down) become points (y up); Escape and Backspace are the back key; minimising or
// losing focus sends the app to the background, restoring or regaining focus brings it
// back; closing the window ends the loop. A host that records or replays input routes the
// window's input through itself (setWindowInputRoute) and hands on what the game should get
// (deliver); scripted input takes the same way in.
//
// The window can be resized: the frame keeps the size it was opened with (and so the layout
// the game chose for it) and is shown as large as fits, with black bars (Letterbox.h); a
// press on a bar touches nothing. If the display goes away under an X11 window (the server
// stops, the connection drops, another program destroys the window), the program says so
// and ends at once with kDisplayLostExitCode; what the game stores is written as it changes.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine {

class Application;

/// How the runner opens its surface. Defaults: a 540 x 960 portrait window.
struct AppRunnerOptions {
  Size frameSize{540, 960};  ///< surface size in pixels (= points)
  bool headless = false;     ///< offscreen surface and fixed frame time instead of a window
  bool noDrawing = false;    ///< headless with the "none" backend: no pixels at all
  std::string title = "Tarvix";
  /// Longest frame time passed to the director in a window, in seconds (a stall after a drag
  /// of the window must not jump the game ahead).
  float maxFrameSeconds = 0.25f;
  /// A window passes the fixed 1/60 s too (still paced to the animation interval), so that a
  /// run is repeatable frame for frame (recorded and replayed sessions).
  bool fixedFrameTime = false;
};

/// One input event as the game receives it from the host, in points (y up).
struct RunnerInput {
  enum class Kind { TouchBegan, TouchMoved, TouchEnded, BackPressed, BackReleased, Background, Foreground };
  Kind kind = Kind::TouchBegan;
  Vec2 point;  ///< touches only
};

/// The host's first look at window input, before the game's listeners: a function that
/// returns true keeps that press from the game (the host's own overlays use it).
struct HostInputFilter {
  std::function<bool(const Vec2& point)> touchPressed;
  std::function<bool()> backPressed;
};

class AppRunner {
 public:
  /// The process's exit status when the display went away under the window.
  static constexpr int kDisplayLostExitCode = 3;

  explicit AppRunner(AppRunnerOptions options = {});
  ~AppRunner();
  AppRunner(const AppRunner&) = delete;
  AppRunner& operator=(const AppRunner&) = delete;

  /// Initialises SDL's video, makes the surface, the view and the backend and hands them to
  /// the director. False (logged) when the surface cannot be made.
  bool open();
  /// initGLContextAttrs() (before open() when not yet open) and
  /// applicationDidFinishLaunching(). False when either fails.
  bool launch(Application& app);
  /// One frame: pumps window events, then runs the director's frame (real time in a window,
  /// 1/60 s headless). False once the loop should end (window closed, director ended).
  bool step();
  /// Runs frames until the loop ends, or `maxFrames` frames when positive. Returns the
  /// process exit code: 0 on a clean end.
  int run(Application& app, long maxFrames = -1);
  /// Tears the surface down and detaches it from the director (also done by the destructor).
  void close();

  /// Draws the current scene again and writes it as a PNG. False when there is no surface
  /// to read (the "none" backend) or the file cannot be written.
  bool saveScreenshot(const std::string& path);
  /// The current frame's pixels. Headless frames are drawn only when read or saved, so the
  /// first read after a step draws it.
  bool readPixels(Image& out);

  bool isOpen() const { return _backend != nullptr; }
  bool isHeadless() const { return _options.headless; }
  bool isInBackground() const { return _inBackground; }
  RenderBackend* getBackend() const { return _backend.get(); }
  Renderer& getRenderer() { return _renderer; }
  const AppRunnerOptions& getOptions() const { return _options; }

  /// The host's application lifecycle from outside SDL (tests, scripted runs).
  void enterBackground();
  void enterForeground();
  void setHostInputFilter(HostInputFilter filter) { _hostInput = std::move(filter); }
  /// Sends the window's input (touches, the back key, background and foreground) to `route`
  /// instead of to the game; the host hands on what it wants with deliver(). Empty: window
  /// input goes straight to the game. Closing the window always ends the loop.
  void setWindowInputRoute(std::function<void(const RunnerInput&)> route) { _route = std::move(route); }
  /// Gives one event to the game as window input reaches it: a press goes to the host's
  /// filter first (a press it keeps is followed by no move or end), then to the dispatcher;
  /// background and foreground go to the application.
  void deliver(const RunnerInput& input);

  /// Converts a window pixel (y down) to a point (y up), through the scaling of the window.
  Vec2 windowToPoints(float x, float y) const;
  /// Where the frame shows in the window, in window pixels from its top-left corner (the
  /// whole frame when there is no window).
  Rect pictureInWindow() const;
  /// Sets the window's icon from a PNG file; false (logged) without a window or a readable file.
  bool setWindowIcon(const std::string& pngPath);

 private:
  struct Window;
  void pumpEvents();

  AppRunnerOptions _options;
  std::unique_ptr<Window> _window;
  std::unique_ptr<RenderBackend> _backend;
  Renderer _renderer;
  Application* _app = nullptr;
  bool _inBackground = false;
  bool _quit = false;
  void fromWindow(const RunnerInput& input);

  bool _mouseDown = false;       // the window's left button is held
  bool _touchDelivered = false;  // the game has a touch begun and not ended
  bool _backTakenByHost = false;
  HostInputFilter _hostInput;
  std::function<void(const RunnerInput&)> _route;
  bool _sdlVideo = false;
  bool _contextAttrsDone = false;
  bool _frameDrawn = false;  ///< headless: the current frame has been drawn
  unsigned long long _lastCounter = 0;
};

}  // namespace engine
