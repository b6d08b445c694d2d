/*
 * Shows the obstacle's picture at the requested width and gives it a static circle body that takes
 * its place from the sprite.
 */
#include "gameplay/Obstacle.h"

#include "gameplay/BodyBuilder.h"
#include "gameplay/BodyCategory.h"

Obstacle* Obstacle::create(b2World* world, engine::Size size) {
  return BodyBuilder::create<Obstacle>(world, size);
}

void Obstacle::prepare() {
  BodyBuilder::showImageAtWidth(this, "ui/knife_obstacle.png", size.width, size);
  // A repeated call refreshes the picture but keeps the existing body.
  if (body) return;
  b2Body* made = BodyBuilder::createBody(this, world, b2_staticBody);
  BodyFixtureSpec fixture;
  fixture.category = BODY_CATEGORY_OBSTACLE;
  fixture.mask = BODY_MASK_OBSTACLE;
  BodyBuilder::addCircle(this, made, 0.6f * getBoundingBox().size.width / kPixelsPerMeter, fixture);
  body_follows_sprite = true;
}
