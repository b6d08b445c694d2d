// The node: ownership, drawing through the renderer, skins, colour, bounds, scheduling, files.
#include <gtest/gtest.h>

#include "SkeletonFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBinary.h"

namespace engine::skeleton::testing {
namespace {

// Runs a scene in a 540 x 960 view and loads the hero data with its atlas. Tests either put a node
// in the scene and step frames, or draw it alone into the fixture's renderer and look at the
// vertices. Nodes do not own the data they are created from, so the data member has to outlive
// them.
class SkeletonNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& director = Director::getInstance();
    director->reset();
    director->setOpenGLView(View::create("test", Size(540, 960)));
    scene = Scene::create();
    director->runWithScene(scene);
    frames(1);
    data = readHero(true);
    ASSERT_TRUE(data);
  }
  // The director lets go of the scene and the pool of the remaining nodes while data still exists,
  // because members are destroyed after TearDown. The shared texture cache is emptied last.
  void TearDown() override {
    Director::getInstance()->reset();
    AutoreleasePool::current().drain();
    TextureCache::getInstance()->removeAllTextures();
  }
  void frames(int count) { Director::getInstance()->stepFixedFrames(count); }

  /// Draws `node` alone, as its parent would with an identity transform.
  const Renderer& drawn(Node* node) {
    // The one renderer is reused, so a result, and a reference to its vertices, describes the
    // latest drawing and changes with the next call.
    renderer.clear();
    node->visit(&renderer, AffineTransform::identity(), 0);
    return renderer;
  }
  // The name must be in the atlas, because the result of the lookup is dereferenced unchecked.
  const AtlasRegion& region(const char* name) { return *data->getAtlas()->findRegion(name); }

  Scene* scene = nullptr;
  std::unique_ptr<SkeletonData> data;
  Renderer renderer;
};

TEST_F(SkeletonNodeTest, NodesShareDataTheyDoNotOwn) {
  {
    RefPtr<SkeletonAnimation> a = SkeletonAnimation::createWithData(data.get());
    RefPtr<SkeletonAnimation> b = SkeletonAnimation::createWithData(data.get());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getSkeletonData(), data.get());
    a->setAnimation(0, "walk", false);
    a->update(0.5f);
    EXPECT_EQ(b->findBone("body")->rotation, 0);  // each has its own pose
    // Drops the pool's references inside the block, so a and b are the last owners and the nodes
    // are destroyed at the closing brace.
    AutoreleasePool::current().drain();
  }
  // The nodes are gone; the data is still whole.
  EXPECT_EQ(data->bones.size(), 3u);
  EXPECT_TRUE(data->getAtlas());
  LogCapture log;
  EXPECT_FALSE(SkeletonAnimation::createWithData(nullptr));
}

TEST_F(SkeletonNodeTest, DrawsVisibleSlotsInDrawOrderWithTheirBlend) {
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
  const Renderer& r = drawn(node);
  ASSERT_EQ(r.getQuadCount(), 2u);  // body and arm; "fx" shows nothing
  ASSERT_EQ(r.getCommands().size(), 2u);
  EXPECT_EQ(r.getCommands()[0].blend, BlendMode::Alpha);
  EXPECT_EQ(r.getCommands()[1].blend, BlendMode::Additive);
  EXPECT_EQ(r.getCommands()[0].texture, data->getAtlas()->getPages()[0].texture.get());
  // Four vertices make a quad, beginning at the bottom-left corner with the opposite corner two
  // further on. The body is v[0] to v[3], the arm v[4] to v[7].
  const std::vector<Vertex>& v = r.getVertices();
  // Body: 20 x 20 centred on (0, 10), showing "red".
  EXPECT_TRUE(v[0].position.equalsWithin({-10, 0}, 1e-4));
  EXPECT_TRUE(v[2].position.equalsWithin({10, 20}, 1e-4));
  EXPECT_FLOAT_EQ(v[0].u, region("red").u);
  // Texture v grows downwards, so the bottom of the quad takes v2 and the top takes v.
  EXPECT_FLOAT_EQ(v[0].v, region("red").v2);
  EXPECT_FLOAT_EQ(v[2].u, region("red").u2);
  EXPECT_FLOAT_EQ(v[2].v, region("red").v);
  // Arm: bone at (20, 10) turned 90 degrees; the 10 x 10 hand 5 along it: centre (20, 15).
  EXPECT_TRUE(v[4].position.equalsWithin({25, 10}, 1e-4));  // its bottom-left, turned
  // The hand's top-right corner is (5, 5) from its centre. Turned by 90 degrees that is (-5, 5),
  // and added to (20, 15) it gives (15, 20).
  EXPECT_TRUE(v[6].position.equalsWithin({15, 20}, 1e-4));
  EXPECT_FLOAT_EQ(v[4].u, region("green").u);
  // Slot colour (alpha 128) times attachment colour (255, 128, 0).
  EXPECT_EQ(v[4].color, Color4B(255, 128, 0, 128));

  // At 0.5 s into "walk" the arm is hidden and drawn order changes.
  node->setAnimation(0, "walk", false);
  node->update(0.5f);
  EXPECT_EQ(drawn(node).getQuadCount(), 1u);
}

