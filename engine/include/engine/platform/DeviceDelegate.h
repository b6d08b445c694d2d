#pragma once
// What the device does when the game asks it to vibrate, open a link or show a message, and
// what it knows about its screen.
// The host (or a test) installs its own through Device::setDelegate. Calls arrive on the
// main thread, already checked by Device (a positive duration, an allowed URL).
#include <string>

namespace engine {

class DeviceDelegate {
 public:
  virtual ~DeviceDelegate() = default;
  virtual void vibrate(float seconds) {}
  /// Whether the link was handed to something that opens it.
  virtual bool openURL(const std::string& url) { return false; }
  virtual void showMessageBox(const std::string& message, const std::string& title) {}
  /// The screen's density in dots per inch; 0 when the host does not know it.
  virtual int getDPI() { return 0; }
};

/// The desktop's behaviour: no motor, so vibration is a log line; links go to the desktop's
/// URL opener, started directly (no shell) and left to run on its own; a message box is a
/// real modal box over the game's window, or a log line when there is no window.
class DesktopDeviceDelegate : public DeviceDelegate {
 public:
  void vibrate(float seconds) override;
  bool openURL(const std::string& url) override;
  void showMessageBox(const std::string& message, const std::string& title) override;

  /// The program that opens links: a name looked up in PATH, or a path. Default "xdg-open".
  void setOpenerProgram(std::string program) { _opener = std::move(program); }
  const std::string& getOpenerProgram() const { return _opener; }

 private:
  std::string _opener = "xdg-open";
};

}  // namespace engine
