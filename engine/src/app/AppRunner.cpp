/*
 * Opens an SDL window or a headless surface, connects it to the shared Director and drives the
 * game frame by frame. run launches the application, which opens the surface first, and then
 * repeats step until a quit, an end request or the frame limit. Each step turns waiting SDL events
 * into RunnerInput, runs one director frame and, with a window, sleeps for the rest of the
 * interval. Window input goes to _route if one is set and otherwise to deliver, which offers some
 * of it to the host before the game. close undoes open, even one that failed halfway.
 */
#include "engine/app/AppRunner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "DisplayLoss.h"
#include "engine/app/Application.h"
#include "engine/app/Letterbox.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/View.h"
#include "engine/input/EventDispatcher.h"
#include "render/SdlRenderBackend.h"

namespace engine {
namespace {

/// The director's view of the runner's surface: presents frames and reports a closed window.
class RunnerView final : public View {
 public:
  // Both pointers are borrowed, so the backend and the flag must outlive the view.
  RunnerView(const Size& size, const std::string& title, RenderBackend* backend, const bool* closed)
      : _backend(backend), _closed(closed) {
    init(title, size);
  }
  void present() override { _backend->present(); }
  bool windowShouldClose() const override { return *_closed; }

 private:
  RenderBackend* _backend;
  const bool* _closed;
};

}  // namespace

struct AppRunner::Window {
  SDL_Window* window = nullptr;
};

AppRunner::AppRunner(AppRunnerOptions options) : _options(std::move(options)) {}

AppRunner::~AppRunner() { close(); }

bool AppRunner::open() {
  // A backend marks the runner as open, so a second call changes nothing.
  if (_backend) return true;
  // Fractions are cut off, so a width of 0.5 becomes 0 and is refused below.
  const int width = int(_options.frameSize.width);
  const int height = int(_options.frameSize.height);
  if (width <= 0 || height <= 0) {
    ENGINE_LOG_ERROR("APP", "surface size %d x %d refused", width, height);
    return false;
  }
  if (_options.headless) {
    _backend = _options.noDrawing ? RenderBackend::createNone(_options.frameSize)
                                  : RenderBackend::createOffscreen(width, height);
    if (!_backend) return false;
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      ENGINE_LOG_ERROR("APP", "no video: %s", SDL_GetError());
      return false;
    }
    // Recorded at once, so that close() shuts the video subsystem down if a later step fails.
    _sdlVideo = true;
    _window = std::make_unique<Window>();
    // Resizable: the frame keeps the size it starts with and is shown scaled to the window.
    _window->window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!_window->window) {
      ENGINE_LOG_ERROR("APP", "cannot open a %d x %d window: %s", width, height, SDL_GetError());
      close();
      return false;
    }
    SDL_SetWindowMinimumSize(_window->window, std::max(1, width / 4), std::max(1, height / 4));
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    if (videoDriver && std::string(videoDriver) == "x11") installDisplayLossHandler(kDisplayLostExitCode);
    // Flags 0: take whatever the driver has (the dummy driver has no accelerated renderer).
    SDL_Renderer* renderer = SDL_CreateRenderer(_window->window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(_window->window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      ENGINE_LOG_ERROR("APP", "cannot make a renderer: %s", SDL_GetError());
      close();
      return false;
    }
    _backend = SdlRenderBackend::createScaledWindow(renderer, width, height);
    if (!_backend) {
      // Without render targets the frame goes straight to the window, which keeps its size.
      ENGINE_LOG_DEBUG("APP", "the renderer cannot scale frames; the window keeps its size");
      SDL_SetWindowResizable(_window->window, SDL_FALSE);
      _backend = std::make_unique<SdlRenderBackend>(renderer, nullptr);
    }
  }
  auto& director = Director::getInstance();
  director->setOpenGLView(new RunnerView(_options.frameSize, _options.title, _backend.get(), &_quit));
  director->getOpenGLView()->release();  // the director holds it now
  installRenderBackend(&_renderer, _backend.get());
  // Nobody looks at a headless frame unless it is saved or read: those are drawn on request.
  director->setDrawsEveryFrame(!_options.headless);
  // The first windowed step measures from here, so the time the application takes to launch counts
  // towards it, up to maxFrameSeconds.
  _lastCounter = SDL_GetPerformanceCounter();
  return true;
}

