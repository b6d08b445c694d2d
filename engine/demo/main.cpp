// engine_demo [--headless] [--frames N] [--size WxH] [--screenshot PATH@FRAME]...
// In a window it runs until closed (or N frames); headless it runs N frames (default 120)
// of 1/60 s and writes each requested screenshot after its frame.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "DemoApp.h"
#include "engine/app/AppRunner.h"
#include "engine/base/Director.h"

namespace {
// Returns the exit code 2, so that main can print the help and leave in one statement.
int usage() {
  std::fprintf(stderr, "usage: engine_demo [--headless] [--frames N] [--size WxH] [--screenshot PATH@FRAME]...\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  engine::AppRunnerOptions options;
  options.title = "engine demo";
  // Zero or less means no limit in a window; headless runs replace it with 120 below.
  long frames = -1;
  // A multimap, because several screenshots may be asked for at the same frame.
  std::multimap<long, std::string> screenshots;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that lacks its value matches no branch below and ends in the usage text.
    const bool hasValue = i + 1 < argc;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames" && hasValue) {
      frames = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--size" && hasValue) {
      int w = 0, h = 0;
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return usage();
      options.frameSize = engine::Size(float(w), float(h));
    } else if (arg == "--screenshot" && hasValue) {
      const std::string value = argv[++i];
      const std::size_t at = value.rfind('@');
      if (at == std::string::npos || at == 0) return usage();
      screenshots.emplace(std::strtol(value.c_str() + at + 1, nullptr, 10), value.substr(0, at));
    } else {
      return usage();
    }
  }
  if (options.headless && frames <= 0) frames = 120;

  demo::DemoApp app((std::filesystem::temp_directory_path() / "tarvix-engine-demo").string());
  engine::AppRunner runner(options);
  if (!runner.launch(app)) return 1;
  int failures = 0;
  // Frames count from 1, the numbering that the screenshot requests use.
  for (long frame = 1; frames <= 0 || frame <= frames; ++frame) {
    // A false step ends the run early, before any screenshot of that frame.
    if (!runner.step()) break;
    for (auto [it, end] = screenshots.equal_range(frame); it != end; ++it) {
      // A failed screenshot does not stop the run; it is counted and turns the exit code to 1.
      if (runner.saveScreenshot(it->second))
        std::printf("frame %ld -> %s\n", frame, it->second.c_str());
      else
        ++failures;
    }
  }
  runner.close();
  engine::Director::getInstance()->reset();
  return failures == 0 ? 0 : 1;
}
