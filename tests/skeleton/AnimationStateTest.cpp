// Tracks, queues, loops, time scale, listeners, events and the poses they apply.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixture.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton::testing {
namespace {

// The tests count in these frames: 15 are 0.25 s, 45 are 0.75 s and 60 are 1 s.
constexpr float kFrame = 1.0f / 60.0f;

// All four state listeners write into one log, so a test can check not only what was reported but
// also the order across kinds of report.
class AnimationStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = readHero(false);
    ASSERT_TRUE(data);
    skeleton = std::make_unique<Skeleton>(data.get());
    state = std::make_unique<AnimationState>(data.get());
    state->setStartListener([this](TrackEntry* e) { log.push_back("start " + e->getAnimationName()); });
    state->setCompleteListener([this](TrackEntry* e) { log.push_back("complete " + e->getAnimationName()); });
    state->setEndListener([this](TrackEntry* e) { log.push_back("end " + e->getAnimationName()); });
    // Only the name and the integer value are logged, as in "event hit 7"; a test that needs the
    // other values sets its own listener.
    state->setEventListener([this](TrackEntry*, const Event& ev) {
      log.push_back("event " + ev.getName() + " " + std::to_string(ev.intValue));
    });
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) step(kFrame);
  }
  void step(float dt) {
    // The order matters: update() moves the time on and may switch entries, apply() writes the
    // local pose, and the world transforms are then worked out from that pose.
    state->update(dt);
    state->apply(*skeleton);
    skeleton->updateWorldTransform();
  }
  std::size_t countOf(const std::string& line) const {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), line));
  }
  // The result is dereferenced unchecked, here and in slot(), so the name must exist in the test
  // skeleton.
  Bone& bone(const char* name) { return *skeleton->findBone(name); }
  Slot& slot(const char* name) { return *skeleton->findSlot(name); }

  // Declared before the skeleton and the state, which are given its raw pointer. Members are
  // destroyed in reverse order, so the data outlives both.
  std::unique_ptr<SkeletonData> data;
  std::unique_ptr<Skeleton> skeleton;
  std::unique_ptr<AnimationState> state;
  std::vector<std::string> log;
};

TEST_F(AnimationStateTest, DoubleSpeedCompletesAfterExactlyThirtyFrames) {
  // "walk" lasts 1 s. At double speed 29 frames reach about 0.97 s and the 30th reaches 1 s.
  state->setTimeScale(2);
  ASSERT_TRUE(state->setAnimation(0, "walk", false));
  frames(29);
  EXPECT_EQ(countOf("complete walk"), 0u);
  frames(1);
  EXPECT_EQ(countOf("complete walk"), 1u);
  frames(30);  // a one-shot completes once and holds its last pose
  EXPECT_EQ(countOf("complete walk"), 1u);
  EXPECT_NEAR(bone("body").rotation, 90, 1e-3);
  EXPECT_TRUE(state->getCurrent(0));
}

TEST_F(AnimationStateTest, EntryTimeScaleMultipliesTheStates) {
  state->setTimeScale(0.5f);
  TrackEntry* entry = state->setAnimation(0, "walk", false);
  // The two factors multiply, 0.5 x 4 = 2, so the entry completes at frame 30 just as at double
  // speed.
  entry->setTimeScale(4);
  frames(29);
  EXPECT_EQ(countOf("complete walk"), 0u);
  frames(1);
  EXPECT_EQ(countOf("complete walk"), 1u);
}

