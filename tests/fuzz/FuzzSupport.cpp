/*
 * Prepares the process for fuzzing, cuts raw input into two views, runs skeleton data through its
 * skins and animations, and aborts when a property fails. Many inputs run in one process, so setup
 * happens on the first call and later calls return the same folder. The other helpers keep no
 * state between inputs.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace fuzz {

const std::string& setUp() {
  static const std::string folder = [] {
    engine::setLogLevel(engine::LogLevel::Off);
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/tarvix-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) fail("cannot make a scratch folder");
    const std::string path = pattern + "/";
    engine::FileUtils::getInstance()->setWritablePath(path);
    // Gone when the fuzzer ends, however it ends normally.
    static const struct Cleanup {
      std::string path;
      // Runs with the static destructors. abort() skips those, so the folder stays behind after
      // fail().
      ~Cleanup() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
      }
    } cleanup{path};
    return path;
  }();
  return folder;
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Halves split(const uint8_t* data, std::size_t size) {
  Halves halves;
  // Without a first byte there is no selector to read; both views stay empty.
  if (size == 0) return halves;
  halves.selector = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  // The low seven bits scale the cut: 0 puts everything in second, 127 everything in first, and 64
  // cuts 100 bytes at 50. The top bit has no effect here. Both views point into `data` and must
  // not outlive it.
  const std::size_t cut = rest.size() * (halves.selector & 0x7f) / 127;
  halves.first = rest.substr(0, cut);
  halves.second = rest.substr(cut);
  return halves;
}

void poseEveryAnimation(const engine::skeleton::SkeletonData& data) {
  using namespace engine::skeleton;
  Skeleton skeleton(&data);
  for (const Skin& skin : data.skins) {
    skeleton.setSkin(skin.name);
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    (void)skeleton.getBounds();
  }
  // The skeleton is not reset between animations, and it keeps the last skin chosen above.
  for (const Animation& animation : data.animations) {
    for (const float time : {0.0f, animation.duration * 0.5f, animation.duration}) {
      applyAnimation(animation, time, skeleton);
      skeleton.updateWorldTransform();
      (void)skeleton.getBounds();
    }
  }
  // front() and back() below need at least one animation; with exactly one, both name the same.
  if (data.animations.empty()) return;
  AnimationState state(&data);
  state.setAnimation(0, &data.animations.front(), true);
  state.addAnimation(0, &data.animations.back(), false, 0);
  for (int frame = 0; frame < 4; ++frame) {
    state.update(0.25f);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
  }
}

void fail(const char* what) {
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
  std::abort();
}

}  // namespace fuzz
