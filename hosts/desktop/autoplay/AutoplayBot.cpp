/*
 * Turns what is on screen after each frame into the touches and back-key events to deliver before
 * the next one. decide() updates the tally, reads the screen, restarts that screen's clock when it
 * has changed, and hands over to the step for it. Button presses go through press(), whose false
 * return means that no touch was queued. A menu or game over visit keeps one plan in the gift and
 * trip fields while side screens open and close; reaching Play or Changing drops it.
 */
#include "AutoplayBot.h"

#include <algorithm>

#include "SideTrips.h"
#include "app/Game.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/Target.h"
#include "progression/Gift.h"
#include "progression/GiftButton.h"
#include "progression/SPWorldTime.h"
#include "screens/ContinueLayer.h"
#include "screens/ExitLayer.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/KnifeUnlockedPopup.h"
#include "screens/MenuLayer.h"
#include "screens/PowerupUnlockedPopup.h"

namespace tarvix::autoplay {
namespace {
constexpr const char* kTag = "AUTOPLAY";
constexpr uint32_t kSeedSalt = 0x9e3779b9u;  // the bot's draws never repeat the game's
/// Frames after pressing a side trip's button in which its screen must open.
constexpr int kTripOpenFrames = 60;

bool giftReady() {
  return SPWorldTime::get_timer_state(Gift::kTimerKey, Gift::get_gift_interval()) == SPTIMER_STATE_READY;
}
}  // namespace

AutoplayBot::AutoplayBot(AutoplaySettings settings)
    : _settings(settings), _random(settings.seed ^ kSeedSalt), _thrower(settings.throwing) {}

bool AutoplayBot::chance(double probability) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < probability;
}

bool AutoplayBot::settled() const { return _frame - _screenSince >= _settings.settleFrames; }

void AutoplayBot::tap(const engine::Vec2& point, std::vector<engine::RunnerInput>& out) {
  out.push_back({engine::RunnerInput::Kind::TouchBegan, point});
  out.push_back({engine::RunnerInput::Kind::TouchEnded, point});
  _lastPress = _frame;
}

void AutoplayBot::back(std::vector<engine::RunnerInput>& out) {
  out.push_back({engine::RunnerInput::Kind::BackPressed, {}});
  out.push_back({engine::RunnerInput::Kind::BackReleased, {}});
  _lastPress = _frame;
}

// With the default settings a screen first seen at frame 100 can be pressed from frame 140, and if
// it still stands, again from frame 230. Callers count or note a press only on true.
bool AutoplayBot::press(const SPButton* button, std::vector<engine::RunnerInput>& out) {
  if (!settled() || _frame - _lastPress < _settings.retryFrames) return false;
  const std::optional<engine::Vec2> centre = pressable(button);
  if (!centre) return false;
  tap(*centre, out);
  return true;
}

std::vector<engine::RunnerInput> AutoplayBot::decide(bool hostVideoShowing) {
  ++_frame;
  _tally.frames = _frame;
  std::vector<engine::RunnerInput> out;
  GameScene* scene = GameScene::getRunning();
  count(scene);

  const Screen now = readScreen(scene, hostVideoShowing);
  if (now != _screen) {
    // Coming back to Play from a popup, the continue offer or a side screen goes on with the same
    // game, so it adds nothing here.
    if (now == Screen::Play && (_screen == Screen::Menu || _screen == Screen::Changing)) _tally.games += 1;
    // Side screens and the quit question leave the plan alone, so the return to the menu does not
    // draw a second trip.
    if (now == Screen::Play || now == Screen::Changing) _visitPlanned = false;  // the menu visit is over
    _screen = now;
    _screenSince = _frame;
    // Far enough in the past that a new screen waits only for its settling time, not for the retry
    // gap of the screen before it.
    _lastPress = -1000000;
  }

  switch (_screen) {
    case Screen::Changing:
    case Screen::HostVideo:
    case Screen::PowerupAnimation:
      break;
    case Screen::ExitPopup:
      if (press(scene->getExitPopup()->getNoButton(), out)) noteTripOpened();
      break;
    case Screen::KnifePopup: {
      KnifeUnlockedPopup* popup = scene->getKnifePopup();
      // Tests the same wait as press() before the draw, so that waiting frames use up no random
      // numbers and do not draw the choice anew.
      if (settled() && _frame - _lastPress >= _settings.retryFrames)
        press(chance(_settings.equipChance) ? popup->getEquipButton() : popup->getCloseButton(), out);
      break;
    }
    case Screen::SideScreen:
      if (_frame - _screenSince >= _settings.lookFrames && _frame - _lastPress >= _settings.retryFrames) {
        noteTripOpened();
        back(out);
      }
      break;
    case Screen::Continue:
      if (press(scene->getContinue()->getContinueButton(), out)) _tally.continues += 1;
      break;
    case Screen::GameOver:
      onGameOver(scene, out);
      break;
    case Screen::Menu:
      onMenu(scene, out);
      break;
    case Screen::Play:
      play(scene, out);
      break;
  }
  return out;
}

// The closing press may be repeated while the screen stays up; the flag makes the trip count once.
void AutoplayBot::noteTripOpened() {
  if (_tripIndex < 0 || _tripOpened) return;
  _tripOpened = true;
  _tally.sideTrips += 1;
  ENGINE_LOG_INFO(kTag, "side trip: %s opened; closing it", sideTrips()[_tripIndex].name);
}

