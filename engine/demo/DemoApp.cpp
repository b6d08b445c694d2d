/*
 * Builds one scene in code at launch and hands it to the director, which runs it from then on. Two
 * pixel-drawing helpers supply the pictures: the large target takes a detour through a PNG in the
 * work directory, while the panel and the ring's disc become textures directly. Movement comes
 * from repeating actions attached to the nodes and from one scheduled callback, so nothing here is
 * called per frame. The background and foreground handlers stop and restart the director's
 * animation as a pair.
 */
#include "DemoApp.h"

#include <cmath>
#include <filesystem>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressActions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace demo {
namespace {

/// A round target of wooden rings with a soft edge, drawn pixel by pixel.
Image drawTarget(int size) {
  Image image(size, size);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance of the pixel's centre from the image's centre, as a fraction of the radius: 0 in
      // the middle, 1 at the rim.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      if (d > 1) continue;
      // (1 - d) * r is the distance to the rim in pixels. With r = 128, a pixel 0.25 inside the
      // rim gets alpha 0.25, stored as 63.
      const float alpha = std::fmin(1.0f, (1 - d) * r);  // one pixel of soft edge
      // Five rings of equal width: d = 0.5 gives ring 2, which is even and so takes the darker
      // brown. Ring 0 is the red centre.
      const int ring = int(d * 5);
      // Swings between 0.84 and 1.0, so it darkens the base colour and cannot push a channel past
      // 255.
      const float grain = 0.92f + 0.08f * std::sin((x + y * 0.3f) * 0.7f);
      const Color3B base = ring == 0 ? Color3B(230, 60, 50) : (ring % 2 ? Color3B(196, 140, 80) : Color3B(160, 104, 56));
      image.setPixel(x, y, Color4B(uint8_t(base.r * grain), uint8_t(base.g * grain), uint8_t(base.b * grain),
                                   uint8_t(alpha * 255)));
    }
  return image;
}

/// A rounded panel for the nine-slice sprite: white, with a darker rim.
Image drawPanel(int size, int radius) {
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Clamps the pixel to the inner square left after taking `radius` off each side; the
      // distance to that nearest point rounds the corners and leaves the sides straight. For size
      // 48 and radius 16, pixel (0, 24) clamps to x = 16 and lies 15.5 away: inside the rim, with
      // alpha 0.5.
      const float cx = std::fmax(float(radius), std::fmin(float(size - radius), x + 0.5f));
      const float cy = std::fmax(float(radius), std::fmin(float(size - radius), y + 0.5f));
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      if (d > radius) continue;
      const uint8_t shade = d > radius - 3 ? 200 : 255;
      image.setPixel(x, y, Color4B(shade, shade, shade, uint8_t(std::fmin(1.0f, radius - d) * 255)));
    }
  return image;
}

}  // namespace

