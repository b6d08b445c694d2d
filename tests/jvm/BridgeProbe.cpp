// The JVM test's entry points into the platform facade. They run on the Java test's thread,
// which plays the engine's thread here.
#include <jni.h>

#include <string>
#include <vector>

#include "JniExports.h"
#include "JniHostBridge.h"
#include "platform/NativeHelper.h"
#include "platform/PlatformManager.h"

namespace {

// The list is created on first use and shared by every callback in the process, so reports pile up
// across calls until the reports entry point takes them out.
std::vector<std::string>& heard() {
  static std::vector<std::string> reports;
  return reports;
}

// Each callback keeps its own label, so a test can tell which registration a report reached.
NativeHelper::VideoCallback videoRecorder(const std::string& label) {
  // The label is captured by copy because the callback outlives the argument. With label "video",
  // tag "x" and state 2 the entry reads "video:x:2".
  return [label](const char* tag, int state) {
    heard().push_back(label + ":" + tag + ":" + std::to_string(state));
  };
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_tarvix_game_BridgeProbe_call(JNIEnv* env, jclass, jstring operation,
                                                                 jstring first, jstring second) {
  const std::string op = copyJavaString(env, operation);
  const std::string a = copyJavaString(env, first);
  const std::string b = copyJavaString(env, second);
  // Stays false for operations that return nothing, so the result tells the Java side something
  // only for isHeyzapAvalaible and isInternetConnection.
  bool answer = false;
  if (op == "fetchVideoAds") PlatformManager::fetchVideoAds();
  else if (op == "isHeyzapAvalaible") answer = PlatformManager::isHeyzapAvalaible();
  else if (op == "showVideoAds") PlatformManager::showVideoAds(videoRecorder("shown"));
  else if (op == "share") PlatformManager::share(a.c_str(), b.c_str());
  else if (op == "isInternetConnection") answer = PlatformManager::isInternetConnection();
  else if (op == "open_facebook") PlatformManager::open_facebook();
  else if (op == "open_instagram") PlatformManager::open_instagram();
  else if (op == "open_facebook_quenmar") PlatformManager::open_facebook_quenmar();
  else if (op == "open_instagram_quenmar") PlatformManager::open_instagram_quenmar();
  else {
    jclass error = env->FindClass("java/lang/IllegalArgumentException");
    // ThrowNew only marks the exception as pending. The function still runs on to its return, and
    // Java sees the exception instead of the false result.
    if (error) env->ThrowNew(error, ("unknown operation " + op).c_str());
  }
  return answer ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tarvix_game_BridgeProbe_useHostClass(JNIEnv* env, jclass, jclass host) {
  // Without a bridge the call does nothing and reports nothing to Java.
  if (JniHostBridge* bridge = jniHostBridge()) bridge->setHostClass(env, host);
}

JNIEXPORT void JNICALL Java_com_tarvix_game_BridgeProbe_listen(JNIEnv* env, jclass, jstring slot) {
  const std::string which = copyJavaString(env, slot);
  // A slot name that matches no branch registers nothing and raises no error, unlike an unknown
  // operation in call.
  if (which == "video") {
    // Labelled "video", while the callback passed to showVideoAds is labelled "shown".
    PlatformManager::setCallBack(videoRecorder("video"));
  } else if (which == "share") {
    PlatformManager::setShareDidFinishCallBack(
        [](bool success) { heard().push_back(std::string("share:") + (success ? "true" : "false")); });
  } else if (which == "name") {
    NativeHelper::setNameCallback([](const char* name) { heard().push_back(std::string("name:") + name); });
  } else if (which == "name2") {
    NativeHelper::setNameAndKeyCallback([](const char* name, const char* key) {
      heard().push_back(std::string("name2:") + name + ":" + key);
    });
  }
}

JNIEXPORT void JNICALL Java_com_tarvix_game_BridgeProbe_clearSlots(JNIEnv*, jclass) {
  // Reports already recorded stay in heard(); only the registrations are addressed here.
  NativeHelper::clearCallbacks();
}

JNIEXPORT jobjectArray JNICALL Java_com_tarvix_game_BridgeProbe_reports(JNIEnv* env, jclass) {
  jclass stringClass = env->FindClass("java/lang/String");
  if (!stringClass) return nullptr;
  std::vector<std::string> reports;
  // The swap empties the shared list, so each call returns just what came in since the previous
  // one. The reports are gone from the list even if creating the array then fails.
  reports.swap(heard());
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(reports.size()), stringClass, nullptr);
  if (!array) return nullptr;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    jstring text = env->NewStringUTF(reports[i].c_str());
    env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
    // The array holds its own reference to the string. Dropping the local one on each pass keeps a
    // long list from filling the JVM's local reference table.
    env->DeleteLocalRef(text);
  }
  return array;
}

}  // extern "C"