// Stages and losses are counted on the change from false to true, since the game's flags stay set
// for many frames.
void AutoplayBot::count(GameScene* scene) {
  Gameplayb2d* gameplay = scene ? scene->getGameplay() : nullptr;
  const Target* target = gameplay ? gameplay->getLastTarget() : nullptr;
  const bool completed = target && target->completed;
  if (completed && !_lastCompleted) {
    _tally.stages += 1;
    if (Target::is_boss(target->getItem())) _tally.bosses += 1;
  }
  _lastCompleted = completed;
  const bool lost = gameplay && gameplay->is_game_over;
  if (lost && !_lastGameOver) _tally.losses += 1;
  _lastGameOver = lost;

  const int apples = Game::getCoins();
  // Only rises are added: 10, 13, 8, 9 apples over four frames give 3 + 0 + 1 = 4. The starting -1
  // makes the first reading a baseline.
  if (_lastApples >= 0 && apples > _lastApples) _tally.apples += apples - _lastApples;
  _lastApples = apples;
}

// Runs on every frame of a visit but draws only on the first, and clears what the last visit left
// behind.
void AutoplayBot::planVisit(bool fromMenu) {
  if (_visitPlanned) return;
  _visitPlanned = true;
  _giftPressed = false;
  _tripOpened = false;
  _tripPressedAt = -1;
  _tripIndex = -1;
  std::vector<int> usable;
  // From the game over screen, only rows with a button there are candidates.
  for (std::size_t i = 0; i < sideTrips().size(); ++i)
    if (fromMenu || sideTrips()[i].fromGameOver) usable.push_back(int(i));
  if (usable.empty() || !chance(_settings.sideTripChance)) return;
  _tripIndex = usable[std::uniform_int_distribution<std::size_t>(0, usable.size() - 1)(_random)];
}

// Exactly one of the two screens must be non-null. The gift goes before the trip, and each press
// returns true so that the caller does not also press play or restart in the same frame.
bool AutoplayBot::visitSideScreens(MenuLayer* menu, GameOverLayer* over,
                                   std::vector<engine::RunnerInput>& out) {
  GiftButton* gift = menu ? menu->getGiftButton() : over->getGiftButton();
  if (!_giftPressed && giftReady() && press(gift, out)) {
    _giftPressed = true;
    ENGINE_LOG_INFO(kTag, "the free gift is ready: collecting");
    return true;
  }
  if (_tripIndex >= 0 && _tripPressedAt < 0) {
    const SideTrip& trip = sideTrips()[_tripIndex];
    if (menu && !trip.fromMenu) {
      back(out);  // the quit question
      _tripPressedAt = _frame;
      return true;
    }
    SPButton* button = menu ? (trip.fromMenu ? trip.fromMenu(menu) : nullptr)
                            : (trip.fromGameOver ? trip.fromGameOver(over) : nullptr);
    if (press(button, out)) {
      _tripPressedAt = _frame;
      return true;
    }
    // The callers have already checked the waiting times, so a refused press means the button
    // cannot be pressed; the trip is given up and play goes on.
    _tripIndex = -1;  // no such button here
  }
  if (_tripIndex >= 0 && !_tripOpened && _frame - _tripPressedAt < kTripOpenFrames) return true;
  if (_tripIndex >= 0 && !_tripOpened)
    ENGINE_LOG_DEBUG(kTag, "%s: nothing opened; playing on", sideTrips()[_tripIndex].name);
  // Also reached after the trip's screen was opened and closed, which ends the trip and lets the
  // caller leave this screen.
  _tripIndex = -1;
  return false;
}

void AutoplayBot::onGameOver(GameScene* scene, std::vector<engine::RunnerInput>& out) {
  GameOverLayer* over = scene->getGameOver();
  planVisit(false);
  if (!settled() || _frame - _lastPress < _settings.retryFrames) return;
  // Give the screen's buttons the time to grow in before the choice.
  if (_frame - _screenSince < 2 * _settings.settleFrames) return;
  // Home or restart is drawn only once no gift or trip is under way, 80 frames into the screen by
  // default.
  if (visitSideScreens(nullptr, over, out)) return;
  press(chance(_settings.homeChance) ? over->getHomeButton() : over->getRestartButton(), out);
}

void AutoplayBot::onMenu(GameScene* scene, std::vector<engine::RunnerInput>& out) {
  MenuLayer* menu = scene->getMenu();
  planVisit(true);
  if (!settled() || _frame - _lastPress < _settings.retryFrames) return;
  if (visitSideScreens(menu, nullptr, out)) return;
  press(menu->getPlayButton(), out);
}

void AutoplayBot::play(GameScene* scene, std::vector<engine::RunnerInput>& out) {
  Gameplayb2d* gameplay = scene->getGameplay();
  if (!gameplay) return;
  // The popup belongs to the game in play and is no screen of its own, so it is answered here
  // before any throw.
  if (gameplay->powerup_popup) {
    press(gameplay->powerup_popup->getOkButton(), out);
    return;
  }
  const engine::Size size = scene->getContentSize();
  _thrower.step(_frame, gameplay, engine::Vec2(size.width / 2, size.height / 2), Aim::Clear, out);
}

}  // namespace tarvix::autoplay
