/*
 * Dresses the sprite as a normal or golden apple and gives it one sensor circle; calling prepare
 * again swaps picture and flag but keeps the first body and its radius.
 */
#include "gameplay/Apple.h"

#include "gameplay/BodyBuilder.h"
#include "gameplay/BodyCategory.h"

Apple* Apple::create(b2World* world, engine::Size size) { return BodyBuilder::create<Apple>(world, size); }

void Apple::prepare(bool golden) {
  is_golden = golden;
  BodyBuilder::showImageAtWidth(this, golden ? "ui/golden_apple.png" : "ui/apple.png", size.width, size);
  if (body) return;
  b2Body* made = BodyBuilder::createBody(this, world, b2_staticBody);
  BodyFixtureSpec fixture;
  fixture.sensor = true;
  fixture.category = BODY_CATEGORY_APPLE;
  fixture.mask = BODY_MASK_APPLE;
  // The circle reaches past the picture: an apple shown 64 points wide gets 0.75 x 64 / 32 = 1.5
  // m.
  BodyBuilder::addCircle(this, made, 0.75f * getBoundingBox().size.width / kPixelsPerMeter, fixture);
  body_follows_sprite = true;
}
