#pragma once
// Told by the world clock after each successful synchronisation. The game installs none;
// it is there for tools and tests that want to follow the clock.
class SPWorldTimeSyncDelegate {
 public:
  virtual ~SPWorldTimeSyncDelegate() = default;
  /// The world time has just been set from a server's answer.
  virtual void didSyncWorldTime(int time) {}
};
