// The natives the host activity declares, and the library's load hook.
//
// Each report copies its Java strings into strings of ours before the Java characters are
// released, and hands the copies to the bridge's slots. The host must call these on the
// engine's thread (queue them there): the slots are not locked.
#include <jni.h>

#include <memory>
#include <string>

#include "JniExports.h"
#include "JniHostBridge.h"
#include "engine/base/Log.h"
#include "platform/NativeHelper.h"

namespace {

std::shared_ptr<JniHostBridge>& installedBridge() {
  static std::shared_ptr<JniHostBridge> bridge;
  return bridge;
}

}  // namespace

JniHostBridge* jniHostBridge() { return installedBridge().get(); }

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  // FindClass here sees the class loader of whoever loaded the library: the host's.
  jclass host = env->FindClass(kHostActivityClass);
  if (!host) {
    clearPendingException(env, "FindClass");
    ENGINE_LOG_WARN("JniBridge", "no class %s: every host call does nothing", kHostActivityClass);
  }
  installedBridge() = std::make_shared<JniHostBridge>(vm, env, host);
  if (host) env->DeleteLocalRef(host);
  NativeHelper::setBridge(installedBridge());
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
  NativeHelper::setBridge(nullptr);
  installedBridge().reset();
}

JNIEXPORT void JNICALL Java_com_tarvix_game_HostActivity_heyzapVideoCompleted(JNIEnv* env, jclass,
                                                                             jstring tag,
                                                                             jint state) {
  const std::string copy = copyJavaString(env, tag);
  NativeHelper::heyzapVideoCompleted(copy.c_str(), static_cast<int>(state));
}

JNIEXPORT void JNICALL Java_com_tarvix_game_HostActivity_onShareDidFinish(JNIEnv*, jclass,
                                                                         jboolean success) {
  NativeHelper::onShareDidFinish(success == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_tarvix_game_HostActivity_nativeReturnName(JNIEnv* env, jclass,
                                                                         jstring name) {
  const std::string copy = copyJavaString(env, name);
  NativeHelper::nativeReturnName(copy.c_str());
}

JNIEXPORT void JNICALL Java_com_tarvix_game_HostActivity_nativeReturnName2(JNIEnv* env, jclass,
                                                                          jstring name,
                                                                          jstring key) {
  const std::string nameCopy = copyJavaString(env, name);
  const std::string keyCopy = copyJavaString(env, key);
  NativeHelper::nativeReturnName2(nameCopy.c_str(), keyCopy.c_str());
}

}  // extern "C"
