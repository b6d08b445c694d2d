/*
 * Keeps a few values in memory for the run and goes to SPUserDefault at each call for the stored
 * ones, where a missing key reads as 0 or false. The other methods are helpers for nodes and do
 * not touch the object's fields: they lay out a pair, run an action over a subtree, convert
 * angles, flash a button and float a text. Rotations count clockwise in degrees while atan2 counts
 * counterclockwise in radians, hence the changes of sign and unit.
 */
#include "app/Game.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/actions/ActionsColor.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "progression/SPUserDefault.h"

namespace {

constexpr const char* kTag = "Game";
constexpr double kDegreesPerRadian = 57.29577951308232;

const char* kCoinsKey = "coins";
const char* kSessionKey = "Ses";
const char* kLeaderboardKey = "gplayconnected";

// Index 3 turns "score_%i" into "score_3". The longest int takes 11 characters, so such a key
// needs at most 18 bytes with its terminator.
std::string indexedKey(const char* format, int index) {
  char key[32];
  std::snprintf(key, sizeof key, format, index);
  return key;
}

}  // namespace

const std::shared_ptr<Game>& Game::getInstance() {
  static const std::shared_ptr<Game> instance = std::make_shared<Game>();
  return instance;
}

// The first getInstance() call makes this draw, so moving that call changes the order of the
// random draws.
Game::Game() : _appleCooldown(engine::randomInt(1, 3)) {}
Game::~Game() = default;

bool Game::getDidSeeMainMenu() const { return _didSeeMainMenu; }
void Game::setDidSeeMainMenu(bool value) { _didSeeMainMenu = value; }
bool Game::getLogo_animate_from_start() const { return _logoAnimateFromStart; }
void Game::setLogo_animate_from_start(bool value) { _logoAnimateFromStart = value; }
int Game::getApple_cooldown() const { return _appleCooldown; }
void Game::setApple_cooldown(int value) { _appleCooldown = value; }
int Game::getRandom_target_rolled() const { return _randomTargetRolled; }
void Game::setRandom_target_rolled(int value) { _randomTargetRolled = value; }
int Game::getLast_pattern() const { return _lastPattern; }
void Game::setLast_pattern(int value) { _lastPattern = value; }

int Game::getCoins() { return SPUserDefault::getInstance()->getIntegerForKey(kCoinsKey, 0); }

void Game::addCoins(int delta) {
  // Summed in 64 bits so that a huge delta cannot wrap the balance around.
  const long long sum = static_cast<long long>(getCoins()) + delta;
  // A balance of 5 with a delta of -10 ends at 0, not -5; a sum above INT_MAX stays at INT_MAX.
  const int coins = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
  SPUserDefault::getInstance()->setIntegerForKey(kCoinsKey, coins);
}

int Game::getScore(int index) {
  return SPUserDefault::getInstance()->getIntegerForKey(indexedKey("score_%i", index).c_str(), 0);
}

int Game::getStage(int index) {
  return SPUserDefault::getInstance()->getIntegerForKey(indexedKey("stage_%i", index).c_str(), 0);
}

int Game::getSession() { return SPUserDefault::getInstance()->getIntegerForKey(kSessionKey, 0); }

bool Game::is_gplay_connected() {
  return SPUserDefault::getInstance()->getBoolForKey(kLeaderboardKey, false);
}

bool Game::is_same_strings(const char* a, const char* b) {
  // Two nulls count as equal, a null and a string do not; strcmp must not see a null.
  if (!a || !b) return a == b;
  return std::strcmp(a, b) == 0;
}

void Game::align_x_side_by_side(engine::Node* left, engine::Node* right, float gap) {
  if (!left || !right || !left->getParent() || !right->getParent()) {
    ENGINE_LOG_WARN(kTag, "align_x_side_by_side needs two nodes with parents");
    return;
  }
  const float a = left->getBoundingBox().size.width;
  const float b = right->getBoundingBox().size.width;
  // Centres the pair as one group, for nodes anchored at their middle. With widths 40 and 20, a
  // gap of 10 and parents 100 wide, half is 35: the right node goes to 75 and the left to 35, so
  // they cover 65 to 85 and 15 to 55. Each position is relative to the node's own parent, so the
  // two parents must share a centre for the gap to hold.
  const float half = (a + b + gap) / 2;
  const float rightParent = right->getParent()->getContentSize().width;
  const float leftParent = left->getParent()->getContentSize().width;
  right->setPositionX(rightParent / 2 - b / 2 + half);
  left->setPositionX(leftParent / 2 + a / 2 - half);
}

void Game::runRecursiveAction(engine::Node* node, engine::Action* action) {
  if (!node || !action) return;
  // The given action is only a template: a running action belongs to one target, so each node gets
  // its own clone.
  node->runAction(action->clone());
  for (engine::Node* child : node->getChildren()) runRecursiveAction(child, action);
}

