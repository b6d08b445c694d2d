// Sprites on an offscreen surface: transforms, tint, opacity, flips, untextured rectangles,
// nine-slice stretching and the batching of quads into commands.
#include "RenderFixture.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"

namespace engine::testing {
namespace {

// Adds nothing to the fixture and just gives these tests a suite name of their own.
class SpriteRenderTest : public RenderTest {};

TEST_F(SpriteRenderTest, RotatedScaledTintedHalfTransparentSprite) {
  // 100 x 50: white left half, green right half. Rotated 90 degrees clockwise and scaled by
  // 1.5 it stands 75 wide and 150 tall, its left half on top.
  Sprite* sprite = Sprite::createWithTexture(
      makeTwoToneTexture(100, 50, Color4B::WHITE, Color4B(0, 255, 0, 255)));
  ASSERT_TRUE(sprite);
  sprite->setPosition(100, 100);
  sprite->setRotation(90);
  sprite->setScale(1.5f);
  sprite->setColor(Color3B(255, 255, 0));
  sprite->setOpacity(128);
  scene->addChild(sprite);
  frame();
  keep("sprite_rotated_tinted");

  struct Case {
    const char* where;
    Vec2 point;
    Color4B expected;
  };
  // The turned box spans x 62.5 to 137.5 and y 25 to 175, so the last three points lie outside it.
  // The tint multiplies: white by yellow is (255, 255, 0), and green by yellow stays green.
  // Opacity 128 over the black background then halves that to 128, while the surface's own alpha
  // stays 255.
  const Case cases[] = {
      {"upper half: white tinted yellow at half opacity", {100, 150}, {128, 128, 0, 255}},
      {"lower half: green stays green", {100, 50}, {0, 128, 0, 255}},
      {"right of the rotated box", {160, 100}, {0, 0, 0, 255}},
      {"above the rotated box", {100, 185}, {0, 0, 0, 255}},
      {"left of the rotated box", {45, 100}, {0, 0, 0, 255}},
  };
  for (const Case& c : cases) EXPECT_TRUE(colorNear(at(c.point.x, c.point.y), c.expected)) << c.where;
}

TEST_F(SpriteRenderTest, FlipsMirrorTheImage) {
  Sprite* plain = Sprite::createWithTexture(makeTwoToneTexture(80, 40, Color4B(255, 0, 0, 255),
                                                               Color4B(0, 0, 255, 255)));
  // Both sprites use one texture, so a difference between them can come from the flip alone.
  Sprite* flipped = Sprite::createWithTexture(plain->getTexture());
  flipped->setFlippedX(true);
  plain->setPosition(100, 150);
  flipped->setPosition(100, 50);
  scene->addChild(plain);
  scene->addChild(flipped);
  frame();
  keep("sprite_flipped");
  // Both sprites span x 60 to 140 with the colours meeting at 100, so 75 and 125 fall well inside
  // opposite halves.
  EXPECT_TRUE(colorNear(at(75, 150), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(at(125, 150), {0, 0, 255, 255}));
  EXPECT_TRUE(colorNear(at(75, 50), {0, 0, 255, 255}));
  EXPECT_TRUE(colorNear(at(125, 50), {255, 0, 0, 255}));
}

TEST_F(SpriteRenderTest, UntexturedSpriteIsASolidRectangleOfItsTextureRect) {
  Sprite* box = Sprite::create();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->getContentSize(), Size::ZERO);
  // Without a texture the rect supplies the size, and the sprite has nothing to draw until it is
  // set.
  box->setTextureRect(Rect(0, 0, 60, 40));
  EXPECT_EQ(box->getContentSize(), Size(60, 40));
  EXPECT_EQ(box->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
  box->setColor(Color3B(213, 1, 1));
  box->setPosition(100, 100);
  scene->addChild(box);
  frame();
  EXPECT_TRUE(colorNear(at(100, 100), {213, 1, 1, 255}));
  // The box runs from (70, 80) to (130, 120). This point is 2 points inside its corner, and the
  // next two are 4 points outside its edges.
  EXPECT_TRUE(colorNear(at(72, 82), {213, 1, 1, 255}));
  EXPECT_TRUE(colorNear(at(66, 100), {0, 0, 0, 255}));
  EXPECT_TRUE(colorNear(at(100, 124), {0, 0, 0, 255}));

  box->setOpacity(0);
  frame();
  EXPECT_TRUE(colorNear(at(100, 100), {0, 0, 0, 255}));
  // The count belongs to the latest frame, so the quad of the frame before does not show up here.
  EXPECT_EQ(renderer.getQuadCount(), 0u) << "a transparent sprite adds no quad";
}

TEST_F(SpriteRenderTest, AdditiveBlendAddsColours) {
  Director::getInstance()->setClearColor(Color4B(100, 0, 0, 255));
  Sprite* glow = Sprite::create();
  glow->setTextureRect(Rect(0, 0, 50, 50));
  glow->setColor(Color3B(100, 60, 0));
  glow->setBlendMode(BlendMode::Additive);
  glow->setPosition(100, 100);
  scene->addChild(glow);
  frame();
  // Source and background add up per channel: 100 + 100 red, 60 + 0 green. Normal blending of this
  // opaque sprite would give (100, 60, 0) instead.
  EXPECT_TRUE(colorNear(at(100, 100), {200, 60, 0, 255}));
}

TEST_F(SpriteRenderTest, NineSliceKeepsCornersAndStretchesTheCentre) {
  // 30 x 30: a 10-pixel red frame around a white centre.
  Image image(30, 30, Color4B(255, 0, 0, 255));
  // Both loops run from 10 to 19, which leaves 10 pixels of red on each side.
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) image.setPixel(x, y, Color4B::WHITE);
  Scale9Sprite* panel = Scale9Sprite::createWithTexture(Texture2D::createWithImage(image),
                                                        Rect(10, 10, 10, 10));
  ASSERT_TRUE(panel);
  // The corners stay 10 x 10 and the centre cell grows from 10 x 10 to 140 x 80.
  panel->setContentSize(Size(160, 100));
  panel->setPosition(100, 100);  // box from (20, 50) to (180, 150)
  scene->addChild(panel);
  frame();
  keep("nine_slice");
  struct Case {
    Vec2 point;
    Color4B expected;
  };
  // The point (100, 62) tells slicing from plain scaling. It lies 12 points above the bottom edge,
  // beyond a 10 point frame. Scaling the whole picture from 30 to 100 high would make that frame
  // 33 points thick and the point red.
  const Case cases[] = {
      {{25, 55}, {255, 0, 0, 255}},    // corner
      {{100, 55}, {255, 0, 0, 255}},   // bottom edge, 10 points thick still
      {{100, 62}, {255, 255, 255, 255}},  // just inside: the centre
      {{25, 100}, {255, 0, 0, 255}},   // left edge
      {{100, 100}, {255, 255, 255, 255}},
      {{165, 135}, {255, 255, 255, 255}},
      {{175, 145}, {255, 0, 0, 255}},  // top-right corner
      {{15, 100}, {0, 0, 0, 255}},     // outside
  };
  for (const Case& c : cases)
    EXPECT_TRUE(colorNear(at(c.point.x, c.point.y), c.expected, 8)) << c.point.x << ", " << c.point.y;
}

TEST_F(SpriteRenderTest, SpritesOfOneTextureShareOneCommand) {
  Texture2D* texture = makeTwoToneTexture(8, 8, Color4B::WHITE, Color4B::WHITE);
  // No sprite uses this texture during the first frame, so the RefPtr has to keep it alive until
  // then.
  RefPtr<Texture2D> other = makeTwoToneTexture(8, 8, Color4B::WHITE, Color4B::WHITE);  // unused until later
  for (int i = 0; i < 50; ++i) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(float(i * 4), float(i * 3));
    scene->addChild(sprite);
  }
  frame();
  // This one is an ASSERT because the next line indexes the first command.
  ASSERT_EQ(renderer.getCommands().size(), 1u);
  EXPECT_EQ(renderer.getCommands()[0].quadCount, 50u);
  EXPECT_EQ(renderer.getQuadCount(), 50u);
  EXPECT_EQ(backend->getLastDrawCalls(), 1u);

