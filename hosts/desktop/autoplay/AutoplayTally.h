#pragma once
// What the bot counts while it plays, and the summary line of a run.
#include <string>

namespace tarvix::autoplay {

struct AutoplayTally {
  int stages = 0;  ///< stages cleared (every target burst)
  int bosses = 0;  ///< of which bosses
  int losses = 0;  ///< knives that met a knife
  int apples = 0;  ///< apples earned (what was spent is not taken off)
  int games = 0;   ///< games begun
  int continues = 0;
  int sideTrips = 0;  ///< side screens opened and closed
  long frames = 0;
};

/// "autoplay: 200 stages, 40 bosses, 3 losses, 812 apples (4 games, 2 continues, 5 side
/// screens, 123456 frames)".
std::string formatSummary(const AutoplayTally& tally);

}  // namespace tarvix::autoplay
