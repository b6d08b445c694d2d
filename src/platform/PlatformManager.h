#pragma once
// The game's face of the host: one static operation per host service. The method names and
// argument orders the host sees are fixed (platform/HostMethods.h); everything here is a thin
// call through NativeHelper.
#include <functional>

/// Other games of the publisher, for the promotion buttons. Only PROMO_TYPE_9 is used.
enum promo_type : int {
  PROMO_TYPE_0 = 0,
  PROMO_TYPE_1,
  PROMO_TYPE_2,
  PROMO_TYPE_3,
  PROMO_TYPE_4,
  PROMO_TYPE_5,
  PROMO_TYPE_6,
  PROMO_TYPE_7,
  PROMO_TYPE_8,
  PROMO_TYPE_9,
};

class PlatformManager {
 public:
  // --- rewarded videos ------------------------------------------------------------------
  static void fetchVideoAds();
  static bool isHeyzapAvalaible();
  /// Stores `callback` as the video callback, then asks the host to show the video.
  static void showVideoAds(std::function<void(const char*, int)> callback);
  /// Stores `callback` as the video callback without calling the host.
  static void setCallBack(std::function<void(const char*, int)> callback);

  // --- sharing, links, connection --------------------------------------------------------
  /// The host receives (b, a): the game passes (picture path, text), the host gets the text first.
  static void share(const char* a, const char* b);
  static void setShareDidFinishCallBack(std::function<void(bool)> callback);
  static bool isInternetConnection();
  static void open_facebook();
  static void open_instagram();
  static void open_facebook_quenmar();
  static void open_instagram_quenmar();
  /// Opens the promotion's store page through the engine's URL opener.
  static void open_game(promo_type promotion);

  // --- the device -----------------------------------------------------------------------
  /// Half a second of vibration through the engine's device service.
  static void vibrate();
  /// Whether the device is a tablet: what the host last said through setIpad, false until
  /// then (the phone platform and the desktop window are not tablets).
  static bool isIpad();
  static void setIpad(bool tablet);
  static bool isIphoneX();
  static bool haptic_available();

  // --- notifications the phone host ignores ---------------------------------------------
  static void gameplay_start();
  static void gameplay_finished(int stage);
};