TEST_F(AnimationStateTest, EventsFireAtTheirFramesInOrder) {
  state->setAnimation(0, "walk", false);
  int frame = 0;
  std::vector<std::pair<int, std::string>> seen;
  std::size_t before = 0;
  while (frame < 70) {
    frames(1);
    ++frame;
    // `before` is the number of log lines already taken, so each new line is paired with the frame
    // that produced it.
    for (; before < log.size(); ++before) seen.emplace_back(frame, log[before]);
  }
  // The start is reported by the first frame, not by setAnimation() itself. Keys at 0.25 s, 0.5 s
  // and 1 s fall on frames 15, 30 and 60; at the end of the animation the completion comes before
  // the event keyed there.
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "start walk"},      {15, "event hit 7"},  {30, "event step 0"},
      {30, "event hit 2"},    {60, "complete walk"}, {60, "event step 0"},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(AnimationStateTest, OneLongFrameReportsEverythingItSteppedOverInTimeOrder) {
  state->setAnimation(0, "walk", true);
  // 2.6 s of a 1 s loop is two whole passes and 0.6 s of a third. That gives two completions, and
  // the third pass adds only its keys at 0.25 s and 0.5 s.
  step(2.6f);
  const std::vector<std::string> expected = {
      "start walk",  "event hit 7", "event step 0", "event hit 2", "complete walk", "event step 0",
      "event hit 7", "event step 0", "event hit 2", "complete walk", "event step 0",
      "event hit 7", "event step 0", "event hit 2"};
  EXPECT_EQ(log, expected);
  // The event values of a key reach the listener.
  std::vector<Event> events;
  // Replaces the logging listener, so the events from here on go to `events` and no longer into
  // the log.
  state->setEventListener([&](TrackEntry*, const Event& ev) { events.push_back(ev); });
  step(0.5f);  // 2.6 -> 3.1: the third pass ends at 3.0 with its "step" key
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].getName(), "step");
  EXPECT_FLOAT_EQ(events[0].floatValue, 1.5f);
}

TEST_F(AnimationStateTest, LoopingCompletesAtEveryLoop) {
  state->setAnimation(0, "idle", true);
  // One pass of "idle" takes 2 s, which is 120 frames; the 240 after it make 6 s and three
  // completions. A loop completes again and again but does not end by itself.
  frames(120);
  EXPECT_EQ(countOf("complete idle"), 1u);
  EXPECT_EQ(countOf("event step 0"), 1u);
  frames(240);
  EXPECT_EQ(countOf("complete idle"), 3u);
  EXPECT_EQ(countOf("event step 0"), 3u);
  EXPECT_EQ(countOf("end idle"), 0u);
  // 6 s into a 2 s loop: back at the start pose (a full turn from the setup rotation).
  const float turn = std::fmod(bone("arm").rotation - 90 + 720, 360.0f);
  EXPECT_LT(std::min(turn, 360 - turn), 0.5f);
}

TEST_F(AnimationStateTest, QueuedAnimationFollowsTheEndOfTheCurrentOne) {
  state->setAnimation(0, "jump", false);
  TrackEntry* idle = state->addAnimation(0, "idle", true, 0);
  ASSERT_TRUE(idle);
  // A delay of 0 asks for the end of the entry in front, and the stored delay becomes that length:
  // "jump" lasts 0.75 s, or 45 frames.
  EXPECT_FLOAT_EQ(idle->getDelay(), 0.75f);
  frames(44);
  EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "jump");
  frames(1);  // 0.75 s
  EXPECT_EQ(state->getCurrent(0), idle);
  // The switch happens within one frame and in this order: the old entry completes and ends before
  // the new one starts.
  const std::vector<std::string> expected = {"start jump", "complete jump", "end jump", "start idle"};
  EXPECT_EQ(log, expected);
  // "jump" no longer plays: the root goes back to its setup place.
  EXPECT_NEAR(bone("root").y, 0, 1e-4);
}

TEST_F(AnimationStateTest, QueuedBehindALoopStartsAtTheEndOfTheCurrentPass) {
  state->setAnimation(0, "idle", true);
  frames(150);  // 2.5 s: in the second pass
  TrackEntry* walk = state->addAnimation(0, "walk", false, 0);
  // The loop has played 2.5 s, and the next end of a 2 s pass is at 4 s. The delay counts from the
  // loop's start, so 150 + 90 = 240 frames lead to the switch.
  EXPECT_NEAR(walk->getDelay(), 4.0f, 1e-6);
  frames(89);
  EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "idle");
  frames(1);
  EXPECT_EQ(state->getCurrent(0), walk);
  EXPECT_EQ(countOf("complete idle"), 2u);
}

