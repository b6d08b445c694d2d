// The session: its run-time properties, the stored balance and results, and the helpers the
// screens share (side-by-side placement, bearings and rotations, the button flash, the
// floating text).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "SessionFixture.h"
#include "app/Game.h"
#include "engine/actions/ActionsColor.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Node.h"
#include "progression/SPUserDefault.h"

namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

// --- run-time properties -------------------------------------------------------------------

TEST_F(SessionTest, PropertiesStartAtTheirLaunchValues) {
  Game game;
  EXPECT_FALSE(game.getDidSeeMainMenu());
  EXPECT_TRUE(game.getLogo_animate_from_start());
  EXPECT_GE(game.getApple_cooldown(), 1);
  EXPECT_LE(game.getApple_cooldown(), 3);
  EXPECT_EQ(game.getRandom_target_rolled(), -1);
  EXPECT_EQ(game.getLast_pattern(), 0);

  game.setDidSeeMainMenu(true);
  game.setLogo_animate_from_start(false);
  game.setApple_cooldown(7);
  game.setRandom_target_rolled(2005);
  game.setLast_pattern(3);
  EXPECT_TRUE(game.getDidSeeMainMenu());
  EXPECT_FALSE(game.getLogo_animate_from_start());
  EXPECT_EQ(game.getApple_cooldown(), 7);
  EXPECT_EQ(game.getRandom_target_rolled(), 2005);
  EXPECT_EQ(game.getLast_pattern(), 3);
}

TEST_F(SessionTest, AppleCooldownDrawsEachOfOneToThree) {
  engine::seedRandom(1234);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Game().getApple_cooldown());
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(SessionTest, TheSingletonIsOneObject) {
  EXPECT_EQ(Game::getInstance().get(), Game::getInstance().get());
  EXPECT_NE(Game::getInstance(), nullptr);
}

// --- stored progress -----------------------------------------------------------------------

TEST_F(SessionTest, AddCoinsClampsAtZero) {
  const struct {
    int balance;
    int delta;
    int expected;
  } cases[] = {{30, -50, 0},   {0, 5, 5},      {10, -10, 0},          {100, -1, 99},
               {0, -1, 0},     {250, 0, 250},  {INT_MAX - 1, 5, INT_MAX}, {5, INT_MIN, 0}};
  for (const auto& c : cases) {
    SPUserDefault::getInstance()->setIntegerForKey("coins", c.balance);
    Game::addCoins(c.delta);
    EXPECT_EQ(Game::getCoins(), c.expected) << c.balance << " + " << c.delta;
  }
}

TEST_F(SessionTest, StoredValuesReadTheirDefaultsThenWhatWasWritten) {
  EXPECT_EQ(Game::getCoins(), 0);
  EXPECT_EQ(Game::getScore(0), 0);
  EXPECT_EQ(Game::getStage(0), 0);
  EXPECT_EQ(Game::getSession(), 0);
  EXPECT_FALSE(Game::is_gplay_connected());

  auto& store = SPUserDefault::getInstance();
  store->setIntegerForKey("score_0", 141);
  store->setIntegerForKey("stage_0", 23);
  store->setIntegerForKey("score_1", 999);  // another mode's entry is not the best score
  store->setIntegerForKey("Ses", 4);
  store->setBoolForKey("gplayconnected", true);
  Game::addCoins(12);
  EXPECT_EQ(Game::getScore(0), 141);
  EXPECT_EQ(Game::getScore(1), 999);
  EXPECT_EQ(Game::getStage(0), 23);
  EXPECT_EQ(Game::getSession(), 4);
  EXPECT_TRUE(Game::is_gplay_connected());
  EXPECT_EQ(Game::getCoins(), 12);
}

// --- helpers -------------------------------------------------------------------------------

TEST(GameStrings, SameStringsComparesCharacters) {
  EXPECT_TRUE(Game::is_same_strings("knife", "knife"));
  EXPECT_FALSE(Game::is_same_strings("knife", "knife "));
  EXPECT_FALSE(Game::is_same_strings("", "a"));
  EXPECT_TRUE(Game::is_same_strings("", ""));
  const std::string a = "apple";
  const std::string b = "apple";
  EXPECT_TRUE(Game::is_same_strings(a.c_str(), b.c_str()));
}

TEST(GameBearing, BearingLiesInZeroToThreeSixty) {
  const struct {
    Vec2 from, to;
    float degrees;
  } cases[] = {
      {{0, 0}, {1, 0}, 360},  {{0, 0}, {0, 1}, 90},   {{0, 0}, {0, -1}, 270},
      {{0, 0}, {-1, 0}, 180}, {{0, 0}, {1, 1}, 45},   {{5, 5}, {4, 4}, 225},
      {{2, 3}, {2, 3}, 360},  {{10, 0}, {20, -10}, 315},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Game::pointPairToBearingDegrees(c.from, c.to), c.degrees, 1e-4)
        << "(" << c.from.x << "," << c.from.y << ") -> (" << c.to.x << "," << c.to.y << ")";
  }
}

float wrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

TEST_F(SessionTest, WorldRotationAddsTheParentsTurns) {
  const struct {
    float grandparent, parent, node, world;
  } cases[] = {{0, 0, 0, 0},     {0, 0, 30, 30},      {0, 15, 30, 45},
               {90, 90, 0, 180}, {0, 0, 200, -160},   {-45, 10, -20, -55}};
  for (const auto& c : cases) {
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    Node* node = Node::create();
    scene->addChild(grandparent);
    grandparent->addChild(parent);
    parent->addChild(node);
    grandparent->setPosition(100, 200);
    parent->setPosition(-30, 40);
    node->setPosition(12, 7);
    grandparent->setRotation(c.grandparent);
    parent->setRotation(c.parent);
    node->setRotation(c.node);
    EXPECT_NEAR(wrapDegrees(Game::getRotationWorld(node) - c.world), 0, 1e-3)
        << c.grandparent << " " << c.parent << " " << c.node;
    grandparent->removeFromParent();
  }
}

TEST_F(SessionTest, NodeRotationGivesTheAskedWorldAngle) {
  const struct {
    float parent, node, worldAngle;
  } cases[] = {{0, 10, 90}, {37, 0, -15}, {180, 45, 45}, {-120, 300, 200}, {73.5f, -12, 0}};
  for (const auto& c : cases) {
    Node* parent = Node::create();
    Node* node = Node::create();
    scene->addChild(parent);
    parent->addChild(node);
    parent->setPosition(270, 480);
    node->setPosition(40, -25);
    parent->setRotation(c.parent);
    node->setRotation(c.node);
    node->setRotation(Game::getRotationNode(node, c.worldAngle));
    EXPECT_NEAR(wrapDegrees(Game::getRotationWorld(node) - c.worldAngle), 0, 1e-2)
        << c.parent << " " << c.node << " " << c.worldAngle;
    parent->removeFromParent();
  }
}

TEST_F(SessionTest, NodeRotationIsZeroWhenAlreadyAligned) {
  // The local direction is exactly +x, so the helper answers 0 rather than the rotation.
  Node* node = Node::create();
  scene->addChild(node);
  EXPECT_EQ(Game::getRotationNode(node, 0), 0.0f);
}

TEST_F(SessionTest, SideBySideCentresThePairWithTheGap) {
  Node* parent = Node::create();
  parent->setContentSize(engine::Size(400, 100));
  scene->addChild(parent);
  Node* icon = Node::create();
  Node* amount = Node::create();
  icon->setAnchorPoint(Vec2(0.5f, 0.5f));
  amount->setAnchorPoint(Vec2(0.5f, 0.5f));
  icon->setContentSize(engine::Size(40, 40));
  amount->setContentSize(engine::Size(60, 30));
  amount->setScale(2);  // bounding box 120 wide
  icon->setPosition(7, 33);
  amount->setPosition(300, 44);
  parent->addChild(icon);
  parent->addChild(amount);

  Game::align_x_side_by_side(icon, amount, 10);
  // Pair width 40 + 10 + 120 = 170, centred on 200: it spans 115..285.
  EXPECT_FLOAT_EQ(icon->getPositionX(), 135);
  EXPECT_FLOAT_EQ(amount->getPositionX(), 225);
  EXPECT_FLOAT_EQ(icon->getPositionY(), 33);
  EXPECT_FLOAT_EQ(amount->getPositionY(), 44);
  EXPECT_FLOAT_EQ(amount->getBoundingBox().getMinX() - icon->getBoundingBox().getMaxX(), 10);
}

TEST_F(SessionTest, RecursiveActionRunsOnTheWholeSubtree) {
  Node* root = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  scene->addChild(root);
  root->addChild(child);
  child->addChild(grandchild);
  engine::FadeTo* fade = engine::FadeTo::create(0.5f, 0);
  Game::runRecursiveAction(root, fade);
  EXPECT_EQ(fade->getTarget(), nullptr);  // copies run, not the action given
  frames(31);
  for (Node* node : {root, child, grandchild}) EXPECT_EQ(node->getOpacity(), 0);
}

// --- the button flash ----------------------------------------------------------------------

const Color3B kHintColor(25, 134, 163);

