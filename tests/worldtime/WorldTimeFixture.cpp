/*
 * Runs a loopback HTTP server on its own thread and swaps the global state that world time reads
 * for values a test controls. Tests choose answers by path, and handle() counts and records each
 * request under one mutex, since requests arrive off the test's thread. SetUp installs the clock,
 * host, device, zone and server addresses, and TearDown takes them out again. After a sync a test
 * has to call settle(), because an answer takes effect only in a frame run on the main thread.
 */
#include "WorldTimeFixture.h"

#include "RefusedPort.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/base/Scheduler.h"
#include "engine/base/WallClock.h"
#include "engine/platform/Device.h"
#include "platform/DesktopHostBridge.h"
#include "platform/HostMethods.h"
#include "platform/NativeHelper.h"
#include "progression/SPTimers.h"
#include "progression/SPWorldTimeRequest.h"

// --- the loopback time server ---------------------------------------------------------------

TimeServer::TimeServer() {
  auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    handle(request, response);
  };
  _server.Post("/primary", handler);
  _server.Post("/fallback", handler);
  // One request per connection: the game's HTTP client lives on between tests, and a kept
  // connection would hold the server's stop for its keep-alive time.
  _server.set_keep_alive_max_count(1);
  // Binding before the thread starts means the free port is already known to url() when the
  // constructor returns.
  _port = _server.bind_to_any_port("127.0.0.1");
  _thread = std::thread([this] { _server.listen_after_bind(); });
  // A stop that comes before the accept loop has started is lost and the loop then runs for
  // ever: wait (bounded) until it runs.
  for (int i = 0; i < 5000 && !_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TimeServer::~TimeServer() {
  // The stop has to come before the join: it ends the accept loop, and without it the join would
  // wait for ever.
  _server.stop();
  _thread.join();
}

std::string TimeServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void TimeServer::setAnswer(const std::string& path, Answer answer) {
  std::lock_guard lock(_mutex);
  _answers[path] = answer;
}

int TimeServer::hits(const std::string& path) {
  std::lock_guard lock(_mutex);
  // A path that was never requested gets a fresh entry of 0, so tests can compare with 0 or 1
  // without a check.
  return _hits[path];
}

std::string TimeServer::lastMethod() {
  std::lock_guard lock(_mutex);
  return _lastMethod;
}

std::string TimeServer::lastBody() {
  std::lock_guard lock(_mutex);
  return _lastBody;
}

void TimeServer::handle(const httplib::Request& request, httplib::Response& response) {
  Answer answer;
  {
    // The lock covers only the bookkeeping. The answer is copied out, so the response is built
    // without holding up a test that calls hits() or setAnswer().
    std::lock_guard lock(_mutex);
    ++_hits[request.path];
    _lastMethod = request.method;
    _lastBody = request.body;
    answer = _answers.count(request.path) ? _answers[request.path] : Answer::Dated;
  }
  switch (answer) {
    case Answer::Dated:
      response.set_header("Date", kDate);
      break;
    case Answer::NotAllowed:
      response.status = 405;
      response.set_header("Date", kDate);
      break;
    case Answer::Undated:
      break;
    case Answer::Malformed:
      response.set_header("Date", "Someday, soon");
      break;
  }
  response.set_content("ok", "text/plain");
}

// --- the fixture ----------------------------------------------------------------------------

void WorldTimeTest::SetUp() {
  GameTest::SetUp();
  if (const char* zone = std::getenv("TZ")) {
    _hadZone = true;
    _previousZone = zone;
  }
  // The old value was copied above because setenv may invalidate the pointer getenv returned.
  setenv("TZ", "UTC0", 1);
  tzset();

  engine::setWallClock([this] { return now; });
  host = std::make_shared<DesktopHostBridge>();
  host->registerMethod(host_method::kCheckConnection.name,
                       DesktopHostBridge::BooleanHandler([this] { return online; }));
  NativeHelper::setBridge(host);
  device = std::make_shared<engine::DeviceRecorder>();
  engine::Device::setDelegate(device);

  SPWorldTimeRequest::setServerUrls(server.url("/primary"), server.url("/fallback"));
  SPTimers::getInstance()->clearWorldTimers();
  SPTimers::set_timer_sync_world(kGift);
  // Dropping the clock last makes the next getInstance() build one that sees the addresses, timers
  // and device set above.
  SPWorldTime::destroyInstance();
}

void WorldTimeTest::TearDown() {
  SPWorldTime::destroyInstance();
  SPTimers::getInstance()->clearWorldTimers();
  SPWorldTimeRequest::setServerUrls("", "");
  engine::Device::setDelegate(nullptr);
  NativeHelper::setBridge(nullptr);
  // The installed function captures this fixture, so it must be gone before the fixture object is
  // destroyed.
  engine::setWallClock(nullptr);
  if (_hadZone) {
    setenv("TZ", _previousZone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  GameTest::TearDown();
}

std::string WorldTimeTest::refusedUrl() {
  return refusedLoopbackUrl("/");
}

void WorldTimeTest::settle() {
  const engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  // Something else handed over first (a texture, say) costs a frame and another look.
  for (int round = 0; round < 10 && SPWorldTime::getInstance()->isRequestInFlight(); ++round) {
    // Waits at most 1000 times 5 ms of real time. No frame runs meanwhile, so game time stands
    // still.
    for (int i = 0; i < 1000 && scheduler->pendingMainThreadFunctions() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(scheduler->pendingMainThreadFunctions(), 0u) << "the time server did not answer";
    frames(1);
  }
  ASSERT_FALSE(SPWorldTime::getInstance()->isRequestInFlight());
}

void WorldTimeTest::syncOnce() {
  clock().sync(0);
  settle();
  ASSERT_EQ(clock().get_time(), TimeServer::kDateSeconds);
}
