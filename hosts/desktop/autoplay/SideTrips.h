#pragma once
// The screens the bot visits from the menu now and then, and how it gets there. A trip
// presses its way in; whatever side screen then opens (ScreenReader's SideScreen) is looked
// at and closed with the back key, as a player leaves it. A button whose screen the game
// does not have yet opens nothing, and the bot goes on playing.
//
// A new screen joins by one row here (its buttons); the way out is the back key of the main
// scene, so nothing else changes.
#include <functional>
#include <vector>

class GameOverLayer;
class MenuLayer;
class SPButton;

namespace tarvix::autoplay {

struct SideTrip {
  const char* name;
  /// The menu's button that opens it; an empty function means the back key (the quit
  /// question, answered "no").
  std::function<SPButton*(MenuLayer*)> fromMenu;
  /// The game over screen's button, or an empty function when it has none.
  std::function<SPButton*(GameOverLayer*)> fromGameOver;
};

const std::vector<SideTrip>& sideTrips();

}  // namespace tarvix::autoplay
