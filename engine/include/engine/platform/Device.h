#pragma once
// The device services the game calls: vibration, opening a link, the system message box, the
// screen's density.
// Each checks its input, then hands it to the installed delegate (by default the desktop's,
// see DeviceDelegate.h). Main thread only.
#include <memory>
#include <string>

#include "engine/platform/DeviceDelegate.h"

namespace engine {

class Device {
 public:
  Device() = delete;

  /// Ignored (with a log line) unless `seconds` is a positive number; long requests are
  /// capped at five seconds.
  static void vibrate(float seconds);
  /// Only http, https and mailto links, without spaces or control characters; false (with a
  /// log line) for anything else or when the delegate could not open it.
  static bool openURL(const std::string& url);
  static void showMessageBox(const std::string& message, const std::string& title);
  /// The screen's density in dots per inch, as the delegate reports it; 0 when unknown
  /// (desktop hosts usually do not know it). Never negative.
  static int getDPI();

  /// Null puts the desktop behaviour back.
  static void setDelegate(std::shared_ptr<DeviceDelegate> delegate);
  static std::shared_ptr<DeviceDelegate> getDelegate();

  static bool isOpenableURL(const std::string& url);
};

}  // namespace engine
