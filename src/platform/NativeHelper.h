#pragma once
// The low-level bridge to the host: calls the host's static methods by name (through the
// installed backend) and keeps the four callback slots that the host's reports land in.
//
// The slots are process-wide and start empty. Registering a callback replaces the slot's
// function; a report calls the slot only when it is set and leaves it set, so one callback
// hears every later report until it is replaced. The host must deliver its reports on the
// engine's main thread: nothing here is locked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostBridge.h"

class NativeHelper {
 public:
  using VideoCallback = std::function<void(const char* tag, int state)>;
  using ShareCallback = std::function<void(bool success)>;
  using NameCallback = std::function<void(const char* name)>;
  using NameAndKeyCallback = std::function<void(const char* name, const char* key)>;

  /// The backend that reaches the host; null (the default) is a host without any method.
  static void setBridge(std::shared_ptr<HostBridge> bridge);
  static const std::shared_ptr<HostBridge>& getBridge();

  // --- calls into the host --------------------------------------------------------------
  /// A "()V" method.
  static void callStaticVoidMethod(const char* name);
  /// A "()Z" method; false when the host lacks it.
  static bool callStaticBooleanMethod(const char* name);
  /// A "(Ljava/lang/String;Ljava/lang/String;)V" method, arguments in the order given.
  static void callStaticVoidMethodWithStrings(const char* name, const char* first,
                                              const char* second);

  // --- the callback slots ---------------------------------------------------------------
  static void setHeyzapCallback(VideoCallback callback);
  /// Stores the video callback, then calls the "()V" method `name`.
  static void callFuncForHeyzapWithCallback(const char* name, VideoCallback callback);
  static void setShareCallback(ShareCallback callback);
  static void setNameCallback(NameCallback callback);
  static void setNameAndKeyCallback(NameAndKeyCallback callback);

  // --- reports from the host (the exported natives land here, strings already copied) ---
  static void heyzapVideoCompleted(const char* tag, int state);
  static void onShareDidFinish(bool success);
  static void nativeReturnName(const char* name);
  static void nativeReturnName2(const char* name, const char* key);

  /// Empties every slot (tests; a host that restarts the game in one process).
  static void clearCallbacks();
};
