#pragma once
// The in-process backend of the native bridge: the desktop host registers one C++ handler per
// host method. The handler's kind fixes the signature it answers to, as a Java method's
// declaration would: a call whose signature differs finds no method.
//
// Handlers run synchronously on the caller's thread (the main thread). A handler that wants
// to report back (a video's progress, the end of a share) must do so on a later frame through
// the scheduler, never from inside the call.
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/HostBridge.h"

class DesktopHostBridge : public HostBridge {
 public:
  using VoidHandler = std::function<void()>;
  using BooleanHandler = std::function<bool()>;
  using TwoStringHandler = std::function<void(const std::string&, const std::string&)>;

  /// "()V" methods.
  void registerMethod(const std::string& name, VoidHandler handler);
  /// "()Z" methods.
  void registerMethod(const std::string& name, BooleanHandler handler);
  /// "(Ljava/lang/String;Ljava/lang/String;)V" methods.
  void registerMethod(const std::string& name, TwoStringHandler handler);
  void unregisterMethod(const std::string& name);
  bool hasMethod(const std::string& name) const;

  bool callVoid(const char* name, const char* signature,
                const std::vector<std::string>& arguments) override;
  bool callBoolean(const char* name, const char* signature) override;

 private:
  using Handler = std::variant<VoidHandler, BooleanHandler, TwoStringHandler>;
  /// The handler under `name` whose signature is `signature`, or null.
  const Handler* find(const char* name, const char* signature) const;

  std::map<std::string, Handler, std::less<>> _handlers;
};
