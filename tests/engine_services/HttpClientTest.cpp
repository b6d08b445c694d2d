/*
 * Tests the HTTP client against a real server on the loopback address. A request goes from send to
 * a worker thread, which does the network exchange and hands the answer to the scheduler; the
 * callback runs when the test next calls scheduler.update. Tests therefore either pump frames
 * until the answers arrive or wait for the handover without pumping, to see the state in between.
 * The server's recorded values are shared with its own threads and are read under its mutex,
 * whereas the collected answers need no lock because callbacks run on the test's thread.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/HttpClient.h"

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::Scheduler;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A loopback server with the handlers the tests need. It answers from its own threads.
class LoopbackServer {
 public:
  LoopbackServer() {
    server.Post("/time", [this](const httplib::Request& request, httplib::Response& response) {
      {
        // The handler runs on a server thread while a test may read these fields, so both sides
        // take the mutex.
        std::lock_guard lock(mutex);
        lastMethod = request.method;
        lastBody = request.body;
        lastTestHeader = request.get_header_value("X-Test");
      }
      response.set_header("Date", "Tue, 20 Dec 2016 22:40:05 GMT");
      response.set_content("time", "text/plain");
    });
    server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.body, "application/octet-stream");
    });
    server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content("get " + request.get_param_value("n"), "text/plain");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      // Held until the test ends (bounded, so a broken test cannot hang the server).
      std::unique_lock lock(mutex);
      // Waiting gives the mutex up, so the destructor and the other handler can take it meanwhile.
      // The predicate also covers a release that came before the wait began.
      release.wait_for(lock, std::chrono::seconds(5), [this] { return released; });
      response.set_content("late", "text/plain");
    });
    // One MiB leaves room for the 200 KiB body that the echo test posts.
    server.set_payload_max_length(1024 * 1024);
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // The socket listens from bind on; connections made before the loop starts wait in the
    // backlog. A stop before the loop runs would be lost, so wait (bounded) until it runs.
    for (int i = 0; i < 5000 && !server.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    {
      // The slow handlers are let go before the server is stopped; otherwise joining the thread
      // could take until their five-second wait runs out.
      std::lock_guard lock(mutex);
      released = true;
    }
    release.notify_all();
    server.stop();
    thread.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable release;
  // Guarded by the mutex, as are the recorded values below.
  bool released = false;
  std::string lastMethod, lastBody, lastTestHeader;
};

// A port on 127.0.0.1 that nobody listens on: bound once by the system's choice, then freed.
int unusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Zero-initialised, so the port is 0, which asks the system to pick a free one.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  // Reads back the port the system picked; without this call the field would still be 0.
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Answers are a real network wait, so the test pumps frames with a short pause between them,
// up to a bound, until `done` holds.
bool pumpUntil(Scheduler& scheduler, const std::function<bool()>& done) {
  for (int i = 0; i < 1000 && !done(); ++i) {
    scheduler.update(kFrame);
    // The condition is asked again right after the update, so the answer's arrival is not followed
    // by a needless pause. 1000 rounds of 10 ms bound the wait to roughly ten seconds.
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// Waits (without running the scheduler) until the worker has handed `count` answers over.
bool waitForHandover(const Scheduler& scheduler, std::size_t count) {
  // Only the count of waiting functions is read, so callbacks stay unrun and a test can look at
  // the state between handover and update.
  for (int i = 0; i < 1000 && scheduler.pendingMainThreadFunctions() < count; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return scheduler.pendingMainThreadFunctions() >= count;
}

// A copy of the response, which outlives the callback's reference, and the thread the callback ran
// on.
struct Answer {
  HttpResponse response;
  std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
 protected:
  // The callback captures the fixture and appends to its answers, so it may run only while the
  // fixture is alive.
  HttpRequest request(HttpMethod method, const std::string& url) {
    return HttpRequest(method, url, [this](const HttpResponse& response) {
      answers.push_back({response, std::this_thread::get_id()});
    });
  }
  // The EXPECT does not stop on failure and front needs an element, so callers first assert that
  // an answer has arrived.
  const Answer& only() {
    EXPECT_EQ(answers.size(), 1u);
    return answers.front();
  }

  // Members are destroyed in reverse order: the client goes before the scheduler it points to, and
  // the server goes last, after the client has stopped using it.
  LoopbackServer server;
  Scheduler scheduler;
  HttpClient client{&scheduler};
  std::vector<Answer> answers;
};

TEST_F(HttpClientTest, PostAnswerCarriesTheDateHeader) {
  HttpRequest post = request(HttpMethod::Post, server.url("/time"));
  post.addHeader("X-Test: yes");
  post.setTag("world time");
  client.send(post);
  ASSERT_TRUE(pumpUntil(scheduler, [&] { return !answers.empty(); }));

  const HttpResponse& response = only().response;
  EXPECT_TRUE(response.isSucceed());
  EXPECT_EQ(response.getResponseCode(), 200);
  EXPECT_EQ(response.getResponseData(), "time");
  EXPECT_EQ(response.getTag(), "world time");
  EXPECT_EQ(response.getMethod(), HttpMethod::Post);
  EXPECT_NE(response.getResponseHeader().find("Date: Tue, 20 Dec 2016 22:40:05 GMT"), std::string::npos)
      << response.getResponseHeader();
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // header text begins with the status line.
  EXPECT_EQ(response.getResponseHeader().rfind("HTTP/1.1 200", 0), 0u);
  // The name is given in lower case on purpose: lookup ignores case, and a missing header gives an
  // empty text.
  EXPECT_EQ(response.getHeaderValue("date"), "Tue, 20 Dec 2016 22:40:05 GMT");
  EXPECT_EQ(response.getHeaderValue("X-Missing"), "");

  // The server's threads write these fields, so they are read under its lock.
  std::lock_guard lock(server.mutex);
  EXPECT_EQ(server.lastMethod, "POST");
  EXPECT_EQ(server.lastBody, "");
  EXPECT_EQ(server.lastTestHeader, "yes");
}

TEST_F(HttpClientTest, BodiesTravelWholeBothWays) {
  std::string body(200 * 1024, '\0');
  // Since 7 is odd, each run of 256 bytes holds every byte value once. At i = 219 the sum is 1536,
  // which becomes a zero byte, so a body treated as C text would be cut short there.
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 + 3);
  HttpRequest post = request(HttpMethod::Post, server.url("/echo"));
  post.setRequestData(body);
  post.addHeader("Content-Type: application/octet-stream");  // not a form: no form size limit
  client.send(post);
  ASSERT_TRUE(pumpUntil(scheduler, [&] { return !answers.empty(); }));
  const HttpResponse& response = only().response;
  EXPECT_TRUE(response.isSucceed()) << response.getErrorBuffer();
  EXPECT_EQ(response.getResponseCode(), 200) << response.getResponseHeader();
  EXPECT_EQ(response.getResponseData().size(), body.size());
  EXPECT_TRUE(response.getResponseData() == body);  // not printed: 200 KiB of bytes
}

TEST_F(HttpClientTest, FailuresAreAnswersToo) {
  // Success means that an HTTP answer came back, whatever its status: a 404 succeeds with code
  // 404, while a request without an answer fails with code 0 and an error text.
  struct Case {
    const char* name;
    HttpRequest request;
    bool succeeded;
    long code;
    const char* errorContains;
  };
  HttpRequest slow = request(HttpMethod::Get, server.url("/slow"));
  // Well below the five seconds for which the handler holds its answer, so the client's limit is
  // the one that ends the wait.
  slow.setTimeout(0.3f);
  // "onnect" matches the word with either a capital or a small first letter. The last three are
  // turned down for their scheme, and the error has to mention http.
  const Case cases[] = {
      {"not found", request(HttpMethod::Get, server.url("/nothing-here")), true, 404, ""},
      {"refused", request(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(unusedPort()) + "/"), false,
       0, "onnect"},
      {"timeout", slow, false, 0, "timed out"},
      {"file URL", request(HttpMethod::Get, "file:///etc/hostname"), false, 0, "http"},
      {"ftp URL", request(HttpMethod::Get, "ftp://127.0.0.1/"), false, 0, "http"},
      {"no scheme", request(HttpMethod::Get, "127.0.0.1/"), false, 0, "http"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that the single answer checked below belongs to this case.
    answers.clear();
    client.send(c.request);
    ASSERT_TRUE(pumpUntil(scheduler, [&] { return !answers.empty(); }));
    const HttpResponse& response = only().response;
    EXPECT_EQ(response.isSucceed(), c.succeeded);
    EXPECT_EQ(response.getResponseCode(), c.code);
    EXPECT_NE(response.getErrorBuffer().find(c.errorContains), std::string::npos)
        << response.getErrorBuffer();
    EXPECT_EQ(response.getUrl(), c.request.getUrl());
  }
}

TEST_F(HttpClientTest, ATaggedRequestIsLoggedByItsTagNotItsAddress) {
  std::vector<std::string> lines;
  engine::setLogSink(
      [&](engine::LogLevel, const std::string&, const std::string& message) { lines.push_back(message); });
  // Two separate ways to fail: here the connection is refused, while the second request is turned
  // down for its scheme. Neither log line may show the address.
  const std::string refused = "http://127.0.0.1:" + std::to_string(unusedPort()) + "/secret-path";
  HttpRequest tagged = request(HttpMethod::Get, refused);
  tagged.setTag("world time");
  client.send(tagged);
  HttpRequest badScheme = request(HttpMethod::Get, "gopher://127.0.0.1/secret-path");
  badScheme.setTag("world time");
  client.send(badScheme);
  const bool answered = pumpUntil(scheduler, [&] { return answers.size() == 2; });
  // The sink refers to the local vector, so it has to be removed before the test can return. That
  // is why the result is stored first and asserted only afterwards.
  engine::setLogSink({});
  ASSERT_TRUE(answered);

  int named = 0;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("secret-path"), std::string::npos) << line;
    EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
    if (line.find("world time") != std::string::npos) ++named;
  }
  EXPECT_EQ(named, 2);  // one line for each failure, by its tag
}

TEST_F(HttpClientTest, CallbackRunsOnlyDuringASchedulerUpdateOnThatThread) {
  client.send(request(HttpMethod::Post, server.url("/time")));
  client.send(request(HttpMethod::Get, "mailto:someone@example.com"));  // refused at once
  // Both answers are waiting in the scheduler, the refused one included, so even an immediate
  // failure does not call back from inside send.
  ASSERT_TRUE(waitForHandover(scheduler, 2));
  EXPECT_TRUE(answers.empty());  // handed over, not yet run
  // An answer that was handed over no longer counts as pending in the client, even though its
  // callback has yet to run.
  EXPECT_EQ(client.getPendingCount(), 0u);

  scheduler.update(kFrame);
  ASSERT_EQ(answers.size(), 2u);
  for (const Answer& answer : answers) EXPECT_EQ(answer.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ALocalAnswerArrivesAtTheNextUpdateAndOthersGoOut) {
  // Returning nullopt lets the request go out to the network; returning a response answers it
  // without the worker.
  client.setLocalAnswer([](const HttpRequest& outgoing) -> std::optional<HttpResponse> {
    if (outgoing.getTag() != "local") return std::nullopt;
    // Built from the request, and delivered through the callback that the request carries.
    HttpResponse answer(outgoing);
    answer.setResponseCode(204);
    answer.setSucceed(true);
    answer.setResponseHeader("HTTP/1.1 204 No Content\r\nDate: Tue, 20 Dec 2016 22:40:05 GMT\r\n\r\n");
    return answer;
  });
  HttpRequest local = request(HttpMethod::Post, server.url("/time"));
  local.setTag("local");
  client.send(local);
  EXPECT_TRUE(answers.empty()) << "never answered inside send";
  EXPECT_EQ(client.getPendingCount(), 0u) << "nothing went to the worker";
  scheduler.update(kFrame);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].response.getResponseCode(), 204);
  EXPECT_EQ(answers[0].response.getHeaderValue("Date"), "Tue, 20 Dec 2016 22:40:05 GMT");

  client.send(request(HttpMethod::Get, server.url("/echo?n=7")));  // not answered locally
  ASSERT_TRUE(pumpUntil(scheduler, [&] { return answers.size() == 2; }));
  EXPECT_EQ(answers[1].response.getResponseData(), "get 7");
  std::lock_guard lock(server.mutex);
  // Only the /time handler sets this field, and the /echo request just answered does not touch it,
  // so an empty value proves that the local request stayed local.
  EXPECT_EQ(server.lastMethod, "") << "the request answered locally never reached the server";
}

TEST_F(HttpClientTest, RequestsAreAnsweredInOrder) {
  // All five are sent before the first update, so they queue up; the tag and the echoed number
  // together show that no answer was swapped with another.
  for (int i = 0; i < 5; ++i) {
    HttpRequest get = request(HttpMethod::Get, server.url("/echo?n=" + std::to_string(i)));
    get.setTag(std::to_string(i));
    client.send(get);
  }
  ASSERT_TRUE(pumpUntil(scheduler, [&] { return answers.size() == 5; }));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(answers[i].response.getTag(), std::to_string(i));
    EXPECT_EQ(answers[i].response.getResponseData(), "get " + std::to_string(i));
  }
}

TEST_F(HttpClientTest, ShutdownDropsWhatIsPendingAndHandedOver) {
  client.send(request(HttpMethod::Post, server.url("/time")));
  // Sets up three states for the shutdown: this answer waits in the scheduler, the next request is
  // held by the server, and the third waits its turn in the client.
  ASSERT_TRUE(waitForHandover(scheduler, 1));                      // answered, waiting for the main thread
  client.send(request(HttpMethod::Get, server.url("/slow")));      // in flight
  client.send(request(HttpMethod::Get, server.url("/echo?n=1")));  // queued behind it
  client.shutdown();
  client.shutdown();  // twice is harmless
  EXPECT_EQ(client.getPendingCount(), 0u);

  client.send(request(HttpMethod::Get, server.url("/echo?n=2")));  // after shutdown: not sent
  // The updates would run the callback handed over earlier, or any late one, if shutdown had not
  // dropped it.
  for (int i = 0; i < 10; ++i) scheduler.update(kFrame);
  EXPECT_TRUE(answers.empty());
}

TEST(HttpClientDefaultScheduler, AnswersGoToTheDefaultSchedulerWhenUsed) {
  LoopbackServer server;
  Scheduler scheduler;
  HttpClient::setDefaultScheduler(&scheduler);
  std::optional<HttpResponse> answer;
  {
    // The inner scope destroys the client before the default scheduler is taken away and before
    // the scheduler itself goes.
    HttpClient client;  // no scheduler of its own
    client.send(HttpRequest(HttpMethod::Post, server.url("/time"),
                            [&](const HttpResponse& response) { answer = response; }));
    // An EXPECT rather than an ASSERT, so that a failure still reaches the line that clears the
    // default; otherwise later clients would be left with a pointer to a destroyed scheduler.
    EXPECT_TRUE(pumpUntil(scheduler, [&] { return answer.has_value(); }));
  }
  HttpClient::setDefaultScheduler(nullptr);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->isSucceed());
  EXPECT_EQ(answer->getHeaderValue("Date"), "Tue, 20 Dec 2016 22:40:05 GMT");
}

TEST(HttpResponseHeaders, ValueComesFromTheFinalAnswer) {
  HttpResponse response;
  // The text holds two header blocks, and only the last one counts, so "interim" is passed over.
  // Within that block DATE matches whatever its case, the spaces around its value are trimmed, and
  // the first match wins over "second".
  response.setResponseHeader(
      "HTTP/1.1 100 Continue\r\nDate: interim\r\n\r\n"
      "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nDATE:  Wed, 01 Jan 2020 00:00:00 GMT \r\n"
      "Date-Extra: no\r\nDate: second\r\n\r\n");
  EXPECT_EQ(response.getHeaderValue("Date"), "Wed, 01 Jan 2020 00:00:00 GMT");
  EXPECT_EQ(response.getHeaderValue("content-type"), "text/plain");
  // The whole name has to match: a shorter one finds nothing, just as Date must not pick up
  // Date-Extra.
  EXPECT_EQ(response.getHeaderValue("Dat"), "");
}

}  // namespace
