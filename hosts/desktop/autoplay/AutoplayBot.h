#pragma once
// The bot of `tarvix --autoplay`: it plays like a careful player. Each frame it looks at the
// game (ScreenReader.h) and says what the finger and the back key do before the next frame;
// the host delivers that as it delivers window input, so a recorded autoplay replays like any
// session. It never changes the game's state itself.
//
//   play         throws when the landing point is clear of stuck knives and obstacles
//                (ThrowPlanner.h); after long patience it takes the widest gap it sees
//   continue     taken, always
//   knife popup  equip or close, either
//   game over    as the menu, then restart, or now and then home (to the menu)
//   menu         collects the free gift when it is ready, now and then visits a side
//                screen (SideTrips.h), then plays
//   popups       the boss defeat's power-up popup is confirmed, the quit question answered no
//
// Buttons are pressed once a screen has stood for a moment (its entrance is over) and again
// only when it is still there a while later. Choices come from the bot's own random engine,
// seeded from the run's seed, so the game's shared engine draws exactly what it would for a
// player, and a run repeats.
#include <cstdint>
#include <random>
#include <vector>

#include "AutoplayTally.h"
#include "ScreenReader.h"
#include "Thrower.h"
#include "engine/app/AppRunner.h"

class GameOverLayer;
class Gameplayb2d;
class MenuLayer;
class SPButton;
class Target;

namespace tarvix::autoplay {

struct AutoplaySettings {
  uint32_t seed = 0;
  ThrowerSettings throwing;
  /// Frames a screen stands before the bot presses one of its buttons.
  int settleFrames = 40;
  /// Frames after a press before the same screen is pressed again.
  int retryFrames = 90;
  /// Frames a side screen is looked at before the back key.
  int lookFrames = 90;
  /// Chance, on each visit of the menu or the game over screen, of one side trip first.
  double sideTripChance = 0.5;
  /// Chance that a game over goes home rather than straight to a new game.
  double homeChance = 0.25;
  /// Chance that a boss knife is equipped rather than closed.
  double equipChance = 0.5;
};

class AutoplayBot {
 public:
  explicit AutoplayBot(AutoplaySettings settings = {});

  /// Reads the game after a frame and returns what happens before the next one.
  /// `hostVideoShowing`: the host's video countdown covers the game (the bot waits).
  std::vector<engine::RunnerInput> decide(bool hostVideoShowing);

  const AutoplayTally& tally() const { return _tally; }
  Screen screen() const { return _screen; }
  /// Frames a thrown knife took to stick, as last measured.
  int flightFrames() const { return _thrower.flightFrames(); }

 private:
  void count(GameScene* scene);
  /// The side trip under way found its screen (counted once).
  void noteTripOpened();
  void play(GameScene* scene, std::vector<engine::RunnerInput>& out);
  void onMenu(GameScene* scene, std::vector<engine::RunnerInput>& out);
  void onGameOver(GameScene* scene, std::vector<engine::RunnerInput>& out);
  /// On arriving at the menu or the game over screen: whether a side trip comes first.
  void planVisit(bool fromMenu);
  /// The gift when ready, then the side trip of this visit, from the menu or the game over
  /// screen (one of them null). True while either is under way.
  bool visitSideScreens(MenuLayer* menu, GameOverLayer* over, std::vector<engine::RunnerInput>& out);
  /// A press at the button's centre when the screen has settled and no press is pending.
  bool press(const SPButton* button, std::vector<engine::RunnerInput>& out);
  void tap(const engine::Vec2& point, std::vector<engine::RunnerInput>& out);
  void back(std::vector<engine::RunnerInput>& out);
  bool settled() const;
  bool chance(double probability);

  AutoplaySettings _settings;
  std::mt19937 _random;
  AutoplayTally _tally;
  long _frame = 0;

  Screen _screen = Screen::Changing;
  long _screenSince = 0;
  long _lastPress = -1000000;

  // The menu visit (it spans a side trip and the way back).
  bool _visitPlanned = false;
  bool _giftPressed = false;
  int _tripIndex = -1;  // chosen trip, -1 none
  long _tripPressedAt = -1;
  bool _tripOpened = false;

  // Counting.
  const Gameplayb2d* _countedGame = nullptr;
  bool _lastCompleted = false;
  bool _lastGameOver = false;
  int _lastApples = -1;
  bool _sawContinue = false;

  Thrower _thrower;
};

}  // namespace tarvix::autoplay
