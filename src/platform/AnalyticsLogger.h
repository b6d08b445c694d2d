#pragma once
// The analytics event logger as the game uses it: initialise, start a session, log an event
// with a category, an action, a label and a value. `getInstance()` starts with the local
// logger (events appended to a file in the writable directory).
#include <memory>
#include <string>

class AnalyticsLogger {
 public:
  static std::shared_ptr<AnalyticsLogger> getInstance();
  static void setInstance(std::shared_ptr<AnalyticsLogger> logger);

  virtual ~AnalyticsLogger() = default;

  virtual void initialise() = 0;
  virtual void startSession() = 0;
  virtual void logEvent(const std::string& category, const std::string& action,
                        const std::string& label, long long value) = 0;
};
