/*
 * Owns the desktop services and the bridge they register on. Installing fills a new bridge
 * completely before the game gets it; uninstalling stops the services first and then drops the
 * bridge, whose presence marks the installed state.
 */
#include "DesktopServices.h"

#include "platform/DesktopHostBridge.h"
#include "platform/NativeHelper.h"

DesktopServicesSettings DesktopServices::settingsFrom(bool videos, bool offline) {
  DesktopServicesSettings settings;
  settings.video.enabled = videos;
  settings.connection.offline = offline;
  return settings;
}

DesktopServices::DesktopServices(DesktopServicesSettings settings)
    : _settings(std::move(settings)), _video(_settings.video), _connection(_settings.connection) {}

DesktopServices::~DesktopServices() { uninstall(); }

void DesktopServices::install() {
  // Installing twice is allowed: the old bridge and updates go first.
  uninstall();
  _bridge = std::make_shared<DesktopHostBridge>();
  _video.install(*_bridge);
  _share.install(*_bridge);
  _connection.install(*_bridge);
  installDesktopLinks(*_bridge, _settings.links);
  NativeHelper::setBridge(_bridge);
}

void DesktopServices::uninstall() {
  if (!_bridge) return;
  _video.uninstall();
  _share.uninstall();
  _connection.uninstall();
  // A bridge that someone else has set since is left in place.
  if (NativeHelper::getBridge() == _bridge) NativeHelper::setBridge(nullptr);
  _bridge.reset();
}
