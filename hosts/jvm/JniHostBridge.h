#pragma once
// The JNI backend of the native bridge: every host method is a static method of the host
// activity class, looked up by name and signature at each call.
//
// A failed lookup or a Java exception thrown by the host is logged and cleared, so no
// exception is ever left pending for the caller; the call then does nothing and a boolean
// query answers false. Calls may come from any thread the VM can attach (the engine's
// thread on a phone); the class is held as a global reference for that reason, because
// FindClass on a natively attached thread sees only the system class loader.
#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/HostBridge.h"

/// The host activity's class path, as FindClass spells it.
inline constexpr const char* kHostActivityClass = "com/tarvix/game/HostActivity";

class JniHostBridge : public HostBridge {
 public:
  /// `hostClass` may be null: a host without any method.
  JniHostBridge(JavaVM* vm, JNIEnv* env, jclass hostClass);
  ~JniHostBridge() override;
  JniHostBridge(const JniHostBridge&) = delete;
  JniHostBridge& operator=(const JniHostBridge&) = delete;

  /// Points the bridge at another class (tests swap in hosts that lack methods).
  void setHostClass(JNIEnv* env, jclass hostClass);

  bool callVoid(const char* name, const char* signature,
                const std::vector<std::string>& arguments) override;
  bool callBoolean(const char* name, const char* signature) override;

 private:
  /// The calling thread's environment, attaching it when the VM does not know it yet.
  JNIEnv* environment();
  /// A local reference to the current host class (null: none), so that the call itself runs
  /// unlocked and the host may report back from inside it.
  jclass hostClass(JNIEnv* env);
  jmethodID lookup(JNIEnv* env, jclass cls, const char* name, const char* signature);

  JavaVM* _vm;
  std::mutex _mutex;  // guards _hostClass against a swap while another thread calls
  jclass _hostClass = nullptr;
};

/// Logs and clears a pending Java exception; returns whether there was one.
bool clearPendingException(JNIEnv* env, const char* context);

/// A Java string's characters copied into a string of ours (empty for a null reference).
std::string copyJavaString(JNIEnv* env, jstring text);
