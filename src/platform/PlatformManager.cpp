/*
 * Forwards the game's requests to the host and the engine and keeps almost no state of its own.
 * Video, sharing, connection and page-opening calls go through NativeHelper, which is given the
 * name from a host_method entry, while game promotion and vibration go to engine::Device. Outcomes
 * of videos and shares come back through the callbacks handed to NativeHelper. The one value held
 * here is the tablet flag, written by setIpad and read by isIpad.
 */
#include "platform/PlatformManager.h"

#include "engine/platform/Device.h"
#include "platform/HostMethods.h"
#include "platform/NativeHelper.h"
#include "platform/PromoTable.h"

namespace {

constexpr float kVibrationSeconds = 0.5f;

bool tabletDevice = false;

}  // namespace

void PlatformManager::fetchVideoAds() { NativeHelper::callStaticVoidMethod(host_method::kFetchVideo.name); }

// Asks the host on each call and caches nothing, so the answer can differ between two calls.
bool PlatformManager::isHeyzapAvalaible() {
  return NativeHelper::callStaticBooleanMethod(host_method::kIsVideoAvailable.name);
}

void PlatformManager::showVideoAds(std::function<void(const char*, int)> callback) {
  NativeHelper::callFuncForHeyzapWithCallback(host_method::kShowVideo.name, std::move(callback));
}

void PlatformManager::setCallBack(std::function<void(const char*, int)> callback) {
  NativeHelper::setHeyzapCallback(std::move(callback));
}

void PlatformManager::share(const char* a, const char* b) {
  NativeHelper::callStaticVoidMethodWithStrings(host_method::kShare.name, b, a);
}

void PlatformManager::setShareDidFinishCallBack(std::function<void(bool)> callback) {
  NativeHelper::setShareCallback(std::move(callback));
}

bool PlatformManager::isInternetConnection() {
  return NativeHelper::callStaticBooleanMethod(host_method::kCheckConnection.name);
}

void PlatformManager::open_facebook() { NativeHelper::callStaticVoidMethod(host_method::kOpenFacebook.name); }

void PlatformManager::open_instagram() { NativeHelper::callStaticVoidMethod(host_method::kOpenInstagram.name); }

void PlatformManager::open_facebook_quenmar() {
  NativeHelper::callStaticVoidMethod(host_method::kOpenFacebookStudio.name);
}

void PlatformManager::open_instagram_quenmar() {
  NativeHelper::callStaticVoidMethod(host_method::kOpenInstagramStudio.name);
}

void PlatformManager::open_game(promo_type promotion) {
  // The scheme and the store id would let a phone open the game itself when installed;
  // the store page is what every platform can open.
  const PromoEntry& entry = promoEntry(promotion);
  // An entry without a store link ends here, so this method does not hand the URL opener an empty
  // string.
  if (entry.storeLink[0] == '\0') return;
  engine::Device::openURL(entry.storeLink);
}

void PlatformManager::vibrate() { engine::Device::vibrate(kVibrationSeconds); }

bool PlatformManager::isIpad() { return tabletDevice; }

void PlatformManager::setIpad(bool tablet) { tabletDevice = tablet; }

// A constant answer: the host is not asked, and setIpad has no bearing on it.
bool PlatformManager::isIphoneX() { return false; }

bool PlatformManager::haptic_available() { return false; }

void PlatformManager::gameplay_start() {}

void PlatformManager::gameplay_finished(int) {}
