// Render textures: drawing a subtree offscreen, clearing, saving a PNG with alpha and showing
// the result through a sprite.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"

namespace engine::testing {
namespace {

class RenderTextureTest : public RenderTest {
 protected:
  // A sprite without a texture draws as a solid rectangle of its texture rect. The position is its
  // centre, so square(16, 24, 20, ...) covers x 6 to 26 and y 14 to 34.
  Sprite* square(float x, float y, float side, const Color3B& color, uint8_t opacity) {
    Sprite* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, side, side));
    s->setColor(color);
    s->setOpacity(opacity);
    s->setPosition(x, y);
    return s;
  }
};

TEST_F(RenderTextureTest, SavedPngReadsBackWithTheSamePixelsAndAlpha) {
  RenderTexture* target = RenderTexture::create(64, 48);
  ASSERT_TRUE(target);
  target->clear(Color4B::TRANSPARENT_BLACK);
  Node* picture = Node::create();
  picture->addChild(square(16, 24, 20, Color3B::RED, 128));
  picture->addChild(square(48, 24, 20, Color3B::BLUE, 255));
  target->render(picture);

  const Image& image = target->getImage();
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 48);
  // Red is expected at its full 255 beside an alpha of 128, so the image holds straight colours,
  // not ones multiplied by alpha.
  EXPECT_TRUE(colorNear(image.getPixel(16, 24), {255, 0, 0, 128}));
  EXPECT_TRUE(colorNear(image.getPixel(48, 24), {0, 0, 255, 255}));
  EXPECT_TRUE(colorNear(image.getPixel(2, 2), {0, 0, 0, 0}));

  const std::string path = outputPath("render_texture.png");
  std::string savedAs;
  // The callback writes into a local that the next line reads, so it has to run before
  // saveToFile() returns.
  ASSERT_TRUE(target->saveToFile(path, [&](RenderTexture*, const std::string& full) { savedAs = full; }));
  EXPECT_EQ(savedAs, path);
  Image back;
  ASSERT_TRUE(Image::loadFile(path, back));
  EXPECT_EQ(back.width, image.width);
  EXPECT_EQ(back.height, image.height);
  // PNG is lossless, so the comparison is exact and has no tolerance.
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST_F(RenderTextureTest, DrawsOverWhatIsThereUntilCleared) {
  RenderTexture* target = RenderTexture::create(40, 40);
  target->clear(Color4B(0, 255, 0, 255));
  target->render(square(10, 10, 10, Color3B::RED, 255));
  const Image& image = target->getImage();
  // Image rows go down: point (10, 10) is row 40 - 1 - 10.
  EXPECT_TRUE(colorNear(image.getPixel(10, 29), {255, 0, 0, 255}));
  // Row 10 is y = 29, well outside the red square at 5 to 15, so the clear colour is still there.
  EXPECT_TRUE(colorNear(image.getPixel(30, 10), {0, 255, 0, 255}));
  target->render(square(30, 30, 10, Color3B::BLUE, 255));
  EXPECT_TRUE(colorNear(target->getImage().getPixel(10, 29), {255, 0, 0, 255})) << "earlier drawing stays";
  // A clear replaces pixels, it does not blend: blending a colour of alpha 0 would leave the red
  // square visible.
  target->clear(Color4B(0, 0, 0, 0));
  EXPECT_TRUE(colorNear(target->getImage().getPixel(10, 29), {0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, ItsTextureShowsThroughASprite) {
  RefPtr<RenderTexture> target(RenderTexture::create(50, 50));  // kept past the frame's pool
  target->clear(Color4B(255, 255, 0, 255));
  target->render(square(12, 12, 24, Color3B::BLUE, 255));  // bottom-left quarter blue
  Sprite* shown = Sprite::createWithTexture(target->getTexture());
  ASSERT_TRUE(shown);
  shown->setScale(2);  // 100 x 100 centred: (50, 50)-(150, 150)
  shown->setPosition(100, 100);
  scene->addChild(shown);
  frame();
  keep("render_texture_sprite");
  // The blue square fills points 0 to 24 of the target, which at scale 2 is 50 to 98 on the
  // surface. So 70 lies inside it and 130 outside. If the texture were shown upside down, (70, 70)
  // would be yellow.
  EXPECT_TRUE(colorNear(at(70, 70), {0, 0, 255, 255}));
  EXPECT_TRUE(colorNear(at(130, 130), {255, 255, 0, 255}));
  EXPECT_TRUE(colorNear(at(130, 70), {255, 255, 0, 255}));
  EXPECT_TRUE(colorNear(at(30, 30), {0, 0, 0, 255}));

  // Drawing into it again updates what the sprite shows.
  target->clear(Color4B(255, 0, 255, 255));
  // The sprite is not given the texture again. It still uses the one it got before this clear, so
  // the new colour must arrive through that same object.
  frame();
  EXPECT_TRUE(colorNear(at(70, 70), {255, 0, 255, 255}));
}

TEST_F(RenderTextureTest, SizeInPointsHoldsDevicePixels) {
  // Two pixels per point from here on: 30 x 20 points become an image of 60 x 40 pixels, while the
  // content size stays in points.
  Director::getInstance()->setContentScaleFactor(2);
  RenderTexture* target = RenderTexture::create(30, 20);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->getImage().width, 60);
  EXPECT_EQ(target->getImage().height, 40);
  EXPECT_EQ(target->getContentSize(), Size(30, 20));
  target->render(square(5, 5, 10, Color3B::RED, 255));  // points (0,0)-(10,10): pixels 0..19
  EXPECT_TRUE(colorNear(target->getImage().getPixel(18, 39 - 18), {255, 0, 0, 255}));
  // Pixel 22 is just past the square's last column, 19. Nothing cleared this target first, so the
  // check also shows that a new one starts out transparent.
  EXPECT_TRUE(colorNear(target->getImage().getPixel(22, 39 - 18), {0, 0, 0, 0}));
  EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTextureTest, LargeTexturedQuadsMapTheirWholeTextureAtEverySize) {
  // A texture whose red channel tells x and green tells y: every drawn pixel says which texel
  // it shows. The software renderer once mapped one triangle of large quads wrongly.
  const struct {
    // The pairs cover enlarging, up to 6 times for 256 to 1536, and shrinking, as in 300 to 200.
    int texture;
    int side;  // of the drawn square, in pixels
  } rows[] = {{768, 960}, {768, 1024}, {1024, 768}, {256, 1536}, {300, 200}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.texture) + " drawn at " + std::to_string(row.side));
    Image gradient(row.texture, row.texture);
    // Dividing by the size less one makes both channels run the full range from 0 to 255, whatever
    // the texture's size.
    for (int y = 0; y < row.texture; ++y)
      for (int x = 0; x < row.texture; ++x)
        gradient.setPixel(x, y, Color4B(uint8_t(x * 255 / (row.texture - 1)), uint8_t(y * 255 / (row.texture - 1)), 0, 255));
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(std::move(gradient)));
    ASSERT_TRUE(sprite);
    const int side = row.side;
    // A margin of 20 pixels stays free on each side, which is why the sprite's centre and the
    // samples below are offset by 20.
    RenderTexture* target = RenderTexture::create(side + 40, side + 40);
    ASSERT_TRUE(target);
    target->clear(Color4B::TRANSPARENT_BLACK);
    sprite->setScale(float(side) / float(row.texture));
    sprite->setPosition(side / 2.0f + 20, side / 2.0f + 20);
    target->render(sprite);
    const Image& image = target->getImage();
    int wrong = 0;
    for (int k = 1; k < 10; ++k) {
      for (int m = 1; m < 10; ++m) {
        // Samples sit at the inner tenths of the square. For a side of 960, k = 5 reads column 500
        // and expects red 127. Texture rows and image rows both count from the top, so m needs no
        // flip.
        const Color4B pixel = image.getPixel(20 + side * k / 10, 20 + side * m / 10);
        // Eight levels out of 255 allow for filtering and rounding, about 3 percent of the side. A
        // triangle with wrong texture coordinates is expected to miss by more.
        const bool right = std::abs(pixel.r - k * 255 / 10) <= 8 && std::abs(pixel.g - m * 255 / 10) <= 8;
        wrong += right ? 0 : 1;
      }
    }
    EXPECT_EQ(wrong, 0) << "of 81 sampled pixels";
  }
}

}  // namespace
}  // namespace engine::testing
