// How far the world advances per frame: two steps of the frame time for 1/60 s frames, and
// a long frame clamped to 0.25 s.
#include "PhysicsFixture.h"

namespace {

class PhysicsStepTest : public PhysicsTest {
 protected:
  // A free-falling body: after n semi-implicit Euler steps of h under acceleration a, its
  // speed is n a h, so the speed gained over a frame counts the steps times their length.
  b2Body* faller(float gravityScale) {
    BodySpec desc;
    desc.position = {270, 480};
    desc.halfExtents = {4, 4};
    desc.gravityScale = gravityScale;
    desc.mask = 0;
    return addBody(desc)->body;
  }
};

TEST_F(PhysicsStepTest, EachSixtiethOfASecondStepsTheWorldTwiceByTheFrameTime) {
  b2Body* body = faller(1.0f);
  const float y0 = body->GetPosition().y;
  frames(1);
  const float h = engine::Director::kFixedFrameSeconds;
  // Two steps of 1/60 s: v = 2 g h and y = g h^2 (1 + 2).
  EXPECT_NEAR(body->GetLinearVelocity().y, -10.0f * 2 * h, 1e-5f);
  EXPECT_NEAR(body->GetPosition().y - y0, -10.0f * h * h * 3, 1e-5f);

  frames(2);  // six steps in all
  EXPECT_NEAR(body->GetLinearVelocity().y, -10.0f * 6 * h, 1e-4f);
  EXPECT_NEAR(body->GetPosition().y - y0, -10.0f * h * h * 21, 1e-4f);
}

TEST_F(PhysicsStepTest, ALongFrameCountsAsAQuarterOfASecond) {
  // Weak gravity keeps each step's travel well below Box2D's per-step translation limit.
  b2Body* body = faller(0.01f);
  for (float frame : {1.0f, 0.3f}) {
    const float v0 = body->GetLinearVelocity().y;
    engine::Director::getInstance()->mainLoop(frame);
    // 0.25 s buys 30 steps, each of 0.25 s: 30 * 0.1 m/s^2 * 0.25 s.
    EXPECT_NEAR(body->GetLinearVelocity().y - v0, -0.75f, 1e-4f) << frame;
  }
}

}  // namespace
