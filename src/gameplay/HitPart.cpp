/*
 * Sizes a debris sprite and gives it a light circular body; the picture comes first because the
 * circle's radius is read from the scaled bounding box.
 */
#include "gameplay/HitPart.h"

#include "gameplay/BodyBuilder.h"
#include "gameplay/BodyCategory.h"

HitPart* HitPart::create(b2World* world, engine::Size size) {
  return BodyBuilder::create<HitPart>(world, size);
}

void HitPart::prepare() {
  BodyBuilder::showImageAtWidth(this, "circle_0_small.png", size.width, size);
  // Preparing again refreshes the picture but keeps the body already built.
  if (body) return;
  b2Body* made = BodyBuilder::createBody(this, world, b2_dynamicBody);
  if (!made) return;
  made->SetGravityScale(1.5f);
  made->SetLinearDamping(0.5f);
  made->SetAngularDamping(0.5f);
  BodyFixtureSpec fixture;
  fixture.friction = 1.6f;
  fixture.restitution = 0.2f;
  fixture.density = 0.02f;
  fixture.category = BODY_CATEGORY_DEBRIS;
  fixture.mask = BODY_MASK_DEBRIS;
  BodyBuilder::addCircle(this, made, 0.5f * getBoundingBox().size.width / kPixelsPerMeter, fixture);
}
