// The game probe: the game run as the headless desktop host runs it, stopped or driven as a
// benchmark needs, in one of three modes:
//
//   tarvix_game_probe startup RESOURCES DATA_DIR [LIST]
//       starts the game as the headless desktop host does and stops at its first interactive
//       frame: the frame after which the menu's play button takes a tap. Prints
//       "frames N seconds S decoded D background B launched L slowest F" (S counted from the
//       start of main; D files decoded on the main thread by then, which that frame needed, B
//       by the texture loader meanwhile; L seconds to the end of launching, F the slowest
//       frame's, the one of the second start-up step) and writes the D files to LIST, one path a
//       line.
//   tarvix_game_probe decode LIST
//       decodes every file of LIST with SDL_image alone, in order; prints "seconds S".
//   tarvix_game_probe play RESOURCES DATA_DIR WIDTH HEIGHT FRAMES [X,Y@FRAME ...]
//       plays FRAMES frames with those taps (seed 1, no videos, offline) and draws every
//       frame, as a window does: what a player's game holds in memory, for its parent to read.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DesktopServices.h"
#include "app/GameApplication.h"
#include "engine/app/AppRunner.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Image.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"

namespace {

const auto gStart = std::chrono::steady_clock::now();

double secondsSinceStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - gStart).count();
}

bool interactive() {
  GameScene* scene = GameScene::getRunning();
  return scene && scene->getMenu() && scene->getMenu()->getPlayButton();
}

int runGame(const std::string& resources, const std::string& dataDir, const std::string& listPath) {
  std::mutex decodedMutex;
  std::vector<std::string> decoded;
  int background = 0;
  const std::thread::id mainThread = std::this_thread::get_id();
  engine::Image::setLoadObserver([&](const std::string& path) {
    std::lock_guard<std::mutex> lock(decodedMutex);
    if (std::this_thread::get_id() == mainThread)
      decoded.push_back(path);
    else
      ++background;
  });
  engine::setLogLevel(engine::LogLevel::Error);

  engine::HttpClient::globalInit();
  const auto& files = engine::FileUtils::getInstance();
  files->setWritablePath(dataDir);
  files->setResourceRoot(resources);
  engine::AppRunnerOptions options;
  options.headless = true;
  engine::AppRunner runner(options);
  if (!runner.open()) return 1;
  DesktopServices services(DesktopServices::settingsFrom(false, true));
  services.install();
  GameApplication* app = tarvix_app_init();
  if (!runner.launch(*app)) return 1;
  const double launched = secondsSinceStart();
  double slowest = 0;
  int frames = 0;
  while (!interactive() && frames < 600) {
    const double before = secondsSinceStart();
    if (!runner.step()) return 1;
    slowest = std::max(slowest, secondsSinceStart() - before);
    ++frames;
  }
  const double seconds = secondsSinceStart();
  const bool reached = interactive();
  {
    std::lock_guard<std::mutex> lock(decodedMutex);
    std::printf("frames %d seconds %.6f decoded %zu background %d launched %.6f slowest %.6f\n", frames,
                seconds, decoded.size(), background, launched, slowest);
    std::fflush(stdout);
    if (!listPath.empty()) {
      std::ofstream list(listPath);
      for (const std::string& path : decoded) list << path << '\n';
    }
  }
  engine::Image::setLoadObserver(nullptr);
  services.uninstall();
  engine::AudioEngine::destroyInstance();
  runner.close();
  engine::Director::getInstance()->reset();
  return reached ? 0 : 2;
}

struct Tap {
  float x = 0, y = 0;
  int frame = 0;
};

int runPlay(const std::string& resources, const std::string& dataDir, int width, int height, int frames,
            const std::vector<Tap>& taps) {
  engine::setLogLevel(engine::LogLevel::Error);
  engine::HttpClient::globalInit();
  engine::seedRandom(1);
  const auto& files = engine::FileUtils::getInstance();
  files->setWritablePath(dataDir);
  files->setResourceRoot(resources);
  engine::AppRunnerOptions options;
  options.headless = true;
  options.frameSize = engine::Size(float(width), float(height));
  engine::AppRunner runner(options);
  if (!runner.open()) return 1;
  DesktopServices services(DesktopServices::settingsFrom(false, true));
  services.install();
  GameApplication* app = tarvix_app_init();
  if (!runner.launch(*app)) return 1;
  engine::Director::getInstance()->setDrawsEveryFrame(true);  // as in a window
  auto* input = engine::Director::getInstance()->getEventDispatcher();
  for (int frame = 1; frame <= frames; ++frame) {
    for (const Tap& tap : taps) {
      if (tap.frame != frame) continue;
      input->dispatchTouchBegan(0, engine::Vec2(tap.x, tap.y));
      input->dispatchTouchEnded(0, engine::Vec2(tap.x, tap.y));
    }
    if (!runner.step()) break;
  }
  services.uninstall();
  engine::AudioEngine::destroyInstance();
  runner.close();
  engine::Director::getInstance()->reset();
  return 0;
}

int runDecode(const std::string& listPath) {
  std::vector<std::string> paths;
  std::ifstream list(listPath);
  for (std::string line; std::getline(list, line);)
    if (!line.empty()) paths.push_back(line);
  IMG_Init(IMG_INIT_PNG);
  for (const std::string& path : paths) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
      std::fprintf(stderr, "cannot decode %s\n", path.c_str());
      return 1;
    }
    SDL_FreeSurface(surface);
  }
  std::printf("seconds %.6f\n", secondsSinceStart());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args[0] == "startup")
    return runGame(args[1], args[2], args.size() > 3 ? args[3] : "");
  if (args.size() == 2 && args[0] == "decode") return runDecode(args[1]);
  if (args.size() >= 6 && args[0] == "play") {
    std::vector<Tap> taps;
    for (std::size_t i = 6; i < args.size(); ++i) {
      Tap tap;
      if (std::sscanf(args[i].c_str(), "%f,%f@%d", &tap.x, &tap.y, &tap.frame) == 3) taps.push_back(tap);
    }
    return runPlay(args[1], args[2], std::atoi(args[3].c_str()), std::atoi(args[4].c_str()),
                   std::atoi(args[5].c_str()), taps);
  }
  std::fprintf(stderr,
               "usage: tarvix_game_probe startup RESOURCES DATA_DIR [LIST] | decode LIST |\n"
               "       play RESOURCES DATA_DIR WIDTH HEIGHT FRAMES [X,Y@FRAME ...]\n");
  return 2;
}