bool AppRunner::launch(Application& app) {
  _app = &app;
  // Runs before the surface exists, and only once even if launch is called again.
  if (!_contextAttrsDone) {
    app.initGLContextAttrs();
    _contextAttrsDone = true;
  }
  if (!open()) return false;
  if (!app.applicationDidFinishLaunching()) {
    ENGINE_LOG_ERROR("APP", "the application did not finish launching");
    return false;
  }
  return true;
}

void AppRunner::close() {
  auto& director = Director::getInstance();
  // The director is shared, so it is detached only while it still uses this runner's renderer. The
  // view has to go before the backend, to which it holds a plain pointer.
  if (_backend && director->getRenderer() == &_renderer) {
    installRenderBackend(nullptr, nullptr);
    director->setOpenGLView(nullptr);
    director->setDrawsEveryFrame(true);
  }
  _backend.reset();
  if (_window) {
    if (_window->window) SDL_DestroyWindow(_window->window);
    _window.reset();
  }
  if (_sdlVideo) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _sdlVideo = false;
  }
}

Rect AppRunner::pictureInWindow() const {
  // Without a window the picture is the frame itself, with no bars and no scaling.
  if (!_window || !_window->window) return Rect(Vec2::ZERO, _options.frameSize);
  int w = 0, h = 0;
  SDL_GetWindowSize(_window->window, &w, &h);
  return letterboxRect(_options.frameSize, Size(float(w), float(h)));
}

Vec2 AppRunner::windowToPoints(float x, float y) const {
  const Size frame = Director::getInstance()->getVisibleSize();
  const Rect shown = pictureInWindow();
  // The picture is empty when the window has no area; a factor of 1 then avoids dividing by zero.
  const float scaleX = shown.size.width > 0 ? frame.width / shown.size.width : 1.0f;
  const float scaleY = shown.size.height > 0 ? frame.height / shown.size.height : 1.0f;
  // SDL measures y down from the top, while the result is measured up from the bottom. With an 800
  // x 600 frame filling a 1600 x 1200 window, a click at (400, 300) becomes (200, 450).
  return Vec2((x - shown.getMinX()) * scaleX, frame.height - (y - shown.getMinY()) * scaleY);
}

bool AppRunner::setWindowIcon(const std::string& pngPath) {
  if (!_window || !_window->window) return false;
  SDL_Surface* icon = pngPath.empty() ? nullptr : IMG_Load(pngPath.c_str());
  if (!icon) {
    ENGINE_LOG_WARN("APP", "no window icon (%s): %s", pngPath.c_str(), IMG_GetError());
    return false;
  }
  SDL_SetWindowIcon(_window->window, icon);
  // SDL keeps its own copy of the icon, so the surface can go right away.
  SDL_FreeSurface(icon);
  return true;
}

void AppRunner::enterBackground() {
  // Minimising a window can report both the minimising and the lost focus; the flag lets the
  // application hear of it once.
  if (_inBackground) return;
  _inBackground = true;
  if (_app) _app->applicationDidEnterBackground();
}

void AppRunner::enterForeground() {
  if (!_inBackground) return;
  _inBackground = false;
  if (_app) _app->applicationWillEnterForeground();
}

void AppRunner::deliver(const RunnerInput& input) {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  switch (input.kind) {
    case RunnerInput::Kind::TouchBegan:
      if (_touchDelivered) break;  // one finger
      // A press the host takes leaves _touchDelivered false, so the moves and the release that
      // follow are kept from the game as well.
      if (_hostInput.touchPressed && _hostInput.touchPressed(input.point)) break;
      _touchDelivered = true;
      dispatcher->dispatchTouchBegan(0, input.point);
      break;
    case RunnerInput::Kind::TouchMoved:
      if (_touchDelivered) dispatcher->dispatchTouchMoved(0, input.point);
      break;
    case RunnerInput::Kind::TouchEnded:
      if (!_touchDelivered) break;
      _touchDelivered = false;
      dispatcher->dispatchTouchEnded(0, input.point);
      break;
    case RunnerInput::Kind::BackPressed:
      // The answer is remembered until the release, so the game does not see a key go up that it
      // never saw go down.
      _backTakenByHost = _hostInput.backPressed && _hostInput.backPressed();
      if (!_backTakenByHost) dispatcher->dispatchKeyPressed(KeyCode::Back);
      break;
    case RunnerInput::Kind::BackReleased:
      if (!_backTakenByHost) dispatcher->dispatchKeyReleased(KeyCode::Back);
      _backTakenByHost = false;
      break;
    case RunnerInput::Kind::Background:
      enterBackground();
      break;
    case RunnerInput::Kind::Foreground:
      enterForeground();
      break;
  }
}

