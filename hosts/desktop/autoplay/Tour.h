#pragma once
// A tour: a walk through the game's screens written as a list of steps, one a line, that the
// host follows frame by frame (tarvix --tour FILE). It drives the game only through input, as
// a player would (its taps are recorded like any other), and names the moments worth a
// picture with marks. The gallery (scripts/gallery.sh) records a tour and replays it.
//
//   # a comment
//   wait N                 N frames pass
//   await CONDITION [N]    until CONDITION holds, then N frames more
//   dismiss-until CONDITION  closes knife popups as they come until CONDITION holds
//   play-until CONDITION   throws careful knives until CONDITION holds; on the way a continue
//                          is taken, popups are closed and a lost game is started again
//   lose                   throws at a stuck knife until the game is lost
//   lose-until CONDITION   loses game after game (taking each continue, so a game loses
//                          twice) until CONDITION holds: how a power-up's moment is met
//   press BUTTON           presses a button once it can be pressed
//   back                   the back key
//   tap FX FY              a tap at fractions of the screen (0 0 bottom left, 1 1 top right)
//   drag FX FY FX2 FY2 N   a drag from one point to the other over N frames
//   swipe AREA left|right  a quick flick across AREA (shop.pages: the shop's pager)
//   mark NAME              a named moment (letters, digits, '.', '_', '-')
//
// CONDITION: a screen on top (menu, play, continue, game-over, knife-popup, quit-popup,
// side-screen, power-up-animation, video, changing) or a moment of play: knife-ready (a
// knife waits and the target is ready), boss-intro, boss-stage (a boss's knife waits),
// boss-defeat (its XP bar shows), power-up-popup, game-lost, second-chance-animation,
// extra-continue-animation, bonus-apples-animation; or which side screen is open (shop,
// settings, power-ups, challenges).
// BUTTON: menu.play, menu.settings, menu.power-ups, menu.shop, menu.challenges,
// menu.leaderboards, menu.gift, quit.yes, quit.no, continue.continue, continue.no-thanks,
// game-over.restart, game-over.home, game-over.shop, game-over.video, knife.equip,
// knife.close, power-up.ok, shop.random-mode (the preview's random-knife toggle),
// shop.random-unlock.
//
// A step that cannot finish within its frames (await and press 3600, play-until and lose
// 120000) stops the tour as failed, with its line in the log.
#include <string>
#include <vector>

#include "Thrower.h"
#include "engine/app/AppRunner.h"

namespace tarvix::autoplay {

struct TourStep {
  std::vector<engine::RunnerInput> inputs;
  std::vector<std::string> marks;
};

class Tour {
 public:
  /// Reads the tour; false (every bad line logged) when a line does not read.
  bool load(const std::string& path);
  /// Reads the tour from text; `source` names it in the log.
  bool parse(const std::string& text, const std::string& source);

  /// Looks at the game after a frame: the input before the next one and the marks of it.
  TourStep decide(bool hostVideoShowing);
  bool finished() const { return _next >= _steps.size() || _failed; }
  bool failed() const { return _failed; }
  /// One line on how the tour went.
  std::string summary() const;
  std::size_t stepCount() const { return _steps.size(); }

 private:
  enum class Verb {
    Wait,
    Await,
    DismissUntil,
    PlayUntil,
    Lose,
    LoseUntil,
    Press,
    Back,
    Tap,
    Drag,
    Swipe,
    Mark
  };
  struct Step {
    Verb verb = Verb::Wait;
    int line = 0;
    std::string word;  // condition, button or mark
    int frames = 0;
    float x = 0, y = 0, x2 = 0, y2 = 0;
  };

  bool holds(const std::string& condition, bool hostVideoShowing) const;
  bool act(const Step& step, bool hostVideoShowing, TourStep& out);
  void fail(const Step& step, const char* why);

  std::vector<Step> _steps;
  std::string _source;
  std::size_t _next = 0;
  long _frame = 0;
  long _stepSince = 0;   // frame the current step began
  long _heldSince = -1;  // await: frame the condition first held
  int _dragFrame = 0;
  int _marks = 0;
  bool _failed = false;
  Thrower _thrower;
};

}  // namespace tarvix::autoplay
