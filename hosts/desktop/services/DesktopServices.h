#pragma once
// Everything the desktop host offers behind the game's bridge, installed in one call:
// rewarded videos, share, social links and the connection check.
//
//   tarvix::host::HostOptions options = ...;
//   DesktopServices services(DesktopServices::settingsFrom(options.videos, options.offline));
//   services.install();          // after the director exists; again after Director::reset()
//   // per input event, before the engine's dispatcher:
//   if (services.video().handleTouch(point)) continue;
//   if (isBack && services.video().handleBackKey()) continue;
#include <memory>

#include "ConnectionMonitor.h"
#include "DesktopLinks.h"
#include "DesktopShareService.h"
#include "DesktopVideoService.h"

class DesktopHostBridge;

struct DesktopServicesSettings {
  DesktopVideoSettings video;
  ConnectionSettings connection;
  DesktopLinkPages links = defaultLinkPages();
};

class DesktopServices {
 public:
  static DesktopServicesSettings settingsFrom(bool videos, bool offline);

  explicit DesktopServices(DesktopServicesSettings settings = {});
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  /// Registers every host method on a fresh bridge and makes it the game's bridge.
  void install();
  /// Takes the bridge away again (the game then sees a host without methods).
  void uninstall();

  DesktopVideoService& video() { return _video; }
  DesktopShareService& share() { return _share; }
  ConnectionMonitor& connection() { return _connection; }
  const std::shared_ptr<DesktopHostBridge>& bridge() const { return _bridge; }

 private:
  DesktopServicesSettings _settings;
  DesktopVideoService _video;
  DesktopShareService _share;
  ConnectionMonitor _connection;
  std::shared_ptr<DesktopHostBridge> _bridge;
};
