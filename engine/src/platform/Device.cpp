/*
 * Checks and limits requests to the device, then passes them to one installed delegate that does
 * the platform work. The methods share that single pointer: it starts out as the desktop delegate,
 * and setDelegate swaps it for later calls. A link has to pass isOpenableURL before the delegate
 * sees it, vibration lengths are capped, and a negative DPI becomes 0.
 */
#include "engine/platform/Device.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "Device";
constexpr float kLongestVibration = 5.0f;
constexpr std::size_t kLongestUrl = 4096;

std::shared_ptr<DeviceDelegate>& installedDelegate() {
  static std::shared_ptr<DeviceDelegate> delegate = std::make_shared<DesktopDeviceDelegate>();
  return delegate;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
  const std::size_t length = std::char_traits<char>::length(prefix);
  return text.size() > length && strncasecmp(text.c_str(), prefix, length) == 0;
}

}  // namespace

bool Device::isOpenableURL(const std::string& url) {
  if (url.size() > kLongestUrl) return false;
  if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://") &&
      !startsWithNoCase(url, "mailto:")) {
    return false;
  }
  // Printable ASCII only: a real link is percent-encoded, and nothing with a space, a line
  // break or a control character reaches the program that opens it.
  return std::all_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7f;
  });
}

void Device::vibrate(float seconds) {
  // NaN compares false with everything, so the test against 0 alone would let it through to the
  // delegate.
  if (!std::isfinite(seconds) || seconds <= 0) {
    ENGINE_LOG_WARN(kTag, "vibration of %g s ignored", static_cast<double>(seconds));
    return;
  }
  installedDelegate()->vibrate(std::min(seconds, kLongestVibration));
}

bool Device::openURL(const std::string& url) {
  if (!isOpenableURL(url)) {
    ENGINE_LOG_WARN(kTag, "not opening '%.200s': only http, https and mailto links", url.c_str());
    return false;
  }
  const bool opened = installedDelegate()->openURL(url);
  if (!opened) ENGINE_LOG_WARN(kTag, "could not open %s", url.c_str());
  return opened;
}

void Device::showMessageBox(const std::string& message, const std::string& title) {
  installedDelegate()->showMessageBox(message, title);
}

int Device::getDPI() { return std::max(0, installedDelegate()->getDPI()); }

// Null brings the desktop delegate back, so the shared pointer is never null and the other methods
// use it unchecked.
void Device::setDelegate(std::shared_ptr<DeviceDelegate> delegate) {
  installedDelegate() = delegate ? std::move(delegate) : std::make_shared<DesktopDeviceDelegate>();
}

std::shared_ptr<DeviceDelegate> Device::getDelegate() { return installedDelegate(); }

}  // namespace engine