bool DemoApp::applicationDidFinishLaunching() {
  auto& director = Director::getInstance();
  const Size size = director->getVisibleSize();
  director->setClearColor(Color4B(30, 34, 48, 255));

  // The target image goes through a file and the texture cache, as game images do.
  std::error_code ec;
  // The error_code overload does not throw on failure; an unusable directory shows up when the PNG
  // is saved.
  std::filesystem::create_directories(_workDir, ec);
  const std::string targetPath = (std::filesystem::path(_workDir) / "demo_target.png").string();
  if (!drawTarget(256).savePng(targetPath)) ENGINE_LOG_WARN("DEMO", "cannot write %s", targetPath.c_str());

  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(52, 60, 90, 255), size.width, size.height * 0.35f), -1);

  Sprite* target = Sprite::create(targetPath);
  target->setPosition(size.width * 0.5f, size.height * 0.62f);
  // The picture is 256 pixels wide, so this makes it 55% of the screen width: on a 540-wide screen
  // the scale is 297 / 256, about 1.16.
  target->setScale(size.width * 0.55f / 256);
  target->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
  scene->addChild(target);

  // Knives: plain rectangles, one flying up again and again.
  for (int i = 0; i < 3; ++i) {
    Sprite* blade = Sprite::create();
    blade->setTextureRect(Rect(0, 0, 10, 70));
    blade->setColor(Color3B(220, 224, 232));
    // The anchor lies 1.5 blade lengths below the blade, 105 units for a length of 70. The blade
    // thus reaches from 105 to 175 units from the pin, crossing the target's rim at 128.
    blade->setAnchorPoint(Vec2(0.5f, -1.5f));  // from inside the rim outwards
    blade->setPosition(0, 0);
    blade->setRotation(float(i) * 120);
    Node* pin = Node::create();
    // The centre of the 256-pixel picture in the target's own coordinates. As children of the
    // target, the pins turn and scale with it.
    pin->setPosition(128, 128);
    pin->addChild(blade);
    target->addChild(pin);
  }
  Sprite* knife = Sprite::create();
  knife->setTextureRect(Rect(0, 0, 12, 90));
  knife->setColor(Color3B(240, 240, 250));
  knife->setPosition(size.width * 0.5f, size.height * 0.15f);
  // Rises by a fifth of the height, jumps back in a move of no duration, then waits. The two moves
  // must cancel out, or the knife would drift with every repeat.
  knife->runAction(RepeatForever::create(Sequence::create(
      {EaseSineIn::create(MoveBy::create(0.35f, Vec2(0, size.height * 0.2f))),
       MoveBy::create(0.0f, Vec2(0, -size.height * 0.2f)), DelayTime::create(0.4f)})));
  scene->addChild(knife);

  // A panel with a title, clipped to its box.
  Scale9Sprite* panel = Scale9Sprite::createWithTexture(Texture2D::createWithImage(drawPanel(48, 16)),
                                                        Rect(16, 16, 16, 16));
  // The 16-unit insets keep the corners at their drawn radius, while the middle of the 48-pixel
  // picture stretches to this size.
  panel->setContentSize(Size(size.width * 0.8f, size.height * 0.1f));
  panel->setColor(Color3B(252, 178, 43));
  panel->setPosition(size.width * 0.5f, size.height * 0.9f);
  scene->addChild(panel);
  Label* title = Label::createWithSystemFont("Drawing layer\nsprites, text, actions", "Bold", 22,
                                             TextHAlignment::CENTER);
  title->setTextColor(Color4B(40, 30, 20, 255));
  title->setPosition(panel->getContentSize().width * 0.5f, panel->getContentSize().height * 0.5f);
  panel->addChild(title);

  Label* score = Label::createWithSystemFont("0", "", 48);
  score->setPosition(size.width * 0.5f, size.height * 0.78f);
  scene->addChild(score);
  // Scheduled on the label itself, because the callback uses the raw `score` pointer and must not
  // outlive that node.
  score->schedule([score](float) {
    // Integer division: frame 90 shows 3. At 60 frames a second the number grows by one every half
    // second, matching the interval.
    score->setString(std::to_string(Director::getInstance()->getTotalFrames() / 30));
  }, 0.5f, "count");

  // A ring that drains, from a render texture drawn in code.
  RenderTexture* ringPicture = RenderTexture::create(64, 64);
  // Without a render texture the ring is left out and the rest of the scene is still built.
  if (ringPicture) {
    ringPicture->clear(Color4B::TRANSPARENT_BLACK);
    Sprite* disc = Sprite::createWithTexture(Texture2D::createWithImage(drawTarget(64)));
    disc->setColor(Color3B(90, 200, 110));
    disc->setPosition(32, 32);
    ringPicture->render(disc);
    ProgressTimer* ring = ProgressTimer::create(Sprite::createWithTexture(ringPicture->getTexture()));
    ring->setType(ProgressTimer::Type::RADIAL);
    ring->setReverseDirection(true);
    ring->setPercentage(100);
    ring->setPosition(size.width * 0.18f, size.height * 0.1f);
    ring->setScale(size.width * 0.2f / 64);
    ring->runAction(RepeatForever::create(ProgressFromTo::create(3.0f, 100, 0)));
    scene->addChild(ring);
  }

  // Stripes scrolling inside a clip.
  ClippingRectangleNode* strip = ClippingRectangleNode::create(Rect(0, 0, size.width * 0.5f, 24));
  strip->setPosition(size.width * 0.4f, size.height * 0.06f);
  Node* stripes = Node::create();
  for (int i = 0; i < 24; ++i) {
    Sprite* bar = Sprite::create();
    bar->setTextureRect(Rect(0, 0, 12, 24));
    bar->setColor(i % 2 ? Color3B(248, 213, 73) : Color3B(57, 129, 43));
    // Bars 12 wide stand 24 apart in alternating colours, so the pattern repeats every 48 units.
    bar->setPosition(float(i) * 24, 12);
    stripes->addChild(bar);
  }
  // Moves by exactly one 48-unit pattern repeat before jumping back, so the jump is not visible. A
  // change to the bar spacing must change both moves.
  stripes->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(1.0f, Vec2(-48, 0)), MoveBy::create(0.0f, Vec2(48, 0))})));
  strip->addChild(stripes);
  scene->addChild(strip);

  director->runWithScene(scene);
  return true;
}

void DemoApp::applicationDidEnterBackground() {
  Director::getInstance()->stopAnimation();
  ENGINE_LOG_INFO("DEMO", "background");
}

void DemoApp::applicationWillEnterForeground() {
  Director::getInstance()->startAnimation();
  ENGINE_LOG_INFO("DEMO", "foreground");
}

}  // namespace demo