TEST_F(SessionTest, FlashStartsOnceAndBlinksWhite) {
  Node* button = Node::create();
  scene->addChild(button);
  button->setColor(kHintColor);
  Game::ui_button_flash_set(button, kHintColor, true, 0);
  Game::ui_button_flash_set(button, kHintColor, true, 0);
  EXPECT_EQ(button->getNumberOfRunningActionsByTag(Game::kButtonFlashActionTag), 1u);
  EXPECT_EQ(button->getNumberOfRunningActions(), 1u);

  frames(10);  // 0.17 s: tinted to white, waiting
  EXPECT_EQ(button->getColor(), Color3B::WHITE);
  frames(44);  // 0.9 s: both blinks done, in the pause
  EXPECT_EQ(button->getColor(), kHintColor);
  frames(36);  // 1.5 s: the second round's first blink
  EXPECT_EQ(button->getColor(), Color3B::WHITE);
  EXPECT_EQ(button->getNumberOfRunningActionsByTag(Game::kButtonFlashActionTag), 1u);
}

TEST_F(SessionTest, FlashOffRestoresTheColourOnlyWhenFlashing) {
  Node* button = Node::create();
  scene->addChild(button);
  const Color3B own(10, 20, 30);
  button->setColor(own);
  Game::ui_button_flash_set(button, kHintColor, false, 0);
  EXPECT_EQ(button->getColor(), own);

  Game::ui_button_flash_set(button, kHintColor, true, 0);
  frames(10);
  ASSERT_EQ(button->getColor(), Color3B::WHITE);
  Game::ui_button_flash_set(button, kHintColor, false, 0);
  EXPECT_EQ(button->getColor(), kHintColor);
  EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
  frames(30);
  EXPECT_EQ(button->getColor(), kHintColor);
}

TEST_F(SessionTest, DelayedFlashStartsAfterItsWait) {
  Node* button = Node::create();
  scene->addChild(button);
  Game::ui_button_flash_set(button, kHintColor, true, 0.5f);
  EXPECT_EQ(button->getNumberOfRunningActionsByTag(Game::kButtonFlashActionTag), 0u);
  EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
  frames(25);
  EXPECT_EQ(button->getNumberOfRunningActionsByTag(Game::kButtonFlashActionTag), 0u);
  frames(10);
  EXPECT_EQ(button->getNumberOfRunningActionsByTag(Game::kButtonFlashActionTag), 1u);
  // A delayed request while the flash runs adds nothing.
  Game::ui_button_flash_set(button, kHintColor, true, 0.2f);
  EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
}


// --- the floating text ---------------------------------------------------------------------

TEST_F(SessionTest, FloatingTextNeedsARunningScene) {
  engine::Director::getInstance()->reset();
  ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
  const std::size_t pooled = engine::AutoreleasePool::current().size();
  Game::show_text_label_info(Vec2(100, 100), "NOT ENOUGH\nAPPLES", 0.7f);
  EXPECT_EQ(engine::AutoreleasePool::current().size(), pooled) << "no label may be made";
}

TEST_F(SessionTest, FloatingTextNeedsTheMainSceneLayer) {
  Node* other = Node::create();
  other->setTag(11246);
  scene->addChild(other);
  const std::size_t pooled = engine::AutoreleasePool::current().size();
  Game::show_text_label_info(Vec2(100, 100), "NOT ENOUGH\nAPPLES", 0.7f);
  EXPECT_EQ(engine::AutoreleasePool::current().size(), pooled);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_EQ(other->getChildrenCount(), 0u);
}

engine::Label* onlyLabel(Node* layer) {
  for (Node* child : layer->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
  return nullptr;
}

TEST_F(SessionTest, FloatingTextRisesFadesAndLeaves) {
  const struct {
    engine::Size layer;
    float scale;
    float fontSize;
  } cases[] = {
      {{540, 960}, 1.0f, 540 * 1.77f * 0.025f},  // tall screen: container 540 x 955.8
      {{768, 1024}, 0.7f, 1024 * 0.025f * 0.7f}, // wide screen: container height is the screen's
  };
  for (const auto& c : cases) {
    Node* layer = Node::create();
    layer->setContentSize(c.layer);
    scene->addChild(layer, 0, Game::kMainSceneLayerTag);

    Game::show_text_label_info(Vec2(200, 300), "+5", c.scale);
    engine::Label* label = onlyLabel(layer);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+5");
    EXPECT_EQ(label->getFontFile(), "fonts/Dyno Bold.ttf");
    EXPECT_NEAR(label->getFontSize(), c.fontSize, 1e-3);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(label->getLocalZOrder(), 1000);
    EXPECT_EQ(label->getPosition(), Vec2(200, 300));

    engine::RefPtr<engine::Label> keep(label);
    frames(12);  // 0.2 s: rising, not yet fading
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_GT(label->getPositionY(), 300);
    frames(24);  // 0.6 s: faded out
    EXPECT_EQ(label->getOpacity(), 0);
    frames(24);  // 1.0 s: risen by a tenth of the layer's height
    EXPECT_NEAR(label->getPositionY(), 300 + 0.1f * c.layer.height, 1e-2);
    frames(2);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(onlyLabel(layer), nullptr);
    layer->removeFromParent();
  }
}

}  // namespace