TEST_F(AnimationStateTest, PositiveDelayCountsFromTheStartOfThePreviousEntry) {
  state->setAnimation(0, "walk", false);
  state->addAnimation(0, "jump", false, 0.3f);
  // A positive delay is taken as given, without regard to the length of the entry in front: 0.3 s
  // is 18 frames, well before the end of "walk".
  frames(17);
  EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "walk");
  frames(1);  // 0.3 s
  EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "jump");
  EXPECT_EQ(countOf("complete walk"), 0u);  // cut short
  EXPECT_EQ(countOf("end walk"), 1u);
  // The time past the switch carries into the new entry.
  state->clearTracks();
  state->setAnimation(0, "walk", false);
  TrackEntry* jump = state->addAnimation(0, "jump", false, 0.25f);
  // A single step of 0.4 s goes 0.15 s past the switch at 0.25 s, and "jump" has to start with
  // that rest or it would lag behind.
  step(0.4f);
  EXPECT_EQ(state->getCurrent(0), jump);
  EXPECT_NEAR(jump->getTrackTime(), 0.15, 1e-5);
}

TEST_F(AnimationStateTest, AddOnAnEmptyTrackWaitsForItsDelay) {
  TrackEntry* jump = state->addAnimation(1, "jump", false, 0.5f);
  // With nothing in front of it the entry becomes the current one at once, but its time stands at
  // 0 and it moves no bone until the delay has run out.
  ASSERT_EQ(state->getCurrent(1), jump);
  frames(29);
  EXPECT_EQ(jump->getTrackTime(), 0);
  EXPECT_EQ(bone("root").y, 0);
  frames(11);  // 40 frames: 1/6 s past the delay
  EXPECT_NEAR(jump->getTrackTime(), 10.0 / 60, 1e-4);
  EXPECT_GT(bone("root").y, 0);
}

TEST_F(AnimationStateTest, SetAnimationReplacesAndDropsTheQueue) {
  state->setAnimation(0, "walk", true);
  state->addAnimation(0, "jump", false, 0);
  frames(3);
  state->setAnimation(0, "idle", false);
  // "idle" is a one-shot of 120 frames, so it completes once in these 200. It then stays on the
  // track, which is why no "end idle" is expected.
  frames(200);
  EXPECT_EQ(countOf("start jump"), 0u);
  const std::vector<std::string> expected = {"start walk", "end walk", "start idle", "complete idle"};
  std::vector<std::string> withoutEvents;
  // Drops the event lines, recognised by their first word, because only the starts, completions
  // and ends matter here.
  for (const std::string& l : log)
    if (l.rfind("event", 0) != 0) withoutEvents.push_back(l);
  EXPECT_EQ(withoutEvents, expected);
}

TEST_F(AnimationStateTest, EntryListenersHearTheirEntryBeforeTheStateListeners) {
  TrackEntry* entry = state->setAnimation(0, "jump", false);
  // Setting the listener after setAnimation() is early enough, since the start is first reported
  // by the next update.
  entry->setStartListener([this](TrackEntry* e) { log.push_back("entry start " + e->getAnimationName()); });
  entry->setCompleteListener([this](TrackEntry*) { log.push_back("entry complete"); });
  entry->setEndListener([this](TrackEntry*) { log.push_back("entry end"); });
  TrackEntry* other = state->setAnimation(1, "idle", true);
  // Track 1 is far from the end of its 2 s loop, so this line could appear only if the completion
  // of "jump" went to the wrong entry.
  other->setCompleteListener([this](TrackEntry*) { log.push_back("wrong entry"); });
  frames(45);
  state->clearTrack(0);
  frames(1);
  const std::vector<std::string> expected = {"entry start jump", "start jump", "start idle",
                                             "entry complete", "complete jump", "entry end", "end jump"};
  EXPECT_EQ(log, expected);
}

TEST_F(AnimationStateTest, ListenersMaySetAnimations) {
  // The pattern of a node that switches to its idle loop when the opening animation completes.
  state->setCompleteListener([this](TrackEntry* e) {
    log.push_back("complete " + e->getAnimationName());
    // Replaces the very entry whose completion is being reported. The old entry must still report
    // its end after this call, and the new one its start, all within frame 45.
    if (e->getAnimationName() == "jump") state->setAnimation(0, "idle", true);
  });
  state->setAnimation(0, "jump", false);
  frames(45);
  ASSERT_TRUE(state->getCurrent(0));
  EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "idle");
  const std::vector<std::string> expected = {"start jump", "complete jump", "end jump", "start idle"};
  EXPECT_EQ(log, expected);
  frames(120);
  EXPECT_EQ(countOf("complete idle"), 1u);
}

