// A posed fixture drawn on the offscreen surface, checked by pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "SkeletonFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine::skeleton::testing {
namespace {

constexpr int kWidth = 140;
constexpr int kHeight = 100;

bool near(const Color4B& a, const Color4B& e, int tolerance = 4) {
  return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
         std::abs(a.b - e.b) <= tolerance;
}

std::string describe(const Color4B& c) {
  // Appended piece by piece: GCC 12 raises a false -Wrestrict on `"(" + std::to_string(...)`.
  std::string text("(");
  text.append(std::to_string(c.r)).append(", ").append(std::to_string(c.g)).append(", ");
  text.append(std::to_string(c.b)).append(")");
  return text;
}

TEST(SkeletonRender, PosedSkeletonsOnTheOffscreenSurface) {
  auto& director = Director::getInstance();
  director->reset();
  director->setOpenGLView(View::create("skeleton render", Size(kWidth, kHeight)));
  std::unique_ptr<RenderBackend> backend = RenderBackend::createOffscreen(kWidth, kHeight);
  ASSERT_TRUE(backend);
  Renderer renderer;
  installRenderBackend(&renderer, backend.get());
  director->setClearColor(Color4B::BLACK);
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  {
    const auto data = readHero(true);
    ASSERT_TRUE(data);
    // Default skin in its setup pose, and the gold skin (a rotated region) beside it.
    SkeletonAnimation* plain = SkeletonAnimation::createWithData(data.get());
    plain->setPosition(30, 30);
    plain->setScale(2);
    scene->addChild(plain);
    SkeletonAnimation* gold = SkeletonAnimation::createWithData(data.get());
    gold->setSkin("gold");
    gold->setPosition(100, 30);
    gold->setScale(2);
    scene->addChild(gold);
    // A third one, posed: "walk" at 0.5 s turns the body 45 degrees and moves it.
    SkeletonAnimation* posed = SkeletonAnimation::createWithData(data.get());
    posed->setSkin("blue");
    posed->setPosition(20, 75);
    posed->setAnimation(0, "walk", false);
    posed->update(0.5f);
    posed->setTimeScale(0);  // the frames below keep that pose
    scene->addChild(posed);
    director->stepFixedFrames(2);

    Image pixels;
    ASSERT_TRUE(backend->readPixels(pixels));
    const char* root = std::getenv("TARVIX_TEST_OUTPUT");
    const std::filesystem::path dir = std::filesystem::path(root ? root : "test-output") / "skeleton";
    std::filesystem::create_directories(dir);
    pixels.savePng((dir / "posed_skeletons.png").string());

    auto at = [&](int x, int y) { return pixels.getPixel(x, kHeight - 1 - y); };
    struct Case {
      const char* what;
      int x, y;
      Color4B expected;
    };
    const Case cases[] = {
        {"background", 5, 5, Color4B::BLACK},
        {"red body", 30, 50, kRed},
        {"body edge inside", 12, 32, kRed},
        {"outside the body", 8, 50, Color4B::BLACK},
        // Green texture, tinted (255, 128, 0), half alpha, added to black.
        {"additive hand", 70, 60, Color4B(0, 64, 0, 255)},
        {"gold bar left", 92, 50, kYellow},
        {"gold bar right", 108, 50, kMagenta},
        {"above the bar", 100, 62, Color4B::BLACK},
        // The posed body: 30 x 20 (scaled along the bone) centred on (20 + 10, 75 + 6), turned
        // 45 degrees, blue tinted to (1, 0.5, 0.5) at alpha 0.75 on black.
        {"posed body centre", 30, 81, Color4B(0, 0, 96, 255)},
        {"inside the upright box, outside the turned one", 17, 89, Color4B::BLACK},
        {"outside the upright box, inside the turned one", 36, 94, Color4B(0, 0, 96, 255)},
    };
    for (const Case& c : cases) {
      const Color4B got = at(c.x, c.y);
      EXPECT_TRUE(near(got, c.expected)) << c.what << ": got " << describe(got) << ", expected "
                                         << describe(c.expected);
    }
  }
  director->reset();
  installRenderBackend(nullptr, nullptr);
  AutoreleasePool::current().drain();
  TextureCache::getInstance()->removeAllTextures();
}

}  // namespace
}  // namespace engine::skeleton::testing
