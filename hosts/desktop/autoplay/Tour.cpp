/*
 * Turns a text script into a list of checked steps and plays them against the running game, one
 * call of decide() a frame. parse() refuses words it does not know, so act() can take a step's
 * words as good and only has to ask whether their screen or button is there now. decide() counts
 * the frame and runs act() on the current step until one needs more frames or has sent input or a
 * mark. The steps share the frame a step began, the frame something was first seen, and the drag
 * position, which decide() resets between steps.
 */
#include "Tour.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "ScreenReader.h"
#include "engine/base/Log.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/Target.h"
#include "progression/GiftButton.h"
#include "progression/ShopItemPreview.h"
#include "progression/ShopLayer.h"
#include "screens/ContinueLayer.h"
#include "screens/ExitLayer.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/KnifeUnlockedPopup.h"
#include "screens/MenuLayer.h"
#include "screens/PowerupAnimationLayer.h"
#include "screens/PowerupUnlockedPopup.h"
#include "toolkit/SPCollectionView.h"

namespace tarvix::autoplay {
namespace {

constexpr const char* kTag = "TOUR";
// The limit for await, press, swipe and dismiss-until, counted from the step's beginning. It is
// compared with >, so the step fails on frame 3601 of waiting.
constexpr int kAwaitFrames = 3600;
constexpr int kPlayFrames = 120000;
constexpr int kSwipeFrames = 6;
/// Play-until answers what comes on the way this often (frames): the screens have grown in.
constexpr int kAnswerEveryFrames = 90;
/// Frames a power-up popup met on the way stands before it is confirmed.
constexpr int kPopupLookFrames = 40;

// Ties a word of the tour file to the value readScreen() gives for the screen on top.
struct ScreenWord {
  const char* word;
  Screen screen;
};
// Both isCondition() and holds() read this table, so a screen added here is accepted by the parser
// and answered at run time without further code.
constexpr ScreenWord kScreens[] = {
    {"menu", Screen::Menu},
    {"play", Screen::Play},
    {"continue", Screen::Continue},
    {"game-over", Screen::GameOver},
    {"knife-popup", Screen::KnifePopup},
    {"quit-popup", Screen::ExitPopup},
    {"side-screen", Screen::SideScreen},
    {"power-up-animation", Screen::PowerupAnimation},
    {"video", Screen::HostVideo},
    {"changing", Screen::Changing},
};
// These words are listed for the parser alone; holds() answers them through kPowerupMoments or a
// branch of its own. A word added here without such an answer would parse, but never hold, and its
// step would run into its frame limit.
constexpr const char* kMoments[] = {
    "knife-ready",
    "boss-intro",
    "boss-stage",
    "boss-defeat",
    "power-up-popup",
    "game-lost",
    "second-chance-animation",
    "extra-continue-animation",
    "bonus-apples-animation",
    "shop",
    "settings",
    "power-ups",
    "challenges",
};

/// A power-up's full-screen moment, by the name it has in tour files.
const std::pair<const char*, POWERUP_TYPE> kPowerupMoments[] = {
    {"second-chance-animation", POWERUP_SECOND_CHANCE},
    {"extra-continue-animation", POWERUP_EXTRA_CONTINUE},
    {"bonus-apples-animation", POWERUP_BONUS_APPLES},
};

// Takes a word from either table, so that a misspelt condition is reported when the tour is read
// and not after thousands of frames of waiting.
bool isCondition(const std::string& word) {
  for (const ScreenWord& s : kScreens)
    if (word == s.word) return true;
  for (const char* moment : kMoments)
    if (word == moment) return true;
  return false;
}

using ButtonGetter = SPButton* (*)(GameScene*);

// Pairs a button's name with a way to reach it. The getter is run on each look and not stored as a
// pointer, because a layer may be absent now and there later; it gives null while the layer is
// absent.
struct NamedButton {
  const char* name;
  ButtonGetter get;
};

// Every button a tour presses, by the name it has in tour files.
const NamedButton kButtons[] = {
    {"menu.play",
     [](GameScene* s) -> SPButton* { return s->getMenu() ? s->getMenu()->getPlayButton() : nullptr; }},
    {"menu.settings",
     [](GameScene* s) -> SPButton* { return s->getMenu() ? s->getMenu()->getSettingsButton() : nullptr; }},
    {"menu.power-ups",
     [](GameScene* s) -> SPButton* { return s->getMenu() ? s->getMenu()->getPowerupsButton() : nullptr; }},
    {"menu.shop",
     [](GameScene* s) -> SPButton* { return s->getMenu() ? s->getMenu()->getCustomizeButton() : nullptr; }},
    {"menu.challenges",
     [](GameScene* s) -> SPButton* { return s->getMenu() ? s->getMenu()->getChallengesButton() : nullptr; }},
    {"menu.leaderboards",
     [](GameScene* s) -> SPButton* {
       return s->getMenu() ? s->getMenu()->getLeaderboardsButton() : nullptr;
     }},
    {"menu.gift",
     [](GameScene* s) -> SPButton* { return s->getMenu() ? s->getMenu()->getGiftButton() : nullptr; }},
    {"quit.yes",
     [](GameScene* s) -> SPButton* {
       return s->getExitPopup() ? s->getExitPopup()->getYesButton() : nullptr;
     }},
    {"quit.no",
     [](GameScene* s) -> SPButton* {
       return s->getExitPopup() ? s->getExitPopup()->getNoButton() : nullptr;
     }},
    {"continue.continue",
     [](GameScene* s) -> SPButton* {
       return s->getContinue() ? s->getContinue()->getContinueButton() : nullptr;
     }},
    {"continue.no-thanks",
     [](GameScene* s) -> SPButton* {
       return s->getContinue() ? s->getContinue()->getNoThanksButton() : nullptr;
     }},
    {"game-over.restart",
     [](GameScene* s) -> SPButton* {
       return s->getGameOver() ? s->getGameOver()->getRestartButton() : nullptr;
     }},
    {"game-over.home",
     [](GameScene* s) -> SPButton* {
       return s->getGameOver() ? s->getGameOver()->getHomeButton() : nullptr;
     }},
    {"game-over.shop",
     [](GameScene* s) -> SPButton* {
       return s->getGameOver() ? s->getGameOver()->getCustomizeButton() : nullptr;
     }},
    {"game-over.video",
     [](GameScene* s) -> SPButton* {
       return s->getGameOver() ? s->getGameOver()->getVideoButton() : nullptr;
     }},
    {"knife.equip",
     [](GameScene* s) -> SPButton* {
       return s->getKnifePopup() ? s->getKnifePopup()->getEquipButton() : nullptr;
     }},
    {"knife.close",
     [](GameScene* s) -> SPButton* {
       return s->getKnifePopup() ? s->getKnifePopup()->getCloseButton() : nullptr;
     }},
    {"power-up.ok",
     [](GameScene* s) -> SPButton* {
       // This popup hangs on the gameplay and not on the scene, so both have to be there before
       // its button can be asked for.
       Gameplayb2d* g = s->getGameplay();
       return g && g->powerup_popup ? g->powerup_popup->getOkButton() : nullptr;
     }},
    {"shop.random-mode",
     [](GameScene* s) -> SPButton* {
       // The random control sits in the shop's preview, which is checked apart from the shop
       // itself.
       ShopLayer* shop = s->getShop();
       return shop && shop->getPreview() ? shop->getPreview()->getRandomControl() : nullptr;
     }},
    {"shop.random-unlock",
     [](GameScene* s) -> SPButton* { return s->getShop() ? s->getShop()->getRandomButton() : nullptr; }},
};

// Null has several meanings here: no scene, an unknown name, or a layer that is not up. As parse()
// lets through known names alone, a step that gets null simply tries again on the next frame.
SPButton* findButton(GameScene* scene, const std::string& name) {
  if (!scene) return nullptr;
  for (const NamedButton& button : kButtons)
    if (name == button.name) return button.get(scene);
  return nullptr;
}

// Looks at the names without calling a getter, so a tour can be checked before there is a scene.
bool isButton(const std::string& name) {
  for (const NamedButton& button : kButtons)
    if (name == button.name) return true;
  return false;
}

/// What a swipe crosses: the shop's pages.
engine::Node* findSwipeArea(GameScene* scene, const std::string& name) {
  // parse() accepts this same area name and no other, so a new area has to be added in both
  // places. Null means the shop is not open at the moment.
  if (name == "shop.pages" && scene && scene->getShop()) return scene->getShop()->getCollectionView();
  return nullptr;
}

// Succeeds when the whole word is a number that fits T. "12x" stops from_chars before the end and
// is refused, and so is a value out of range, which comes back as an error code.
template <class T>
bool number(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// One to 64 ASCII letters, digits, dots, underscores or hyphens, with no dot in front. "boss.1"
// passes; ".boss" and "a/b" do not.
bool isMarkName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '_' || c == '-'))
      return false;
  return true;
}

