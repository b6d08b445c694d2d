#pragma once
// The backend under the native bridge: something that can call a static method of the host
// by name and signature. The desktop host registers C++ handlers; a phone build looks the
// methods up on its activity class through JNI. Either way a method the host does not have
// is not an error: the call does nothing and a boolean query answers false.
#include <string>
#include <vector>

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  /// Calls a method that returns nothing, with its string arguments in order.
  /// Returns whether the host had the method (for logging; callers ignore it).
  virtual bool callVoid(const char* name, const char* signature,
                        const std::vector<std::string>& arguments) = 0;

  /// Calls a method that answers a boolean; false when the host lacks it or it failed.
  virtual bool callBoolean(const char* name, const char* signature) = 0;
};
