// Large quads that stay put are drawn from a copy kept since an earlier frame, and what lies
// wholly under an opaque copy is left out. Neither may change a pixel: every frame here is
// compared with the same commands drawn by a fresh backend, which has no copies.
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Sprite.h"

namespace engine::testing {
namespace {

/// `w` x `h` of coloured noise, opaque; `edge` pixels round it fully transparent, and with
/// `translucent` a middle band at half alpha.
Texture2D* noiseTexture(int w, int h, int edge = 0, bool translucent = false) {
  Image image(w, h);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const bool outside = x < edge || y < edge || x >= w - edge || y >= h - edge;
      const uint8_t alpha = outside ? 0 : (translucent && y > h / 3 && y < h / 2 ? 128 : 255);
      image.setPixel(x, y, Color4B(uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8), alpha));
    }
  return Texture2D::createWithImage(std::move(image));
}

class CachedQuadRenderTest : public RenderTest {
 protected:
  /// The last frame's commands drawn by a backend that has never drawn before.
  Image drawnAfresh() {
    auto fresh = RenderBackend::createOffscreen(kWidth, kHeight);
    fresh->draw(renderer, Director::getInstance()->getClearColor());
    Image out;
    fresh->readPixels(out);
    return out;
  }

  /// Runs `frames` frames (calling `change` before each) and checks each against a fresh
  /// drawing; returns the copied and hidden quads of the last frame.
  std::pair<std::size_t, std::size_t> runFrames(const std::string& what, int frames,
                                                const std::function<void(int)>& change = {}) {
    for (int f = 0; f < frames; ++f) {
      if (change) change(f);
      frame();
      const Image expected = drawnAfresh();
      EXPECT_EQ(pixels.pixels, expected.pixels) << what << ": frame " << f << " differs from a fresh drawing";
    }
    return {backend->getLastCopiedQuads(), backend->getLastHiddenQuads()};
  }

  /// A sprite of `texture` scaled to cover `size` points around `centre`.
  Sprite* covering(Texture2D* texture, Vec2 centre, Size size) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setScaleX(size.width / float(texture->getPixelsWide()));
    sprite->setScaleY(size.height / float(texture->getPixelsHigh()));
    sprite->setPosition(centre);
    return sprite;
  }

  /// What usually lies over a background: a half transparent sprite and a turned one.
  void addForeground() {
    Sprite* glass =
        Sprite::createWithTexture(makeTwoToneTexture(60, 40, Color4B::WHITE, Color4B(0, 0, 255, 255)));
    glass->setOpacity(100);
    glass->setPosition(70, 130);
    scene->addChild(glass, 5);
    Sprite* turned = Sprite::createWithTexture(noiseTexture(50, 30));
    turned->setRotation(33);
    turned->setPosition(120.5f, 60.25f);
    scene->addChild(turned, 6);
  }
};

TEST_F(CachedQuadRenderTest, ScaledOpaqueBackgroundIsCopiedAndHidesWhatIsUnderIt) {
  // Under the background, as a screen's backdrop would be: a plain rectangle and a sprite.
  Sprite* backdrop = Sprite::create();
  backdrop->setTextureRect(Rect(0, 0, 190, 180));
  backdrop->setColor(Color3B(200, 30, 30));
  backdrop->setPosition(100, 100);
  scene->addChild(backdrop, 0);
  Sprite* under = Sprite::createWithTexture(noiseTexture(40, 40));
  under->setPosition(50, 50);
  scene->addChild(under, 0);
  // Scaled down from a larger image, a little off the surface on every side.
  scene->addChild(covering(noiseTexture(300, 330), Vec2(99.7f, 101.3f), Size(213.3f, 207.1f)), 1);
  addForeground();

  const auto [copied, hidden] = runFrames("opaque background", 4);
  EXPECT_EQ(copied, 1u) << "the background comes from its copy";
  EXPECT_EQ(hidden, 2u) << "the backdrop and the sprite under it are not drawn";
  keep("cached_background");
}

TEST_F(CachedQuadRenderTest, QuadsThatCannotBeCopiedExactlyAreDrawnEveryFrame) {
  struct Case {
    const char* what;
    std::function<void(Scene*)> build;
    std::size_t copied;
    std::function<void(Scene*, int)> change;
  };
  const Case cases[] = {
      {"half-transparent band: its blend depends on the blitter",
       [this](Scene* s) {
         s->addChild(covering(noiseTexture(220, 230, 0, true), Vec2(100, 100), Size(190, 195)));
       },
       0,
       {}},
      {"tinted: not plain white",
       [this](Scene* s) {
         Sprite* tinted = covering(noiseTexture(220, 230), Vec2(100, 100), Size(190, 195));
         tinted->setColor(Color3B(255, 200, 200));
         s->addChild(tinted);
       },
       0,
       {}},
      {"moving: never the same quad twice",
       [this](Scene* s) {
         s->addChild(covering(noiseTexture(220, 230), Vec2(100, 100), Size(190, 195)), 0, 77);
       },
       0, [](Scene* s, int f) { s->getChildByTag(77)->setPosition(100.0f + 0.37f * float(f), 100); }},
      {"clipped: not cached under a clip",
       [this](Scene* s) {
         ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(20, 30, 150, 120));
         clip->addChild(covering(noiseTexture(220, 230), Vec2(100, 100), Size(190, 195)));
         s->addChild(clip);
       },
       0,
       {}},
      {"transparent border, opaque inside: copied, blended",
       [this](Scene* s) {
         s->addChild(covering(noiseTexture(220, 230, 6), Vec2(101.5f, 98.5f), Size(190, 195)));
       },
       1,
       {}},
      {"too small to pay for a copy",
       [this](Scene* s) { s->addChild(covering(noiseTexture(120, 90), Vec2(100, 100), Size(80, 70))); },
       0,
       {}},
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    c.build(scene);
    addForeground();
    const auto change = c.change ? std::function<void(int)>([&](int f) { c.change(scene, f); }) : nullptr;
    const auto [copied, hidden] = runFrames(c.what, 3, change);
    EXPECT_EQ(copied, c.copied) << c.what;
    EXPECT_EQ(hidden, 0u) << c.what;
  }
}

TEST_F(CachedQuadRenderTest, ANewPictureOrPlaceIsDrawnAnewAndCachedAgain) {
  Texture2D* texture = noiseTexture(250, 260);
  Sprite* background = covering(texture, Vec2(100, 100), Size(200, 200));
  scene->addChild(background);
  addForeground();
  EXPECT_EQ(runFrames("before the change", 2).first, 1u);

  // New pixels: the old copy must not be shown.
  Image changed(250, 260, Color4B(10, 200, 90, 255));
  texture->updateImage(std::move(changed));
  EXPECT_EQ(runFrames("new pixels, first frame", 1).first, 0u);
  EXPECT_EQ(runFrames("new pixels, settled", 1).first, 1u);

  background->setPosition(101, 99);
  EXPECT_EQ(runFrames("moved once, first frame", 1).first, 0u);
  EXPECT_EQ(runFrames("moved once, settled", 1).first, 1u);
}

}  // namespace
}  // namespace engine::testing
