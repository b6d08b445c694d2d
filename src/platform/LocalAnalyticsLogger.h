#pragma once
// Analytics kept on this machine: one JSON object per line in "analytics.jsonl" in the
// writable directory, appended and flushed per event:
//   {"time":<unix seconds>,"session":<n>,"category":...,"action":...,"label":...,"value":...}
// A session line ({"time":...,"session":<n>,"event":"session_start"}) opens each session;
// the session number is one more than the last one found in the file.
#include <string>

#include "platform/AnalyticsLogger.h"

class LocalAnalyticsLogger : public AnalyticsLogger {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  void initialise() override;
  void startSession() override;
  void logEvent(const std::string& category, const std::string& action, const std::string& label,
                long long value) override;

  int getSession() const { return _session; }
  std::string getFilePath() const { return _path; }

 private:
  void append(const std::string& line);

  std::string _path;
  int _session = 0;
};