  // Another texture, then the first again: three runs.
  Sprite* middle = Sprite::createWithTexture(other.get());
  // Sprites draw in the order they are added, and quads join a command just while the texture
  // stays the same. The last sprite cannot join the first 50, since it would then be drawn before
  // the middle one.
  scene->addChild(middle);
  scene->addChild(Sprite::createWithTexture(texture));
  frame();
  EXPECT_EQ(renderer.getCommands().size(), 3u);
  EXPECT_EQ(backend->getLastDrawCalls(), 3u);
}

TEST_F(SpriteRenderTest, TextureRectPicksPartOfTheImageInPoints) {
  Director::getInstance()->setContentScaleFactor(2);  // HD: 2 pixels per point
  Texture2D* texture = makeTwoToneTexture(80, 40, Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
  EXPECT_EQ(texture->getContentSize(), Size(40, 20));
  // The rect is in points: x 20 to 40 means pixels 40 to 80, the blue half. Read as pixels, 20 to
  // 40 would pick red.
  Sprite* right = Sprite::createWithTexture(texture, Rect(20, 0, 20, 20));
  EXPECT_EQ(right->getContentSize(), Size(20, 20));
  right->setScale(3);
  right->setPosition(100, 100);
  scene->addChild(right);
  frame();
  EXPECT_TRUE(colorNear(at(100, 100), {0, 0, 255, 255}));
  // At scale 3 the sprite spans x 70 to 130, so this point is close to its left edge, where a rect
  // starting too early would show red.
  EXPECT_TRUE(colorNear(at(75, 100), {0, 0, 255, 255}));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The software rasteriser copies an axis-aligned quad as a plain rectangle; a quarter turn must
// still turn the picture.
TEST_F(SpriteRenderTest, QuarterTurnsTurnThePictureAtEveryRightAngle) {
  // Positive angles turn clockwise, so 270 and -90 must agree. The halves reach 40 points from the
  // centre and the probes sit at 30. At a quarter turn the picture covers x 90 to 110 and y 60 to
  // 140, so an unturned copy would leave both probes black.
  struct Case {
    float degrees;
    Vec2 whiteAt;  // where the texture's left half lands
    Vec2 greenAt;
  } cases[] = {
      {90, {100, 130}, {100, 70}},
      {270, {100, 70}, {100, 130}},
      {-90, {100, 70}, {100, 130}},
      {180, {130, 100}, {70, 100}},
  };
  for (const Case& c : cases) {
    // The previous case's sprite would otherwise stay in the scene and could supply a colour that
    // the new one failed to draw.
    scene->removeAllChildren();
    Sprite* sprite = Sprite::createWithTexture(makeTwoToneTexture(80, 20, Color4B::WHITE, Color4B(0, 255, 0, 255)));
    sprite->setPosition(100, 100);
    sprite->setRotation(c.degrees);
    scene->addChild(sprite);
    frame();
    EXPECT_TRUE(colorNear(at(c.whiteAt.x, c.whiteAt.y), Color4B::WHITE)) << c.degrees << " degrees";
    EXPECT_TRUE(colorNear(at(c.greenAt.x, c.greenAt.y), Color4B(0, 255, 0, 255))) << c.degrees << " degrees";
  }
}

}  // namespace
}  // namespace engine::testing
