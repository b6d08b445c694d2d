#pragma once
// What a check line of a session compares: the running game's score and stage (0 while no
// main scene runs: the splash, a scene change) and the apples stored.
#include "SessionFormat.h"

namespace tarvix::host {

SessionState readGameState();

}  // namespace tarvix::host