void AppRunner::fromWindow(const RunnerInput& input) {
  if (_route) {
    _route(input);
  } else {
    deliver(input);
  }
}

void AppRunner::pumpEvents() {
  if (!_window) return;
  using Kind = RunnerInput::Kind;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        // Only sets the flag: the rest of the queue is still handled, and step() looks at the flag
        // afterwards.
        _quit = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A press on the bars beside the picture touches nothing.
        if (event.button.button == SDL_BUTTON_LEFT && !_mouseDown &&
            pictureInWindow().containsPoint(Vec2(float(event.button.x), float(event.button.y)))) {
          _mouseDown = true;
          fromWindow({Kind::TouchBegan, windowToPoints(float(event.button.x), float(event.button.y))});
        }
        break;
      case SDL_MOUSEMOTION:
        if (_mouseDown)
          fromWindow({Kind::TouchMoved, windowToPoints(float(event.motion.x), float(event.motion.y))});
        break;
      case SDL_MOUSEBUTTONUP:
        // The release counts wherever the pointer is, even over the bars, so a touch that began on
        // the picture also ends.
        if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
          _mouseDown = false;
          fromWindow({Kind::TouchEnded, windowToPoints(float(event.button.x), float(event.button.y))});
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE && key != SDLK_AC_BACK) break;
        // Auto-repeat is dropped, so holding the key down counts as one press.
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
          fromWindow({Kind::BackPressed, {}});
        } else if (event.type == SDL_KEYUP) {
          fromWindow({Kind::BackReleased, {}});
        }
        break;
      }
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            fromWindow({Kind::Background, {}});
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            fromWindow({Kind::Foreground, {}});
            break;
          case SDL_WINDOWEVENT_CLOSE:
            _quit = true;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

bool AppRunner::step() {
  if (!_backend) return false;
  auto& director = Director::getInstance();
  pumpEvents();
  // Checked before the frame, so a closed window gets no further update, and again at the end
  // because the frame itself may ask to end.
  if (_quit || director->isEndRequested()) return false;
  if (_options.headless) {
    // Headless frames advance by a fixed step without waiting, so game time does not depend on the
    // machine's speed.
    director->mainLoop(Director::kFixedFrameSeconds);
    // The game has moved on, so a picture drawn earlier no longer counts as current.
    _frameDrawn = false;
  } else {
    const unsigned long long now = SDL_GetPerformanceCounter();
    const double seconds = double(now - _lastCounter) / double(SDL_GetPerformanceFrequency());
    _lastCounter = now;
    // The cap keeps a stall from becoming one huge step: with a maximum of 0.1, a two-second pause
    // advances the game by 0.1 seconds.
    director->mainLoop(_options.fixedFrameTime ? Director::kFixedFrameSeconds
                                               : float(std::min(seconds, double(_options.maxFrameSeconds))));
    // Pace the loop to the animation interval; the renderer may not wait for the display.
    const double spent = double(SDL_GetPerformanceCounter() - now) / double(SDL_GetPerformanceFrequency());
    // At 60 frames per second the interval is about 16.7 ms, so a frame that took 5 ms sleeps for
    // 11. The sleep is part of the next frame's measured time, because _lastCounter was taken
    // before it.
    const double wait = director->getAnimationInterval() - spent;
    if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
  }
  return !(_quit || director->isEndRequested());
}

int AppRunner::run(Application& app, long maxFrames) {
  if (!launch(app)) return 1;
  // A limit of zero or less means run until asked to stop. Stopping early still returns 0; only a
  // failed launch returns 1.
  for (long frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame)
    if (!step()) break;
  return 0;
}

bool AppRunner::saveScreenshot(const std::string& path) {
  if (!_backend) return false;
  Director::getInstance()->drawScene();
  _frameDrawn = true;
  return _backend->saveScreenshot(path);
}

bool AppRunner::readPixels(Image& out) {
  if (!_backend) return false;
  // A headless frame is drawn at most once between steps, however often it is read. With a window,
  // the pixels are read without drawing again.
  if (_options.headless && !_frameDrawn) {
    Director::getInstance()->drawScene();
    _frameDrawn = true;
  }
  return _backend->readPixels(out);
}

}  // namespace engine
