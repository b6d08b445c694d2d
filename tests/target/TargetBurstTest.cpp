// The burst at the end of a stage: the death animation, the rotation stopped, the knives
// thrown off, the obstacles and apples jumping down off the screen.
#include <gtest/gtest.h>

#include <set>

#include "TargetFixture.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsMotion.h"

namespace {

using TargetBurstTest = TargetTest;

TEST_F(TargetBurstTest, TheBurstThrowsEveryRimObjectOff) {
  Target* target = watchedTarget(2000);
  for (float angle : {20.0f, 140.0f}) target->add_apples(angle);
  for (float angle : {80.0f, 260.0f}) target->add_obstacle(angle);
  for (float angle : {0.0f, 180.0f, 300.0f}) target->add_knife(angle, 1032);
  target->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
  frames(10);
  // Filled with the obstacles first and then the apples, the same order in which expectGone walks
  // through it later.
  std::vector<float> scales;
  for (const auto& o : target->obstacles) scales.push_back(o->getScaleX());
  for (const auto& a : target->apples) scales.push_back(a->getScaleX());
  // Ten frames at 90 degrees a second turn the target by up to 15 degrees. Comparing with this
  // value later shows that the rotation stopped where it was and was not set back.
  const float rotation = target->getRotation();

  target->complete_animation();
  // Either name is accepted, so the test does not depend on which of the two is chosen.
  EXPECT_TRUE(currentName(target) == "destroy" || currentName(target) == "destroy2") << currentName(target);
  EXPECT_FALSE(currentLoops(target));
  // Counts only the target's own actions: the endless rotation is gone, while the flight runs on
  // the knives themselves.
  EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
  for (const auto& knife : target->knifes) {
    EXPECT_FALSE(knife->body->IsEnabled());
    EXPECT_NE(knife->getActionByTag(Target::kKnifeFlyActionTag), nullptr);
  }

  frames(60);  // past the longest jump (0.95 s)
  EXPECT_FLOAT_EQ(target->getRotation(), rotation);
  std::size_t i = 0;
  auto expectGone = [&](SPPhysicsSprite* object) {
    SCOPED_TRACE(object->getTag());
    const engine::Vec2 world = worldOf(object);
    EXPECT_LT(world.y, 0) << "below the bottom of the screen";
    // `i` runs on across both loops, so each object meets its own earlier scale; one that had 0.5
    // must end at 0.4.
    EXPECT_NEAR(object->getScaleX(), 0.8f * scales[i++], 1e-4);
  };
  for (const auto& o : target->obstacles) expectGone(o.get());
  for (const auto& a : target->apples) expectGone(a.get());
  for (const auto& knife : target->knifes) EXPECT_EQ(knife->getOpacity(), 0);
}

TEST_F(TargetBurstTest, EachBossBurstsWithItsOwnAnimation) {
  for (SHOP_ITEM boss : {2012, 2032, 2039, 2045}) {
    SCOPED_TRACE(boss);
    Target* target = watchedTarget(boss);
    target->complete_animation();
    // The name carries the item number less 2000: boss 2039 gives "target_39".
    EXPECT_EQ(currentName(target), "target_" + std::to_string(boss - 2000));
    target->removeFromParent();
  }
}

TEST_F(TargetBurstTest, AnEmptyRimOnlyBurstsTheTarget) {
  Target* target = watchedTarget(2005);
  target->add_knife(45, 1032);
  // Counted with the knife already on the rim, so an equal count afterwards shows that the knife
  // stays a child even when it has faded out.
  const std::size_t children = target->getChildrenCount();
  target->complete_animation();
  frames(60);
  EXPECT_EQ(target->getChildrenCount(), children);
  EXPECT_EQ(target->knifes[0]->getOpacity(), 0);
  EXPECT_TRUE(target->apples.empty());
  EXPECT_TRUE(target->obstacles.empty());
  EXPECT_TRUE(currentName(target) == "destroy" || currentName(target) == "destroy2");
}

}  // namespace
