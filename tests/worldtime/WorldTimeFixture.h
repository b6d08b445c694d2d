#pragma once
// The world-time tests' fixture: the shared game fixture plus a device clock the test moves
// (engine::setWallClock), a host whose connection check answers `online`, a recording
// device (message boxes), both time servers on a loopback server, and the UTC time zone so
// that server dates read as fixed numbers. World time itself starts from nothing each test.
#include <httplib.h>

#include <condition_variable>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "GameTest.h"
#include "engine/platform/DeviceRecorder.h"
#include "progression/SPWorldTime.h"

class DesktopHostBridge;

/// A loopback HTTP server that plays both time servers ("/primary", "/fallback").
class TimeServer {
 public:
  enum class Answer {
    Dated,       // 200 with the example Date header
    NotAllowed,  // 405, as public servers answer a POST, still with the Date header
    Undated,     // 200 without a Date header
    Malformed,   // 200 with a Date header that is no date
  };
  static constexpr const char* kDate = "Tue, 20 Dec 2016 22:40:05 GMT";
  /// kDate read in UTC.
  static constexpr int kDateSeconds = 1482273605;

  TimeServer();
  ~TimeServer();
  std::string url(const std::string& path) const;
  void setAnswer(const std::string& path, Answer answer);
  /// Requests that reached `path` so far.
  int hits(const std::string& path);
  std::string lastMethod();
  std::string lastBody();

 private:
  void handle(const httplib::Request& request, httplib::Response& response);

  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::map<std::string, Answer> _answers;
  std::map<std::string, int> _hits;
  std::string _lastMethod, _lastBody;
};

class WorldTimeTest : public GameTest {
 protected:
  static constexpr std::time_t kStartOfTest = 1'700'000'000;
  static constexpr const char* kGift = "timer_gift_key";

  void SetUp() override;
  void TearDown() override;

  SPWorldTime& clock() { return *SPWorldTime::getInstance(); }
  /// A port on 127.0.0.1 that nobody listens on.
  static std::string refusedUrl();
  /// When a request is out: waits (for the network, not for game time) until its answer has
  /// been handed to the main thread, then runs the frame that reads it (one, as a rule).
  void settle();
  /// A first successful sync against the primary server.
  void syncOnce();

  std::time_t now = kStartOfTest;
  bool online = true;
  TimeServer server;
  std::shared_ptr<engine::DeviceRecorder> device;
  std::shared_ptr<DesktopHostBridge> host;

 private:
  std::string _previousZone;
  bool _hadZone = false;
};
