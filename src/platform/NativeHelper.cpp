/*
 * Passes calls from the game to the installed bridge and passes the host's reports back to stored
 * callbacks. All state sits in one Slots object: the bridge for the outward way and one function
 * per kind of report for the way back. Outward calls do nothing, or answer false, while no bridge
 * is set. Reports replace null strings with empty ones and go through the report template, which
 * ignores an empty slot.
 */
#include "platform/NativeHelper.h"

#include "engine/base/Log.h"

namespace {

// DesktopHostBridge compares signatures as exact text, so these three must stay identical to the
// ones it returns for its handler kinds.
constexpr const char* kVoidSignature = "()V";
constexpr const char* kBooleanSignature = "()Z";
constexpr const char* kTwoStringSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

struct Slots {
  std::shared_ptr<HostBridge> bridge;
  NativeHelper::VideoCallback video;
  NativeHelper::ShareCallback share;
  NativeHelper::NameCallback name;
  NativeHelper::NameAndKeyCallback nameAndKey;
};

// Built on first use, so code running during static initialisation can already register a
// callback.
Slots& slots() {
  static Slots instance;
  return instance;
}

// A report calls a copy of the slot: the callback may register a replacement while it runs,
// which would otherwise destroy the function being executed.
template <class Callback, class... Args>
void report(const Callback& slot, Args... args) {
  if (!slot) return;
  Callback call = slot;
  call(args...);
}

}  // namespace

void NativeHelper::setBridge(std::shared_ptr<HostBridge> bridge) { slots().bridge = std::move(bridge); }

const std::shared_ptr<HostBridge>& NativeHelper::getBridge() { return slots().bridge; }

void NativeHelper::callStaticVoidMethod(const char* name) {
  // The local shared_ptr keeps the bridge alive for the whole call, even if a handler installs
  // another bridge meanwhile.
  if (auto bridge = slots().bridge) bridge->callVoid(name, kVoidSignature, {});
}

bool NativeHelper::callStaticBooleanMethod(const char* name) {
  auto bridge = slots().bridge;
  return bridge ? bridge->callBoolean(name, kBooleanSignature) : false;
}

void NativeHelper::callStaticVoidMethodWithStrings(const char* name, const char* first,
                                                   const char* second) {
  auto bridge = slots().bridge;
  if (!bridge) return;
  bridge->callVoid(name, kTwoStringSignature,
                   {std::string(first ? first : ""), std::string(second ? second : "")});
}

void NativeHelper::setHeyzapCallback(VideoCallback callback) { slots().video = std::move(callback); }

void NativeHelper::callFuncForHeyzapWithCallback(const char* name, VideoCallback callback) {
  // Stored before the call, so a host that reports while the method is still running reaches the
  // new callback and not the previous one.
  slots().video = std::move(callback);
  callStaticVoidMethod(name);
}

void NativeHelper::setShareCallback(ShareCallback callback) { slots().share = std::move(callback); }

void NativeHelper::setNameCallback(NameCallback callback) { slots().name = std::move(callback); }

void NativeHelper::setNameAndKeyCallback(NameAndKeyCallback callback) {
  slots().nameAndKey = std::move(callback);
}

void NativeHelper::heyzapVideoCompleted(const char* tag, int state) {
  // Callbacks can build a std::string from the tag without a null check, which a null pointer
  // would not allow.
  report(slots().video, tag ? tag : "", state);
}

void NativeHelper::onShareDidFinish(bool success) { report(slots().share, success); }

void NativeHelper::nativeReturnName(const char* name) { report(slots().name, name ? name : ""); }

void NativeHelper::nativeReturnName2(const char* name, const char* key) {
  report(slots().nameAndKey, name ? name : "", key ? key : "");
}

void NativeHelper::clearCallbacks() {
  // Only the four callbacks are emptied; the bridge stays installed, so calls into the host go on
  // working.
  Slots& all = slots();
  all.video = nullptr;
  all.share = nullptr;
  all.name = nullptr;
  all.nameAndKey = nullptr;
}