TEST_F(AnimationStateTest, ClearTracksEndsEverythingAndKeepsThePose) {
  state->setAnimation(0, "jump", false);
  state->setAnimation(1, "idle", true);
  state->addAnimation(1, "walk", false, 0);
  frames(15);
  const float y = bone("root").y;
  EXPECT_GT(y, 0);
  // Clearing ends the two current entries and drops the queued "walk", which therefore never
  // reports a start. No animation takes over, so the root stays exactly where "jump" left it
  // instead of going back to setup.
  state->clearTracks();
  frames(1);
  EXPECT_FALSE(state->getCurrent(0));
  EXPECT_FALSE(state->getCurrent(1));
  EXPECT_EQ(countOf("end jump"), 1u);
  EXPECT_EQ(countOf("end idle"), 1u);
  EXPECT_EQ(countOf("start walk"), 0u);
  EXPECT_EQ(bone("root").y, y);
}

TEST_F(AnimationStateTest, ClearTrackLeavesTheOtherTracks) {
  state->setAnimation(0, "jump", true);
  state->setAnimation(1, "idle", true);
  // Cleared before any update has run, and the end is still reported once.
  state->clearTrack(0);
  state->clearTrack(7);  // nothing there
  frames(1);
  EXPECT_FALSE(state->getCurrent(0));
  EXPECT_TRUE(state->getCurrent(1));
  EXPECT_EQ(countOf("end jump"), 1u);
}

TEST_F(AnimationStateTest, UpdateZeroAppliesTheCurrentPose) {
  state->setAnimation(0, "walk", false);
  // A step of no time is enough to report the start and to apply the first keys.
  step(0);
  EXPECT_EQ(countOf("start walk"), 1u);
  EXPECT_NEAR(bone("body").rotation, 0, 1e-4);
  EXPECT_EQ(slot("arm_slot").attachmentName, "hand");
  step(0.5f);
  // The step before stopped exactly on the key at 0.5 s. Another step of no time must not report
  // that key again.
  step(0);
  EXPECT_EQ(countOf("event step 0"), 1u);  // update(0) reports nothing twice
  EXPECT_EQ(countOf("start walk"), 1u);
}

TEST_F(AnimationStateTest, PoseFollowsTheKeys) {
  state->setAnimation(0, "walk", false);
  step(0.25f);
  // Bezier (0.5, 0) (0.5, 90) from (0, 0) to (1, 90): slower than linear in the first half.
  EXPECT_LT(bone("body").rotation, 22.5f);
  EXPECT_GT(bone("body").rotation, 0.0f);
  EXPECT_EQ(bone("body").x, 0);  // stepped: holds the first key
  EXPECT_FLOAT_EQ(bone("body").scaleX, 1.25f);
  // Alpha runs from 1 to 128/255 over the second, so a quarter of the way is about 0.875.
  EXPECT_NEAR(slot("body_slot").color.a, 1 - 0.25f * (1 - 128 / 255.0f), 1e-5);
  EXPECT_EQ(skeleton->getDrawOrder()[0]->data->name, "body_slot");
  EXPECT_TRUE(slot("arm_slot").attachment);

  step(0.25f);
  EXPECT_NEAR(bone("body").rotation, 45, 1e-3);  // the curve is symmetric
  EXPECT_EQ(bone("body").x, 10);
  EXPECT_EQ(bone("body").y, 10 - 4);  // setup plus key
  EXPECT_FALSE(slot("arm_slot").attachment);
  EXPECT_EQ(skeleton->getDrawOrder()[0]->data->name, "arm_slot");
  // The arm hangs from the turned body: its world position follows.
  const float r = 45 * 3.14159265f / 180;
  // The arm sits 20 along the body, and the body is scaled by 1.5 at this time, so it is 30 away
  // at 45 degrees: about (31.2, 27.2) from the body at (10, 6). Its own 90 degrees added to the 45
  // make 135.
  EXPECT_NEAR(bone("arm").worldX, 10 + 20 * 1.5f * std::cos(r), 1e-3);
  EXPECT_NEAR(bone("arm").worldY, 6 + 20 * 1.5f * std::sin(r), 1e-3);
  EXPECT_NEAR(bone("arm").getWorldRotation(), 135, 1e-2);

  // Another animation takes over: what "walk" keyed goes back to setup.
  state->setAnimation(0, "pose", false);
  step(0);
  EXPECT_EQ(bone("body").rotation, 0);
  EXPECT_EQ(bone("body").x, 0);
  EXPECT_EQ(bone("body").scaleX, 1);
  EXPECT_EQ(skeleton->getDrawOrder()[0]->data->name, "body_slot");
  EXPECT_EQ(slot("arm_slot").attachmentName, "hand");
  EXPECT_EQ(slot("fx").attachmentName, "spark");  // keyed, though no skin has it (a mesh)
  EXPECT_FALSE(slot("fx").attachment);
}

