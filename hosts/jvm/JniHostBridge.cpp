/*
 * Turns a host call into a static Java method call on the calling thread. callVoid and callBoolean
 * take the same path: get the thread's environment, open a local reference frame, take a local
 * reference to the host class, look the method up, call it and clear what it threw. A step that
 * fails before the call ends it with false. The global class reference can be swapped by another
 * thread, so the mutex covers its swap and its copy, but not the Java call.
 */
#include "JniHostBridge.h"

#include "engine/base/Log.h"

namespace {

constexpr const char* kLogTag = "JniBridge";

// Local references made during one call are released before it returns: the engine's
// thread is native and never returns to Java, so nothing would free them otherwise.
class LocalFrame {
 public:
  // A failed push leaves an exception pending and no frame to pop; _pushed keeps the destructor
  // from popping a frame that belongs to someone else.
  LocalFrame(JNIEnv* env, jint capacity) : _env(env), _pushed(env->PushLocalFrame(capacity) == 0) {
    if (!_pushed) clearPendingException(env, "PushLocalFrame");
  }
  ~LocalFrame() {
    if (_pushed) _env->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  bool ok() const { return _pushed; }

 private:
  JNIEnv* _env;
  bool _pushed;
};

}  // namespace

bool clearPendingException(JNIEnv* env, const char* context) {
  if (!env->ExceptionCheck()) return false;
  // JNI allows few calls while an exception is pending, so it is cleared before toString is looked
  // up. The local reference keeps the thrown object available for that.
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string description = "(no description)";
  if (thrown) {
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwableClass ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
      auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      // When toString throws as well, the placeholder description stays.
      if (!env->ExceptionCheck()) description = copyJavaString(env, text);
      if (text) env->DeleteLocalRef(text);
    }
    env->ExceptionClear();  // describing it must not leave a second one behind
    if (throwableClass) env->DeleteLocalRef(throwableClass);
    env->DeleteLocalRef(thrown);
  }
  ENGINE_LOG_WARN(kLogTag, "%s: Java exception cleared: %s", context, description.c_str());
  return true;
}

std::string copyJavaString(JNIEnv* env, jstring text) {
  if (!text) return {};
  // These bytes are modified UTF-8: U+0000 takes two bytes, so no zero byte cuts the copy short,
  // and a character above U+FFFF comes as two three-byte groups, unlike standard UTF-8.
  const char* characters = env->GetStringUTFChars(text, nullptr);
  if (!characters) {
    clearPendingException(env, "GetStringUTFChars");
    return {};
  }
  std::string copy(characters);
  env->ReleaseStringUTFChars(text, characters);
  return copy;
}

JniHostBridge::JniHostBridge(JavaVM* vm, JNIEnv* env, jclass hostClass) : _vm(vm) {
  setHostClass(env, hostClass);
}

JniHostBridge::~JniHostBridge() {
  // The VM may already be gone at process exit; only release while a thread is attached.
  JNIEnv* env = nullptr;
  if (_hostClass && _vm && _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
    env->DeleteGlobalRef(_hostClass);
  }
}

void JniHostBridge::setHostClass(JNIEnv* env, jclass hostClass) {
  std::lock_guard<std::mutex> lock(_mutex);
  // A call under way on another thread has its own local reference, so the class stays valid for
  // it after this delete.
  if (_hostClass) env->DeleteGlobalRef(_hostClass);
  _hostClass = hostClass ? static_cast<jclass>(env->NewGlobalRef(hostClass)) : nullptr;
}

JNIEnv* JniHostBridge::environment() {
  JNIEnv* env = nullptr;
  jint status = _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (status == JNI_EDETACHED) {
    // The thread stays attached after the call, so its next call gets the environment from GetEnv
    // directly.
    if (_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
      ENGINE_LOG_ERROR(kLogTag, "cannot attach this thread to the Java VM");
      return nullptr;
    }
  } else if (status != JNI_OK) {
    ENGINE_LOG_ERROR(kLogTag, "no Java environment (status %d)", static_cast<int>(status));
    return nullptr;
  }
  return env;
}

// The caller's LocalFrame releases the returned reference, so the frame must be open before this
// runs.
jclass JniHostBridge::hostClass(JNIEnv* env) {
  std::lock_guard<std::mutex> lock(_mutex);
  return _hostClass ? static_cast<jclass>(env->NewLocalRef(_hostClass)) : nullptr;
}

jmethodID JniHostBridge::lookup(JNIEnv* env, jclass cls, const char* name, const char* signature) {
  if (!cls) {
    ENGINE_LOG_WARN(kLogTag, "no host class: %s%s does nothing", name, signature);
    return nullptr;
  }
  jmethodID method = env->GetStaticMethodID(cls, name, signature);
  if (!method) {
    // The NoSuchMethodError says nothing the line below does not.
    if (env->ExceptionCheck()) env->ExceptionClear();
    ENGINE_LOG_WARN(kLogTag, "the host has no static %s%s", name, signature);
  }
  return method;
}

// Arguments go over as Java strings in order, so the signature must take exactly that many objects
// a String fits and return void; JNI does not check this.
bool JniHostBridge::callVoid(const char* name, const char* signature,
                             const std::vector<std::string>& arguments) {
  JNIEnv* env = environment();
  if (!env) return false;
  // One reference for each argument string, plus room for the class and a few more: two arguments
  // ask for 6.
  LocalFrame frame(env, static_cast<jint>(arguments.size()) + 4);
  if (!frame.ok()) return false;
  jclass host = hostClass(env);
  jmethodID method = lookup(env, host, name, signature);
  if (!method) return false;

  std::vector<jvalue> values(arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    values[i].l = env->NewStringUTF(arguments[i].c_str());
    if (!values[i].l) {
      clearPendingException(env, "NewStringUTF");
      return false;
    }
  }
  env->CallStaticVoidMethodA(host, method, values.empty() ? nullptr : values.data());
  // True means that the method was found and called, even when it threw.
  clearPendingException(env, name);
  return true;
}

bool JniHostBridge::callBoolean(const char* name, const char* signature) {
  JNIEnv* env = environment();
  if (!env) return false;
  LocalFrame frame(env, 4);
  if (!frame.ok()) return false;
  jclass host = hostClass(env);
  jmethodID method = lookup(env, host, name, signature);
  if (!method) return false;
  jboolean answer = env->CallStaticBooleanMethodA(host, method, nullptr);
  // After an exception the returned value means nothing, so this check comes before its use.
  if (clearPendingException(env, name)) return false;
  return answer == JNI_TRUE;
}