float Game::pointPairToBearingDegrees(const engine::Vec2& from, const engine::Vec2& to) {
  const double dy = static_cast<double>(to.y) - from.y;
  const double dx = static_cast<double>(to.x) - from.x;
  double bearing = std::atan2(dy, dx) * kDegreesPerRadian;
  // atan2 gives -180 to 180, and this moves it to above 0 and up to 360. Straight down turns from
  // -90 into 270; straight right gives 360, not 0, and so do two equal points.
  if (!(bearing > 0)) bearing += 360;
  return static_cast<float>(bearing);
}

float Game::getRotationWorld(engine::Node* node) {
  if (!node) return 0;
  // Subtracting the transformed origin removes the node's position and leaves the direction of its
  // x axis in the world. An axis pointing straight up gives -90.
  const engine::Vec2 origin = node->convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 xAxis = node->convertToWorldSpace(engine::Vec2(1, 0));
  return -std::atan2(xAxis.y - origin.y, xAxis.x - origin.x) * 57.29578f;
}

float Game::getRotationNode(engine::Node* node, float worldAngle) {
  if (!node) return 0;
  const engine::Vec2 origin = node->convertToWorldSpace(engine::Vec2(0, 0));
  // Builds a point one unit from the node's origin in the wanted world direction and reads its
  // angle in the node's own space, which is the turn still missing. For a node at rotation 30
  // under an unrotated parent and a worldAngle of 90, f is -60, and 30 - (-60) gives 90.
  const float a = -worldAngle * 0.017453292f;
  const engine::Vec2 local =
      node->convertToNodeSpace(engine::Vec2(origin.x + std::cos(a), origin.y + std::sin(a)));
  const float f = static_cast<float>(std::atan2(local.y, local.x) * kDegreesPerRadian);
  if (f == 0) return 0;
  return node->getRotation() - f;
}

void Game::ui_button_flash_set(engine::Node* sprite, const engine::Color3B& color, bool on,
                               float delay) {
  if (!sprite) return;
  const bool flashing = sprite->getActionByTag(kButtonFlashActionTag) != nullptr;
  if (!on) {
    // The flash may stop halfway through a tint, so the colour is set back; a node that was not
    // flashing keeps the colour it has.
    if (flashing) {
      sprite->stopActionByTag(kButtonFlashActionTag);
      sprite->setColor(color);
    }
    return;
  }
  // A second flash would run beside the first and both would set the colour.
  if (flashing) return;
  if (delay > 0) {
    // The action manager keeps the sprite alive while this waits.
    sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFunc::create([sprite, color] { ui_button_flash_set(sprite, color, true, 0); })}));
    return;
  }
  // One blink takes 0.15 + 0.1 + 0.15 = 0.4 s; two of them and the 0.5 s pause make a cycle of 1.3
  // s.
  auto* blink = engine::Sequence::create({engine::TintTo::create(0.15f, 255, 255, 255),
                                          engine::DelayTime::create(0.1f),
                                          engine::TintTo::create(0.15f, color)});
  auto* flash = engine::RepeatForever::create(
      engine::Sequence::create({engine::Repeat::create(blink, 2), engine::DelayTime::create(0.5f)}));
  // The tag is how later calls find out that the node is flashing and stop it.
  flash->setTag(kButtonFlashActionTag);
  sprite->runAction(flash);
}

void Game::show_text_label_info(const engine::Vec2& position, const std::string& text, float scale) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  engine::Node* layer = scene->getChildByTag(kMainSceneLayerTag);
  if (!layer) return;
  // The layer's container is its 9:16 content box; its height scales the text the same way
  // on every screen shape.
  const engine::Size& size = layer->getContentSize();
  // Takes the smaller of the height and 1.77 times the width. A 540x960 layer gives 955.8, a
  // 600x960 one gives 960, so the font size at scale 1 is about 24 in both.
  const float containerHeight = 1.77f * size.width > size.height ? size.height : 1.77f * size.width;
  engine::Label* label = engine::Label::createWithTTF(text, "fonts/Dyno Bold.ttf",
                                                      containerHeight * 0.025f * scale,
                                                      engine::TextHAlignment::CENTER);
  if (!label) return;
  label->setPosition(position);
  layer->addChild(label, 1000);
  // The text rises a tenth of the layer's height in 1 s and fades out between 0.25 s and 0.6 s.
  // The spawn lasts as long as its longest part, so the label is removed after the full second.
  label->runAction(engine::Sequence::create(
      {engine::Spawn::create(
           {engine::MoveBy::create(1.0f, engine::Vec2(0, size.height * 0.1f)),
            engine::Sequence::create({engine::DelayTime::create(0.25f), engine::FadeTo::create(0.35f, 0)})}),
       engine::RemoveSelf::create()}));
}
