/*
 * Keeps a table from method name to a handler of one of three callable kinds, and runs the handler
 * when a call names it with the matching signature. Both call methods go through find, which
 * checks name and signature and logs a mismatch, so they only have to unpack the handler and run
 * it. The table is shared by registration and calls without a lock.
 */
#include "platform/DesktopHostBridge.h"

#include <cstring>

#include "engine/base/Log.h"

namespace {

constexpr const char* kLogTag = "HostBridge";

// The number is the position of the handler's type in the Handler variant, so reordering that
// variant means reordering these cases too.
const char* signatureOf(std::size_t handlerKind) {
  switch (handlerKind) {
    case 0: return "()V";
    case 1: return "()Z";
    default: return "(Ljava/lang/String;Ljava/lang/String;)V";
  }
}

}  // namespace

void DesktopHostBridge::registerMethod(const std::string& name, VoidHandler handler) {
  // Assigning replaces an earlier handler of the same name, even one of another kind, so a name
  // has one signature at a time.
  _handlers[name] = std::move(handler);
}

void DesktopHostBridge::registerMethod(const std::string& name, BooleanHandler handler) {
  _handlers[name] = std::move(handler);
}

void DesktopHostBridge::registerMethod(const std::string& name, TwoStringHandler handler) {
  _handlers[name] = std::move(handler);
}

void DesktopHostBridge::unregisterMethod(const std::string& name) { _handlers.erase(name); }

bool DesktopHostBridge::hasMethod(const std::string& name) const {
  return _handlers.find(name) != _handlers.end();
}

const DesktopHostBridge::Handler* DesktopHostBridge::find(const char* name,
                                                          const char* signature) const {
  auto found = _handlers.find(std::string_view(name ? name : ""));
  if (found == _handlers.end()) {
    ENGINE_LOG_WARN(kLogTag, "the host has no method %s%s", name ? name : "(null)",
                    signature ? signature : "");
    return nullptr;
  }
  // A handler registered as BooleanHandler has index 1 and answers to "()Z"; asking for it with
  // "()V" ends here with null.
  if (!signature || std::strcmp(signatureOf(found->second.index()), signature) != 0) {
    ENGINE_LOG_WARN(kLogTag, "the host's %s is not %s", name, signature ? signature : "(null)");
    return nullptr;
  }
  return &found->second;
}

bool DesktopHostBridge::callVoid(const char* name, const char* signature,
                                 const std::vector<std::string>& arguments) {
  const Handler* handler = find(name, signature);
  if (!handler) return false;
  // Copy before calling: a handler may re-register itself while it runs.
  Handler call = *handler;
  if (auto* plain = std::get_if<VoidHandler>(&call)) {
    if (*plain) (*plain)();
  } else if (auto* strings = std::get_if<TwoStringHandler>(&call)) {
    // Missing arguments are passed as empty strings: a list holding just "a" calls the handler
    // with "a" and "".
    const std::string empty;
    if (*strings) {
      (*strings)(arguments.size() > 0 ? arguments[0] : empty,
                 arguments.size() > 1 ? arguments[1] : empty);
    }
  }
  return true;
}

bool DesktopHostBridge::callBoolean(const char* name, const char* signature) {
  const Handler* handler = find(name, signature);
  if (!handler) return false;
  const auto* query = std::get_if<BooleanHandler>(handler);
  // Calling an empty std::function would throw, so an empty handler answers false.
  if (!query || !*query) return false;
  BooleanHandler call = *query;
  return call();
}
