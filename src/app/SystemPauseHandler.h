#pragma once
// What the main scene layer offers the application when the system sends the game to the
// background.
class SystemPauseHandler {
 public:
  virtual ~SystemPauseHandler() = default;
  /// Pause a running game (the main scene decides what that means).
  virtual void pause_game_on_system_requare() = 0;
};
