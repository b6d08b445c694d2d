/*
 * Puts the run's counts on one line; the buffer has room for every number at its full width.
 */
#include "AutoplayTally.h"

#include <cstdio>

namespace tarvix::autoplay {

std::string formatSummary(const AutoplayTally& t) {
  char text[256];
  std::snprintf(
      text, sizeof text,
      "autoplay: %d stages, %d bosses, %d losses, %d apples (%d games, %d continues, %d side screens, "
      "%ld frames)",
      t.stages, t.bosses, t.losses, t.apples, t.games, t.continues, t.sideTrips, t.frames);
  return text;
}

}  // namespace tarvix::autoplay