TEST_F(SkeletonNodeTest, SkinSwitchingChangesTheDrawnRegions) {
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
  ASSERT_TRUE(node->setSkin("blue"));
  {
    // Scoped because the vertices belong to the shared renderer and the next drawing replaces
    // them.
    const std::vector<Vertex>& v = drawn(node).getVertices();
    ASSERT_EQ(v.size(), 8u);
    // The blue box is turned 90 degrees: the bottom-left corner sits at the bottom-right.
    EXPECT_FLOAT_EQ(v[0].u, region("blue").u);
    EXPECT_FLOAT_EQ(v[0].v, region("blue").v2);
    EXPECT_TRUE(v[0].position.equalsWithin({10, 0}, 1e-4));
    EXPECT_FLOAT_EQ(v[4].u, region("green").u);  // the arm comes from the default skin
  }
  ASSERT_TRUE(node->setSkin("gold"));
  {
    const std::vector<Vertex>& v = drawn(node).getVertices();
    ASSERT_EQ(v.size(), 8u);
    // The region is stored turned, so the attachment's bottom-left corner takes the right edge of
    // the block on the page.
    EXPECT_FLOAT_EQ(v[0].u, region("bar").u2);  // rotated region
    EXPECT_TRUE(v[2].position.equalsWithin({8, 14}, 1e-4));
  }
  LogCapture log;
  // An unknown skin is refused with a log line and the current one stays, which the drawing below
  // confirms.
  EXPECT_FALSE(node->setSkin("purple"));
  EXPECT_EQ(log.count("no skin 'purple'"), 1u);
  EXPECT_FLOAT_EQ(drawn(node).getVertices()[0].u, region("bar").u2);  // unchanged
  ASSERT_TRUE(node->setSkin(""));
  EXPECT_FLOAT_EQ(drawn(node).getVertices()[0].u, region("red").u);
}

TEST_F(SkeletonNodeTest, NodeColourAndOpacityMultiplySlotColours) {
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
  node->setColor(Color3B(255, 128, 0));
  node->setOpacity(128);
  const std::vector<Vertex>& v = drawn(node).getVertices();
  ASSERT_EQ(v.size(), 8u);
  // The body's own colour is white, so the node's colour and opacity come through unchanged.
  EXPECT_EQ(v[0].color, Color4B(255, 128, 0, 128));
  // The arm's own colour is (255, 128, 0, 128). Green and alpha are both 128 x 128 / 255, which is
  // about 64.
  EXPECT_EQ(v[4].color, Color4B(255, 64, 0, 64));
  node->setOpacity(0);
  // A fully transparent node adds no quads at all, instead of invisible ones.
  EXPECT_EQ(drawn(node).getQuadCount(), 0u);
}

TEST_F(SkeletonNodeTest, BoundingBoxOfTheSetupPoseInTheParentsSpace) {
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
  // No animation is left on a track, so the update works out the setup pose alone.
  node->clearTracks();
  node->update(0);
  // Body (-10, 0)-(10, 20) and hand (15, 10)-(25, 20).
  const Rect local = node->getSkeleton().getBounds();
  EXPECT_TRUE(local.origin.equalsWithin({-10, 0}, 1e-4));
  // From the body's left edge at -10 to the hand's right edge at 25 is 35.
  EXPECT_NEAR(local.size.width, 35, 1e-4);
  EXPECT_NEAR(local.size.height, 20, 1e-4);
  node->setPosition(100, 50);
  node->setScale(2);
  const Rect box = node->getBoundingBox();
  // Scale comes before position: x is 100 + 2 x -10 = 80 and y is 50 + 2 x 0 = 50. The size
  // doubles to 70 x 40.
  EXPECT_TRUE(box.origin.equalsWithin({80, 50}, 1e-3));
  EXPECT_NEAR(box.size.width, 70, 1e-3);
  EXPECT_NEAR(box.size.height, 40, 1e-3);
  // The pose moves the box.
  node->setAnimation(0, "jump", false);
  node->update(0.5f);
  // The jump has lifted the skeleton by 50 at this time, so the lowest point is 50 + 2 x 50 = 150.
  EXPECT_NEAR(node->getBoundingBox().getMinY(), 150, 1e-3);
}

