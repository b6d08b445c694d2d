// The target's reactions to stuck knives, seen on its skeleton's track 0 and in the starts it
// reports: the hit, the switch to the second phase with the bosses' state sounds, the second
// phase's hit, and the balloon boss that throws its knives off at every hit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TargetFixture.h"
#include "app/SoundDirector.h"

namespace {

// Starts each test with sound effects on and an empty audio record. Most tests go through
// expectReaction, which relies on the listener set by watchedTarget, so its target has to come
// from there.
class TargetHitTest : public TargetTest {
 protected:
  void SetUp() override {
    TargetTest::SetUp();
    SoundDirector::setSoundEffectsOn(true);
    // Cleared last, so that nothing recorded during set-up counts as a sound of the target.
    audio.clear();
  }

  /// Hits, checks the one-shot reaction, lets it finish and checks what follows.
  void expectReaction(Target* target, bool secondHalf, const std::string& reaction,
                      const std::string& then) {
    SCOPED_TRACE(reaction);
    // The last check compares the whole list, so starts reported by earlier hits have to go first.
    started.clear();
    target->hit_effect(secondHalf);
    EXPECT_EQ(currentName(target), reaction);
    EXPECT_FALSE(currentLoops(target));
    // Runs past the end of the one-shot, so that the looping animation queued behind it has taken
    // over track 0.
    frames(framesFor(target, reaction));
    EXPECT_EQ(currentName(target), then);
    EXPECT_TRUE(currentLoops(target));
    // The exact list also rules out a repeated or an additional start in between.
    EXPECT_EQ(started, (std::vector<std::string>{reaction, then}));
  }
};

TEST_F(TargetHitTest, WoodGoesThroughTheHitsAndThePhaseChangeWithoutASound) {
  Target* target = watchedTarget(2000);
  ASSERT_NE(target->getAnimation(), nullptr);
  EXPECT_EQ(started, (std::vector<std::string>{"idle"}));
  expectReaction(target, false, "idle_hit", "idle");
  expectReaction(target, false, "idle_hit", "idle");
  EXPECT_FALSE(target->second_phase);
  // The first hit with `true` plays the change and sets second_phase. Later hits with `true` find
  // it set and play "idle_hit2" instead.
  expectReaction(target, true, "idle_change", "idle2");
  EXPECT_TRUE(target->second_phase);
  expectReaction(target, true, "idle_hit2", "idle2");
  expectReaction(target, true, "idle_hit2", "idle2");
  EXPECT_TRUE(target->second_phase);
  // Two hits in the first phase, the change and two more after it: the change counts as a hit too.
  EXPECT_EQ(target->hits, 5);
  EXPECT_TRUE(playedSounds().empty());
}

TEST_F(TargetHitTest, BossesPlayTheirStateSoundOnceAtThePhaseChange) {
  const struct {
    SHOP_ITEM boss;
    const char* sound;  // null: none
  } rows[] = {
      {2045, "MP3/ev_apple_pie_state.mp3"}, {2040, "MP3/ev_camera_state.mp3"},
      {2044, "MP3/ev_camera_state.mp3"},    {2043, "MP3/ev_fan_state.mp3"},
      {2041, "MP3/ev_grill_state.mp3"},     {2042, "MP3/ev_knight_helmet_state.mp3"},
      {2020, "MP3/ev_aqua_helmet_state.mp3"}, {2015, nullptr},
      {2038, nullptr},                      {2012, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.boss);
    Target* target = watchedTarget(row.boss);
    // Cleared once for each boss but not between its three hits. The record therefore accumulates,
    // and a second playback at the last hit would show up as an extra entry.
    audio.clear();
    expectReaction(target, false, "idle_hit", "idle");
    EXPECT_TRUE(playedSounds().empty());
    expectReaction(target, true, "idle_change", "idle2");
    const std::vector<std::string> expected =
        row.sound ? std::vector<std::string>{row.sound} : std::vector<std::string>{};
    EXPECT_EQ(playedSounds(), expected);
    expectReaction(target, true, "idle_hit2", "idle2");
    EXPECT_EQ(playedSounds(), expected) << "only the change plays it";
    target->removeFromParent();
  }
}

TEST_F(TargetHitTest, NoStateSoundWhenSoundEffectsAreOff) {
  SoundDirector::setSoundEffectsOn(false);
  // Boss 2045 has a state sound in the table of the test above, so the silence expected here has
  // to come from the switch.
  Target* target = watchedTarget(2045);
  audio.clear();
  target->hit_effect(true);
  EXPECT_EQ(currentName(target), "idle_change");
  EXPECT_TRUE(playedSounds().empty());
}

TEST_F(TargetHitTest, TheBalloonThrowsEveryKnifeOffAndAnimatesOnlyItsFirstThreeHits) {
  Target* target = watchedTarget(2039, 3);
  target->add_knife(0, 1032);
  target->add_knife(120, 1032);
  // Drops the "idle" that watchedTarget already recorded, so that the list below holds only what
  // the hits start.
  started.clear();

  target->hit_effect(false);
  EXPECT_EQ(currentName(target), "target_39_1");
  EXPECT_FALSE(currentLoops(target));
  for (const auto& knife : target->knifes) {
    EXPECT_NE(knife->getActionByTag(Target::kKnifeFlyActionTag), nullptr);
    EXPECT_FALSE(knife->body->IsEnabled());
  }
  // Kept as an upper limit for the check after the second hit: throwing this knife again would add
  // actions to it.
  const std::size_t firstKnifeActions = target->knifes[0]->getNumberOfRunningActions();
  // Nothing is queued: the last frame is held.
  frames(framesFor(target, "target_39_1") + 30);
  EXPECT_EQ(currentName(target), "target_39_1");

  // A knife that stuck after the first hit flies at the second; the others fly on as they were.
  target->add_knife(240, 1032);
  target->hit_effect(true);
  EXPECT_EQ(currentName(target), "target_39_2");
  EXPECT_NE(target->knifes[2]->getActionByTag(Target::kKnifeFlyActionTag), nullptr);
  EXPECT_FALSE(target->knifes[2]->body->IsEnabled());
  // Less than or equal, because some of the flight's actions may have ended by now, but none may
  // have been added.
  EXPECT_LE(target->knifes[0]->getNumberOfRunningActions(), firstKnifeActions);

  target->hit_effect(true);
  EXPECT_EQ(currentName(target), "target_39");
  // Gives the listener time to report the third start before the list is copied for comparison.
  frames(2);
  const std::vector<std::string> afterThree = started;
  EXPECT_EQ(afterThree, (std::vector<std::string>{"target_39_1", "target_39_2", "target_39"}));
  target->hit_effect(true);
  frames(2);
  EXPECT_EQ(started, afterThree) << "a fourth hit plays nothing";
  EXPECT_EQ(target->hits, 4);
  // Three of the four hits passed `true`, yet this boss does not enter the second phase. The
  // fourth is still counted in `hits`, although it plays nothing.
  EXPECT_FALSE(target->second_phase);
  EXPECT_TRUE(playedSounds().empty());
}

TEST_F(TargetHitTest, FlyingKnivesLeaveTheRimTurningAndFadeOut) {
  Target* target = watchedTarget(2000);
  const std::vector<float> angles{0.0f, 90.0f, 200.0f, 300.0f};
  for (float angle : angles) target->add_knife(angle, 1032);
  std::vector<float> rotations;
  for (const auto& knife : target->knifes) rotations.push_back(knife->getRotation());
  // Called directly, without a hit or a burst, so that the flight is seen on its own.
  target->knifes_fly_animation();
  // The width alone gives both the centre and the radius W / 2, which treats the target as a
  // circle.
  const float W = target->getContentSize().width;
  const engine::Vec2 centre(W / 2, W / 2);
  // Every knife leaves straight outward along its own radius: never back across the
  // target, never sideways.
  std::vector<float> distances(angles.size(), W / 2);
  for (int frame = 0; frame < 30; ++frame) {
    frames(1);
    for (std::size_t i = 0; i < angles.size(); ++i) {
      SCOPED_TRACE("knife at " + std::to_string(angles[i]) + ", frame " + std::to_string(frame));
      const engine::Vec2 offset = target->knifes[i]->getPosition() - centre;
      const float distance = offset.length();
      // The distances begin at the radius W / 2, so the first frame already has to put the knife
      // outside the rim, and each later one has to move it further.
      EXPECT_GT(distance, distances[i]);
      distances[i] = distance;
      // Rim angles run clockwise from the top: 0 gives the direction (0, 1) and 90 gives (1, 0).
      // That is why x takes the sine and y the cosine.
      const float a = angles[i] * float(M_PI) / 180;
      EXPECT_NEAR(offset.x / distance, std::sin(a), 1e-3f);
      EXPECT_NEAR(offset.y / distance, std::cos(a), 1e-3f);
    }
  }
  for (std::size_t i = 0; i < target->knifes.size(); ++i) {
    Knife* knife = target->knifes[i].get();
    SCOPED_TRACE(i);
    EXPECT_FALSE(knife->body->IsEnabled());
    // After 30 frames, 0.5 s, a knife has to be almost twice the radius W / 2 away from the
    // centre.
    EXPECT_GT(knife->getPosition().distance(centre), 0.95f * W);
    EXPECT_NE(knife->getRotation(), rotations[i]);
    // Still fully opaque, because the 0.8 s wait before the fade is not over at 0.5 s.
    EXPECT_EQ(knife->getOpacity(), 255);
  }
  frames(30);  // 1 s: the 0.8 s wait and the 0.1 s fade are over
  for (const auto& knife : target->knifes) EXPECT_EQ(knife->getOpacity(), 0);
}

}  // namespace
