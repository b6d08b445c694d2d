/*
 * Reads the running scene without changing it, for callers that must decide what to press or when
 * to throw. readScreen() names the topmost screen by testing from the top down, so the order of
 * its tests is the rule. The other functions answer narrower questions about buttons, the waiting
 * knife and the target's rim, and take null as nothing there.
 */
#include "ScreenReader.h"

#include <cmath>

#include "gameplay/Gameplayb2d.h"
#include "gameplay/Gameplayb2dTuning.h"
#include "gameplay/Target.h"
#include "screens/ContinueLayer.h"
#include "screens/ExitLayer.h"
#include "screens/GameLayer.h"
#include "screens/GameScene.h"
#include "toolkit/SPButton.h"

namespace tarvix::autoplay {
namespace {

constexpr float kRadiansToDegrees = 57.29578f;

// Passing x before y to atan2 puts 0 at the top and runs clockwise: an offset of (10, 0) gives 90,
// and (-10, 0) gives -90, turned into 270.
float compassAngle(const engine::Node* object, const Target* target) {
  const engine::Size size = target->getContentSize();
  const engine::Vec2 offset = object->getPosition() - engine::Vec2(size.width / 2, size.height / 2);
  float angle = std::atan2(offset.x, offset.y) * kRadiansToDegrees;
  if (angle < 0) angle += 360.0f;
  return angle;
}

}  // namespace

const char* screenName(Screen screen) {
  switch (screen) {
    case Screen::Changing:
      return "changing";
    case Screen::HostVideo:
      return "video";
    case Screen::ExitPopup:
      return "quit popup";
    case Screen::KnifePopup:
      return "knife popup";
    case Screen::PowerupAnimation:
      return "power-up animation";
    case Screen::SideScreen:
      return "side screen";
    case Screen::Continue:
      return "continue";
    case Screen::GameOver:
      return "game over";
    case Screen::Menu:
      return "menu";
    case Screen::Play:
      return "play";
  }
  return "?";
}

engine::Node* openSideScreen(GameScene* scene) {
  if (!scene) return nullptr;
  engine::Node* top = nullptr;
  for (engine::Node* child : scene->getChildren()) {
    const int z = child->getLocalZOrder();
    // Keeps the layers from the shop's z-order up to, but not including, the power-up animation's.
    if (z < GameScene::kShopZ || z >= GameScene::kPowerupAnimationZ) continue;
    if (child == scene->getContinue() || !dynamic_cast<GameLayer*>(child)) continue;
    top = child;  // children come in drawing order: the last one is on top
  }
  return top;
}

Screen readScreen(GameScene* scene, bool hostVideoShowing) {
  if (hostVideoShowing) return Screen::HostVideo;
  if (!scene || scene->isLeaving()) return Screen::Changing;
  if (scene->getExitPopup()) return Screen::ExitPopup;
  if (scene->getKnifePopup()) return Screen::KnifePopup;
  if (scene->getPowerupAnimation()) return Screen::PowerupAnimation;
  engine::Node* side = openSideScreen(scene);
  // A side screen covers the continue offer only with a higher z-order; otherwise the offer is
  // reported first and the side screen only when there is no offer.
  if (side && side->getLocalZOrder() > GameScene::kContinueZ) return Screen::SideScreen;
  if (scene->getContinue()) return Screen::Continue;
  if (side) return Screen::SideScreen;
  if (scene->getGameOver()) return Screen::GameOver;
  if (scene->getMenu()) return Screen::Menu;
  return Screen::Play;
}

std::optional<engine::Vec2> pressable(const SPButton* button) {
  if (!button || !button->isRunning() || !button->isVisibleInTree()) return std::nullopt;
  const engine::Size size = button->getContentSize();
  // Converted to world space, because the touch is sent in those coordinates and not in the
  // button's own.
  return button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool knifeReady(const Gameplayb2d* gameplay) {
  if (!gameplay || gameplay->is_game_over || !gameplay->touch_enabled || !gameplay->can_shoot) return false;
  if (gameplay->knifes_in_flight > 0 || gameplay->powerup_popup || gameplay->xp_bar) return false;
  const Target* target = gameplay->getLastTarget();
  if (!target || target->completed || target->getMust_be_deleted()) return false;
  // A target still growing in is not ready to be hit.
  if (target->getActionByTag(gameplay_tuning::kScaleInActionTag)) return false;
  if (gameplay->knifes.empty()) return false;
  // The last knife in the list is the one to throw; it must be loose, not yet thrown, and done
  // with its actions.
  const Knife* knife = gameplay->knifes.back().get();
  return knife->getTag() == Gameplayb2d::kLooseKnifeTag && !knife->getIs_shooted() &&
         knife->getNumberOfRunningActions() == 0;
}

// Knives come first, then obstacles, in no order of angle.
std::vector<float> blockedAngles(const Target* target) {
  std::vector<float> angles;
  if (!target) return angles;
  for (const auto& knife : target->knifes) angles.push_back(compassAngle(knife.get(), target));
  for (const auto& obstacle : target->obstacles) angles.push_back(compassAngle(obstacle.get(), target));
  return angles;
}

}  // namespace tarvix::autoplay