TEST_F(SkeletonNodeTest, RunsItsAnimationsWhileInTheScene) {
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
  RefPtr<SkeletonAnimation> hold(node);  // outlives the frames before it joins the scene
  int completes = 0;
  node->setCompleteListener([&](TrackEntry* e) {
    EXPECT_EQ(e->getAnimationName(), "jump");
    ++completes;
  });
  node->setAnimation(0, "jump", false);
  // The track is set but its time must stay at 0, since the scene is what drives the node's
  // updates.
  frames(10);
  EXPECT_EQ(node->getCurrent()->getTrackTime(), 0);  // not in a scene: not updated
  scene->addChild(node);
  frames(45);
  EXPECT_EQ(completes, 1);
  // The finished jump is not looped, and the node keeps its last pose, with the root still raised.
  EXPECT_NEAR(node->findBone("root")->y, 50, 1e-4);
  // Removing itself from a listener (and so being destroyed) is safe.
  node->setAnimation(0, "jump", false);
  // Captures the pointer by value. The removal drops the scene's reference while the node is still
  // in the middle of reporting to this listener.
  node->setCompleteListener([node](TrackEntry*) { node->removeFromParent(); });
  hold.reset();  // the scene is its only owner now
  frames(50);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Records start, end and event calls in one list, so the test checks their order relative to one
// another as well as their content.
TEST_F(SkeletonNodeTest, EventListenerGetsTheEntryAndTheEvent) {
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
  std::vector<std::string> seen;
  node->setEventListener([&](TrackEntry* e, const Event& ev) {
    // Written as animation, event name and string value. "walk:step:" is therefore an event
    // without a string.
    seen.push_back(e->getAnimationName() + ":" + ev.getName() + ":" + ev.stringValue);
  });
  node->setStartListener([&](TrackEntry* e) { seen.push_back("start:" + e->getAnimationName()); });
  node->setEndListener([&](TrackEntry* e) { seen.push_back("end:" + e->getAnimationName()); });
  scene->addChild(node);
  node->setTimeScale(2);
  node->setAnimation(0, "walk", false);
  // Queued behind "walk" on the same track. It may start just after walk has reported its end, as
  // the last two expected entries show.
  node->addAnimation(0, "idle", true);
  frames(30);
  const std::vector<std::string> expected = {"start:walk", "walk:hit:x", "walk:step:",
                                             "walk:hit:y", "walk:step:", "end:walk", "start:idle"};
  EXPECT_EQ(seen, expected);
}

TEST_F(SkeletonNodeTest, CreateWithFilesReadsEitherFormat) {
  TempDir dir;
  ASSERT_TRUE(heroPageImage().savePng(dir.path() + "/hero.png"));
  dir.write("hero.atlas", heroAtlasText());
  dir.write("hero.json", heroJson());
  // Made from the same JSON, so the two files describe one skeleton and the loaded results can be
  // compared. Writing needs no atlas.
  const std::vector<uint8_t> bytes = SkeletonBinary::write(*readHero(false));
  dir.write("hero.skel", std::string(bytes.begin(), bytes.end()));

  SkeletonAnimation* fromJson =
      SkeletonAnimation::createWithFiles(dir.path() + "/hero.json", dir.path() + "/hero.atlas", 2);
  SkeletonAnimation* fromBinary =
      SkeletonAnimation::createWithFiles(dir.path() + "/hero.skel", dir.path() + "/hero.atlas", 2);
  ASSERT_TRUE(fromJson && fromBinary);
  // Compares the contents, as the two nodes hold separate data objects.
  EXPECT_TRUE(*fromJson->getSkeletonData() == *fromBinary->getSkeletonData());
  // The scale of 2 passed at creation is applied to the bone positions: 20 in the file becomes 40.
  EXPECT_EQ(fromJson->getSkeletonData()->bones[2].x, 40);
  EXPECT_EQ(drawn(fromBinary).getQuadCount(), 2u);
  EXPECT_EQ(renderer.getCommands()[0].texture->getPixelsWide(), 64);

  LogCapture log;
  EXPECT_FALSE(SkeletonAnimation::createWithFiles(dir.path() + "/none.skel", dir.path() + "/hero.atlas"));
  EXPECT_FALSE(SkeletonAnimation::createWithFiles(dir.path() + "/hero.json", dir.path() + "/none.atlas"));
  // Just the first 40 bytes, so the reader runs out of data partway and must give null.
  dir.write("bad.skel", std::string(bytes.begin(), bytes.begin() + 40));
  EXPECT_FALSE(SkeletonAnimation::createWithFiles(dir.path() + "/bad.skel", dir.path() + "/hero.atlas"));
  // The JSON read as binary (wrong extension) fails too.
  dir.write("json.skel", heroJson());
  EXPECT_FALSE(SkeletonAnimation::createWithFiles(dir.path() + "/json.skel", dir.path() + "/hero.atlas"));
}

TEST_F(SkeletonNodeTest, SetupPoseUndoesManualChanges) {
  SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
  Bone* body = node->findBone("body");
  ASSERT_TRUE(body);
  EXPECT_FALSE(node->findBone("tail"));
  body->rotation = 30;
  // Changing a bone's local rotation does not reach its children until the world transforms are
  // worked out again. The arm then stands at its own 90 degrees plus the body's 30.
  node->updateWorldTransform();
  EXPECT_NEAR(node->findBone("arm")->getWorldRotation(), 120, 1e-3);
  // Restores the local values and the world transforms too, since the arm's world rotation is read
  // next without another update.
  node->setToSetupPose();
  EXPECT_NEAR(node->findBone("arm")->getWorldRotation(), 90, 1e-3);
}

}  // namespace
}  // namespace engine::skeleton::testing
