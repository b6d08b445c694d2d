#pragma once
// A device delegate that only remembers what it was asked (and reports the screen density it
// is given), for tests and headless runs.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/DeviceDelegate.h"

namespace engine {

class DeviceRecorder : public DeviceDelegate {
 public:
  void vibrate(float seconds) override { vibrations.push_back(seconds); }
  bool openURL(const std::string& url) override {
    urls.push_back(url);
    return openSucceeds;
  }
  void showMessageBox(const std::string& message, const std::string& title) override {
    messages.emplace_back(title, message);
  }
  int getDPI() override { return dpi; }

  std::vector<float> vibrations;
  std::vector<std::string> urls;
  std::vector<std::pair<std::string, std::string>> messages;  // (title, message)
  bool openSucceeds = true;
  int dpi = 0;  ///< what getDPI reports
};

}  // namespace engine