// The range check also refuses the words "nan" and "inf", which from_chars can read as floats: the
// first fails every comparison, the second is above 1.
bool fraction(const std::string& text, float& out) { return number(text, out) && out >= 0 && out <= 1; }

}  // namespace

// The path doubles as the source name in the log. An empty file reads as a good tour with no
// steps.
bool Tour::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    ENGINE_LOG_ERROR(kTag, "cannot open the tour %s", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

// Goes on after a bad line so that one run logs them all. Good lines are still stored then, so the
// caller has to go by the result and not by stepCount().
bool Tour::parse(const std::string& text, const std::string& source) {
  _source = source;
  _steps.clear();
  std::istringstream lines(text);
  std::string line;
  int number_ = 0;
  bool ok = true;
  while (std::getline(lines, line)) {
    // Blank and comment lines are counted too, which keeps the logged number equal to the one an
    // editor shows.
    ++number_;
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    // A # opens a comment only as the first character of the first word. "wait 5 # pause" has four
    // words and is refused. The empty check has to come first, since w[0] is read after it.
    if (w.empty() || w[0][0] == '#') continue;
    Step step;
    step.line = number_;
    bool good = false;
    const std::size_t n = w.size();
    if (w[0] == "wait") {
      step.verb = Verb::Wait;
      good = n == 2 && number(w[1], step.frames) && step.frames >= 0;
    } else if (w[0] == "await" || w[0] == "play-until") {
      // The two verbs share their shape except for the trailing frame count, which is for await
      // alone: "await menu 30" reads, "play-until menu 30" does not.
      step.verb = w[0] == "await" ? Verb::Await : Verb::PlayUntil;
      step.word = n >= 2 ? w[1] : "";
      good =
          (n == 2 || (n == 3 && step.verb == Verb::Await && number(w[2], step.frames) && step.frames >= 0)) &&
          isCondition(step.word);
    } else if (w[0] == "lose-until") {
      step.verb = Verb::LoseUntil;
      step.word = n == 2 ? w[1] : "";
      good = n == 2 && isCondition(step.word);
    } else if (w[0] == "dismiss-until") {
      step.verb = Verb::DismissUntil;
      step.word = n == 2 ? w[1] : "";
      good = n == 2 && isCondition(step.word);
    } else if (w[0] == "lose" || w[0] == "back") {
      step.verb = w[0] == "lose" ? Verb::Lose : Verb::Back;
      good = n == 1;
    } else if (w[0] == "press") {
      step.verb = Verb::Press;
      good = n == 2 && isButton(w[1]);
      if (good) step.word = w[1];
    } else if (w[0] == "tap") {
      step.verb = Verb::Tap;
      good = n == 3 && fraction(w[1], step.x) && fraction(w[2], step.y);
    } else if (w[0] == "drag") {
      step.verb = Verb::Drag;
      // At least one frame is required because act() divides by the count, and because the touch
      // must begin and end in different frames.
      good = n == 6 && fraction(w[1], step.x) && fraction(w[2], step.y) && fraction(w[3], step.x2) &&
             fraction(w[4], step.y2) && number(w[5], step.frames) && step.frames >= 1;
    } else if (w[0] == "swipe") {
      step.verb = Verb::Swipe;
      good = n == 3 && w[1] == "shop.pages" && (w[2] == "left" || w[2] == "right");
      if (good) {
        step.word = w[1];
        // A swipe keeps its direction in x as a sign, not as a fraction of the screen.
        step.x = w[2] == "left" ? -1.0f : 1.0f;
      }
    } else if (w[0] == "mark") {
      step.verb = Verb::Mark;
      good = n == 2 && isMarkName(w[1]);
      if (good) step.word = w[1];
    }
    if (!good) {
      ENGINE_LOG_ERROR(kTag, "%s line %d does not read: \"%s\"", source.c_str(), number_, line.c_str());
      ok = false;
      continue;
    }
    _steps.push_back(step);
  }
  _next = 0;
  return ok;
}

// Answers a condition from the game as it is now and changes nothing. Screen words are settled
// first, then power-up moments and side screens, and last what needs a gameplay. The scene is read
// without a null check once readScreen() has named a screen, which relies on such a screen coming
// with a scene.
bool Tour::holds(const std::string& condition, bool hostVideoShowing) const {
  GameScene* scene = GameScene::getRunning();
  const Screen screen = readScreen(scene, hostVideoShowing);
  for (const ScreenWord& s : kScreens)
    if (condition == s.word) return screen == s.screen;
  for (const auto& [word, type] : kPowerupMoments)
    if (condition == word)
      return screen == Screen::PowerupAnimation && scene->getPowerupAnimation()->getPowerupType() == type;
  if (condition == "shop") return screen == Screen::SideScreen && scene->getShop();
  if (condition == "settings") return screen == Screen::SideScreen && scene->getSettings();
  if (condition == "power-ups") return screen == Screen::SideScreen && scene->getPowerups();
  if (condition == "challenges") return screen == Screen::SideScreen && scene->getChallenges();
  Gameplayb2d* gameplay = scene ? scene->getGameplay() : nullptr;
  if (!gameplay) return false;
  const Target* target = gameplay->getLastTarget();
  // A knife counts as ready only with the play screen on top, so these moments do not hold behind
  // another screen.
  const bool ready = screen == Screen::Play && knifeReady(gameplay);
  if (condition == "knife-ready") return ready;
  // Goes by the target the level names, while boss-stage below goes by the target in place and
  // also wants a ready knife.
  if (condition == "boss-intro")
    return !gameplay->next_level_pending && Target::is_boss(gameplay->level.target);
  if (condition == "boss-stage") return ready && target && Target::is_boss(target->getItem());
  if (condition == "boss-defeat") return gameplay->xp_bar != nullptr;
  if (condition == "power-up-popup") return gameplay->powerup_popup != nullptr;
  if (condition == "game-lost") return gameplay->is_game_over;
  return false;
}

// Logs the reason and sets the flag that makes finished() true. _next stays on the failed step,
// which is how summary() finds its line; act() must still return false afterwards, or decide()
// would move past it.
void Tour::fail(const Step& step, const char* why) {
  ENGINE_LOG_ERROR(kTag, "%s line %d: %s", _source.c_str(), step.line, why);
  _failed = true;
}

// To be called once a frame, since every wait and limit is counted in these calls. The first call
// is frame 1.
TourStep Tour::decide(bool hostVideoShowing) {
  ++_frame;
  TourStep out;
  // Several steps may finish in one frame (a mark right after an await). Input or a mark
  // ends the frame's steps: a mark's picture is taken after the frame, so the input of the
  // step after it must wait for the next one.
  while (!finished()) {
    const Step& step = _steps[_next];
    if (!act(step, hostVideoShowing, out)) break;
    ++_next;
    // The next step counts from the frame this one finished in: after a step done in frame 10,
    // "wait 3" is done in frame 13. _heldSince and _dragFrame serve several verbs, so a value left
    // over would cut the next step's wait or start its drag midway.
    _stepSince = _frame;
    _heldSince = -1;
    _dragFrame = 0;
    if (!out.inputs.empty() || !out.marks.empty()) break;
  }
  return out;
}

// Gives one frame to a step and returns true when it is done. False means it is called again next
// frame with the same step, so progress has to live in the members and not in locals.
bool Tour::act(const Step& step, bool hostVideoShowing, TourStep& out) {
  const long spent = _frame - _stepSince;
  GameScene* scene = GameScene::getRunning();
  const engine::Size size = scene ? scene->getContentSize() : engine::Size();
  using Kind = engine::RunnerInput::Kind;
  switch (step.verb) {
    case Verb::Wait:
      return spent >= step.frames;
    case Verb::Mark:
      out.marks.push_back(step.word);
      ++_marks;
      return true;
    case Verb::Back:
      // Press and release go out together, so the step is done in a single frame.
      out.inputs.push_back({Kind::BackPressed, {}});
      out.inputs.push_back({Kind::BackReleased, {}});
      return true;
    case Verb::Tap: {
      const engine::Vec2 point(step.x * size.width, step.y * size.height);
      out.inputs.push_back({Kind::TouchBegan, point});
      out.inputs.push_back({Kind::TouchEnded, point});
      return true;
    }
    case Verb::Drag: {
      // One point is sent a frame, from 0 to N inclusive. With N = 4 and x from 0.2 to 0.8 the
      // points are 0.2, 0.35, 0.5, 0.65 and 0.8: one begin, three moves and one end, in five
      // frames.
      const float t = float(_dragFrame) / float(step.frames);
      const engine::Vec2 point((step.x + (step.x2 - step.x) * t) * size.width,
                               (step.y + (step.y2 - step.y) * t) * size.height);
      out.inputs.push_back({_dragFrame == 0             ? Kind::TouchBegan
                            : _dragFrame == step.frames ? Kind::TouchEnded
                                                        : Kind::TouchMoved,
                            point});
      // Compares the position just sent and then advances it, so the step is done in the same
      // frame as its TouchEnded.
      return _dragFrame++ == step.frames;
    }
    case Verb::Swipe: {
      // A quick flick across the middle of the area, over kSwipeFrames frames.
      engine::Node* area = findSwipeArea(scene, step.word);
      if (!area) {
        if (spent > kAwaitFrames) fail(step, ("nothing to swipe: " + step.word).c_str());
        return false;
      }
      const engine::Size box = area->getContentSize();
      const engine::Vec2 centre = area->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2));
      // The sign of x turns the path round. For a box 600 wide and "left", reach is -180, so the
      // touch runs from 180 right of the centre to 180 left of it.
      const float reach = 0.3f * box.width * step.x;
      const float t = float(_dragFrame) / float(kSwipeFrames);
      const engine::Vec2 point(centre.x - reach + 2 * reach * t, centre.y);
      out.inputs.push_back({_dragFrame == 0              ? Kind::TouchBegan
                            : _dragFrame == kSwipeFrames ? Kind::TouchEnded
                                                         : Kind::TouchMoved,
                            point});
      return _dragFrame++ == kSwipeFrames;
    }
    case Verb::Await:
      // The first sighting is kept. The condition may stop holding during the N frames that follow
      // without starting the count again, and the frame limit no longer applies then.
      if (_heldSince < 0 && holds(step.word, hostVideoShowing)) _heldSince = _frame;
      if (_heldSince >= 0) return _frame - _heldSince >= step.frames;
      if (spent > kAwaitFrames) fail(step, ("\"" + step.word + "\" did not come").c_str());
      return false;
    case Verb::Press:
      // The button is looked up afresh each frame until pressable() gives a point to touch, which
      // covers a layer that has not come yet.
      if (const auto centre = pressable(findButton(scene, step.word))) {
        out.inputs.push_back({Kind::TouchBegan, *centre});
        out.inputs.push_back({Kind::TouchEnded, *centre});
        return true;
      }
      if (spent > kAwaitFrames) fail(step, ("the button " + step.word + " could not be pressed").c_str());
      return false;
    case Verb::DismissUntil: {
      if (holds(step.word, hostVideoShowing)) return true;
      if (spent > kAwaitFrames) {
        fail(step, ("\"" + step.word + "\" did not come").c_str());
        return false;
      }
      // Knife popups, one after another, each closed once it has stood a moment.
      if (readScreen(scene, hostVideoShowing) != Screen::KnifePopup) {
        // Another screen on top clears the count, so the next popup gets its full look of 40
        // frames.
        _heldSince = -1;
        return false;
      }
      if (_heldSince < 0) _heldSince = _frame;
      if (_frame - _heldSince >= kPopupLookFrames) {
        if (const auto centre = pressable(scene->getKnifePopup()->getCloseButton())) {
          out.inputs.push_back({Kind::TouchBegan, *centre});
          out.inputs.push_back({Kind::TouchEnded, *centre});
          // Starts the count again, so the following popup, or this one if it is still up, waits
          // another 40 frames before a press.
          _heldSince = -1;
        }
      }
      return false;
    }
    case Verb::PlayUntil:
    case Verb::LoseUntil:
    case Verb::Lose: {
      const bool once = step.verb == Verb::Lose;
      const bool losing = once || step.verb == Verb::LoseUntil;
      // Asked before anything on screen is answered, so "play-until continue" stops with the
      // continue screen still up instead of pressing its button.
      if (holds(once ? "game-lost" : step.word, hostVideoShowing)) return true;
      if (spent > kPlayFrames) {
        fail(step, once ? "the game was not lost" : ("\"" + step.word + "\" did not come").c_str());
        return false;
      }
      Gameplayb2d* gameplay = scene ? scene->getGameplay() : nullptr;
      const Screen screen = readScreen(scene, hostVideoShowing);
      // What a careful player meets on the way is answered as the bot answers it: a continue
      // is taken, a power-up popup confirmed, a knife popup closed, and a lost game started
      // again, so that the tour goes on playing.
      SPButton* answer = nullptr;
      if (screen == Screen::Continue) answer = scene->getContinue()->getContinueButton();
      if (screen == Screen::KnifePopup) answer = scene->getKnifePopup()->getCloseButton();
      if (screen == Screen::GameOver && !once) answer = scene->getGameOver()->getRestartButton();
      // For a plain lose the game-over screen has no answer: the step stays there without throwing
      // or restarting until game-lost holds or the limit is reached.
      if (answer || screen == Screen::GameOver) {
        // The beat follows the tour's frame count and not the moment the screen came, so the first
        // try comes within 90 frames, and one that finds no pressable button is repeated 90 frames
        // later.
        if (_frame % kAnswerEveryFrames == 0)
          if (const auto centre = pressable(answer)) {
            out.inputs.push_back({Kind::TouchBegan, *centre});
            out.inputs.push_back({Kind::TouchEnded, *centre});
          }
        return false;
      }
      if (screen != Screen::Play || !gameplay) return false;
      // The popup is handled before the thrower runs, so no knife is thrown while it is up.
      if (gameplay->powerup_popup) {
        if (_heldSince < 0) _heldSince = _frame;
        if (_frame - _heldSince >= kPopupLookFrames) {
          if (const auto centre = pressable(gameplay->powerup_popup->getOkButton())) {
            out.inputs.push_back({Kind::TouchBegan, *centre});
            out.inputs.push_back({Kind::TouchEnded, *centre});
            _heldSince = -1;
          }
        }
        return false;
      }
      // The thrower is called on each frame of play, also when it will not throw, because it
      // learns the target's spin from one frame to the next. Its result is not needed: a tap is
      // already in out.inputs, and the condition alone ends the step.
      _thrower.step(_frame, gameplay, engine::Vec2(size.width / 2, size.height / 2),
                    losing ? Aim::AtKnife : Aim::Clear, out.inputs);
      return false;
    }
  }
  return false;
}

std::string Tour::summary() const {
  std::string text =
      "tour " + _source + ": " + std::to_string(_marks) + " marks in " + std::to_string(_frame) + " frames";
  // Names a line only after a failure, where _next still points at the step that stopped the tour.
  if (_failed && _next < _steps.size())
    text += "; stopped at line " + std::to_string(_steps[_next].line) + " (see the log)";
  return text;
}

}  // namespace tarvix::autoplay