TEST_F(AnimationStateTest, TranslateBezierAndAlpha) {
  state->setAnimation(0, "jump", false);
  step(0.25f);
  EXPECT_NEAR(bone("root").y, 25, 1e-3);  // linear segment
  EXPECT_NEAR(slot("arm_slot").color.a, 0.5f, 1e-5);
  // The steps add up, 0.25 + 0.375 = 0.625 s, which is still inside the 0.75 s of "jump".
  step(0.375f);  // 0.625: halfway along a flat bezier from 50 to 50
  EXPECT_NEAR(bone("root").y, 50, 1e-3);
  EXPECT_EQ(slot("arm_slot").color.a, 0);  // alpha "value" left out means 0
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksAreRefused) {
  LogCapture capture;
  EXPECT_FALSE(state->setAnimation(0, "fly", false));
  EXPECT_FALSE(state->addAnimation(0, "fly", false, 0));
  EXPECT_FALSE(state->setAnimation(-1, "walk", false));
  // One line for each refused call: two unknown names and one negative track. The count is taken
  // before the getCurrent() calls below, so it says nothing about them.
  EXPECT_EQ(capture.lines().size(), 3u);
  EXPECT_FALSE(state->getCurrent(-1));
  EXPECT_FALSE(state->getCurrent(50));
}

TEST(Bezier, MatchesItsEnds) {
  // The arguments are the time, then four time and value pairs: start, two control points, end.
  // Time 0 gives the start value 5 and time 1 the end value 9.
  EXPECT_FLOAT_EQ(evaluateBezier(0, 0, 5, 0.3f, 1, 0.6f, 2, 1, 9), 5);
  EXPECT_NEAR(evaluateBezier(1, 0, 5, 0.3f, 1, 0.6f, 2, 1, 9), 9, 1e-5);
  // Control points on the straight line give the straight line.
  for (float t : {0.1f, 0.37f, 0.8f})
    EXPECT_NEAR(evaluateBezier(t, 0, 0, 1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3, 1, 1), t, 1e-5);
}

// A looping animation far shorter than a frame (a damaged or odd file may say 1e-30 s) loops
// more times in a frame than any integer counts: the loops reported stay bounded, and the
// count is never forced into an integer it does not fit.
TEST_F(AnimationStateTest, LoopsFarShorterThanAFrameStayBounded) {
  Animation blink;
  blink.name = "blink";
  EventKey key;
  key.time = 1e-30f;
  blink.events.push_back(key);
  // The only key sits at 1e-30 s and sets the length. A frame of 1/60 s then holds about 1.7e28
  // loops, far beyond even a 64-bit integer.
  blink.computeDuration();
  data->animations.push_back(blink);
  AnimationState tiny(data.get());
  int completes = 0;
  tiny.setCompleteListener([&](TrackEntry*) { ++completes; });
  ASSERT_TRUE(tiny.setAnimation(0, "blink", true));
  for (int i = 0; i < 3; ++i) tiny.update(kFrame);
  EXPECT_GT(completes, 0);
  // At most 10000 completions for each of the three updates, while the check before it makes sure
  // that the loops are not simply dropped.
  EXPECT_LE(completes, 3 * 10000);
}

}  // namespace
}  // namespace engine::skeleton::testing
