#pragma once
// What a player sees, read from the running main scene: which screen is on top, where its
// buttons are, whether a knife waits to be thrown, and what is stuck in the target. The bot
// and the tour read the game only through here, and only read.
#include <optional>
#include <vector>

#include "engine/math/Vec2.h"

class GameScene;
class Gameplayb2d;
class SPButton;
class Target;

namespace engine {
class Node;
}

namespace tarvix::autoplay {

/// The screen on top, from the highest z-order down.
enum class Screen {
  Changing,          ///< no main scene runs: the splash, or a scene change under way
  HostVideo,         ///< the host's own video countdown covers everything
  ExitPopup,         ///< the quit question
  KnifePopup,        ///< a boss knife was won
  PowerupAnimation,  ///< a power-up's full-screen moment
  SideScreen,        ///< shop, settings, power-ups or challenges (whichever the game has)
  Continue,          ///< the continue offer
  GameOver,
  Menu,
  Play,
};

const char* screenName(Screen screen);

/// The screen on top of `scene` (null: Changing).
Screen readScreen(GameScene* scene, bool hostVideoShowing);

/// A side screen's layer over the menu or the game over screen, or null.
engine::Node* openSideScreen(GameScene* scene);

/// The centre of a button a finger can press now (shown, in the running scene), or nothing.
std::optional<engine::Vec2> pressable(const SPButton* button);

/// The knife that waits to be thrown, settled in its place, with a target ready for it
/// (grown in, turning, not yet done) and no knife still in the air. False on any doubt.
bool knifeReady(const Gameplayb2d* gameplay);

/// Compass angles, in the target's own degrees, of the stuck knives and knife obstacles.
std::vector<float> blockedAngles(const Target* target);

}  // namespace tarvix::autoplay
