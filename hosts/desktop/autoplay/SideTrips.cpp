/*
 * Holds the table of side trips, each row pairing a name with the ways to find its button.
 */
#include "SideTrips.h"

#include "screens/GameOverLayer.h"
#include "screens/MenuLayer.h"

namespace tarvix::autoplay {

// Built on the first call and kept, so the bot can hold a row's index across frames. The first row
// has no buttons and is reached from the menu alone.
const std::vector<SideTrip>& sideTrips() {
  static const std::vector<SideTrip> trips = {
      {"quit question", {}, {}},
      {"settings", [](MenuLayer* menu) { return menu->getSettingsButton(); },
       [](GameOverLayer* over) { return over->getSettingsButton(); }},
      {"power-ups", [](MenuLayer* menu) { return menu->getPowerupsButton(); }, {}},
      {"shop", [](MenuLayer* menu) { return menu->getCustomizeButton(); },
       [](GameOverLayer* over) { return over->getCustomizeButton(); }},
      {"challenges", [](MenuLayer* menu) { return menu->getChallengesButton(); }, {}},
  };
  return trips;
}

}  // namespace tarvix::autoplay
