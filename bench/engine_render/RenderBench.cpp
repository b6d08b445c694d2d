// Drawing and scene-update costs at the game's default surface size (540 x 960, offscreen,
// software renderer).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Colours stay within a byte: x and y reach 63, so the largest is 252. Alpha alternates like a
// chessboard, 180 at (1, 1) and 255 at (1, 0), so half the pixels are translucent and have to be
// blended.
Texture2D* makeTexture() {
  Image image(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      image.setPixel(x, y, Color4B(uint8_t(x * 4), uint8_t(y * 4), 128, uint8_t((x + y) % 2 ? 255 : 180)));
  return Texture2D::createWithImage(std::move(image));
}

// The order counts: the director is reset, then given its view, and only then is the scene made
// and run. Each caller therefore starts from a scene with no children of its own yet.
Scene* freshScene() {
  auto& director = Director::getInstance();
  director->reset();
  director->setOpenGLView(View::create("bench", Size(kWidth, kHeight)));
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  return scene;
}

/// One frame of 500 textured sprites (one texture, rotated and tinted) and 50 labels.
void BM_Frame500SpritesAnd50Labels(benchmark::State& state) {
  Scene* scene = freshScene();
  auto backend = RenderBackend::createOffscreen(kWidth, kHeight);
  Renderer renderer;
  // The backend and the renderer are locals of this function while the installation outlives it,
  // which is why the last line installs null again before they go out of scope.
  installRenderBackend(&renderer, backend.get());
  Texture2D* texture = makeTexture();
  for (int i = 0; i < 500; ++i) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    // The multipliers scatter the sprites the same way on every run. Sprite 15 gets x = 555 % 540
    // = 15 and y = 1365 % 960 = 405. As 37 and 540 share no factor, no two of the 500 sprites have
    // the same x.
    sprite->setPosition(float((i * 37) % kWidth), float((i * 91) % kHeight));
    sprite->setRotation(float(i * 7 % 360));
    sprite->setColor(Color3B(255, uint8_t(i % 256), 200));
    scene->addChild(sprite);
  }
  for (int i = 0; i < 50; ++i) {
    // Each label gets its own text, "Score 0" up to "Score 6027", so no two labels show the same
    // string.
    Label* label = Label::createWithSystemFont("Score " + std::to_string(i * 123), "", 24);
    label->setPosition(float((i * 53) % kWidth), float((i * 97) % kHeight));
    scene->addChild(label);
  }
  // One frame is stepped before the loop, which keeps first-frame work out of the timing.
  Director::getInstance()->stepFixedFrames(1);
  for (auto _ : state) Director::getInstance()->drawScene();
  // Both counters are read while the renderer and backend are still installed; the draw calls are
  // those of the last frame drawn.
  state.counters["quads"] = double(renderer.getQuadCount());
  state.counters["draw_calls"] = double(backend->getLastDrawCalls());
  Director::getInstance()->reset();
  installRenderBackend(nullptr, nullptr);
}
BENCHMARK(BM_Frame500SpritesAnd50Labels)->Unit(benchmark::kMillisecond);

/// 1000 frames of scene update (scheduler and actions, no drawing) with 500 nodes running
/// a repeating move-and-rotate.
void BM_Update1000FramesOf500Nodes(benchmark::State& state) {
  for (auto _ : state) {
    // Building the scene, its 500 nodes and their actions stays out of the measurement. It's
    // repeated for every iteration so that each one starts from the same positions with fresh
    // actions.
    state.PauseTiming();
    Scene* scene = freshScene();
    for (int i = 0; i < 500; ++i) {
      Node* node = Node::create();
      node->setPosition(float(i % kWidth), float(i * 3 % kHeight));
      // One round takes 1.25 s and ends at the starting x, turned by 90 degrees. At 1/60 s a
      // frame, 1000 frames cover about 16.7 s, or 13 full rounds and part of another, so nodes
      // don't drift away however long it runs.
      node->runAction(RepeatForever::create(Sequence::create(
          {MoveBy::create(0.5f, Vec2(20, 0)), RotateBy::create(0.25f, 90), MoveBy::create(0.5f, Vec2(-20, 0))})));
      scene->addChild(node);
    }
    state.ResumeTiming();
    Director::getInstance()->stepFixedFrames(1000);
  }
  Director::getInstance()->reset();
}
BENCHMARK(BM_Update1000FramesOf500Nodes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
