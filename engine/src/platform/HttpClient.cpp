/*
 * Runs HTTP requests one at a time on a worker thread with libcurl and hands each answer to a
 * scheduler, which is to run the callback on the main thread. A request goes from send through a
 * locked queue to run, which has perform drive the transfer and deliver post the result. Client
 * and worker share one state object, whose mutex guards the queue and the flags beside it.
 * Shutdown is final: it drops queued requests, cancels the running one and silences answers not
 * yet called back.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>
#include <strings.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"

namespace engine {

namespace {

constexpr const char* kTag = "HttpClient";
// An answer bigger than this is not something the game asks for; stop rather than fill memory.
constexpr std::size_t kMaxBodyBytes = 32u * 1024u * 1024u;
constexpr std::size_t kMaxHeaderBytes = 256u * 1024u;

// Stays locked while deliver posts an answer, so once setDefaultScheduler returns, deliver no
// longer uses the previous default.
std::mutex gDefaultSchedulerMutex;
Scheduler* gDefaultScheduler = nullptr;

// A tagged request is logged by its tag, and without curl's detailed error text (which names
// the host): some addresses are build settings and stay out of the log.
const std::string& logName(const std::string& url, const std::string& tag) { return tag.empty() ? url : tag; }

bool hasWebScheme(const std::string& url) {
  return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

// Zero, negative and non-finite values become the default. Rounding up matters because curl reads
// 0 ms as no limit at all: 0.0002 s gives 1 ms, not 0. The longest result is 86,400,000 ms, which
// fits a 32-bit long.
long timeoutMilliseconds(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) seconds = HttpRequest::kDefaultTimeoutSeconds;
  // A day is far beyond any sensible wait and keeps the value well inside a long.
  return static_cast<long>(std::ceil(std::fmin(seconds, 86400.0f) * 1000.0f));
}

struct Transfer {
  std::string header;
  std::string body;
  std::size_t maxBody = kMaxBodyBytes;
  bool tooLarge = false;
};

// Returning fewer bytes than were offered makes curl abort the transfer. That looks like a plain
// write error to curl, so tooLarge records the real reason for perform.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->header.size() + bytes > kMaxHeaderBytes) {
    transfer->tooLarge = true;
    return 0;
  }
  transfer->header.append(data, bytes);
  return bytes;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->maxBody) {
    transfer->tooLarge = true;
    return 0;
  }
  transfer->body.append(data, bytes);
  return bytes;
}

}  // namespace

// Owned jointly by the client and the worker's thread function. The scheduler and the multi handle
// are set before the worker starts, so it reads them without the lock.
struct HttpClient::Shared {
  Scheduler* scheduler = nullptr;
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<HttpRequest> queue;
  // True from the moment a request leaves the queue until its transfer has ended, so
  // getPendingCount does not lose sight of it in between.
  bool inFlight = false;
  bool stopping = false;
  // Repeats stopping as an atomic, so that perform can poll it during a transfer without taking
  // the mutex.
  std::atomic<bool> stop{false};
  // Checked on the main thread by answers already handed to the scheduler.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
  CURLM* multi = nullptr;

  void deliver(HttpRequest::Callback callback, HttpResponse response);
  HttpResponse perform(CURL* easy, const HttpRequest& request);
  void run();
};

// Called from the worker and also from the thread that calls send. The closure holds its own
// reference to the alive flag, so it can still check it after the client and this object are gone.
void HttpClient::Shared::deliver(HttpRequest::Callback callback, HttpResponse response) {
  if (!callback) return;
  auto answer = [flag = alive, callback = std::move(callback), response = std::move(response)] {
    if (flag->load()) callback(response);
  };
  if (scheduler != nullptr) {
    scheduler->performFunctionInMainThread(std::move(answer));
    return;
  }
  std::lock_guard lock(gDefaultSchedulerMutex);
  if (gDefaultScheduler != nullptr) {
    gDefaultScheduler->performFunctionInMainThread(std::move(answer));
  } else {
    ENGINE_LOG_WARN(kTag, "no scheduler to deliver the answer from %s; dropped",
                    logName(response.getUrl(), response.getTag()).c_str());
  }
}

HttpResponse HttpClient::Shared::perform(CURL* easy, const HttpRequest& request) {
  HttpResponse response(request);
  Transfer transfer;
  const std::size_t asked = request.getMaxResponseBytes();
  // A request can only lower the limit: 1000 gives 1000 bytes, while 0 or anything from 32 MiB up
  // keeps 32 MiB.
  if (asked > 0 && asked < kMaxBodyBytes) transfer.maxBody = asked;
  char errorText[CURL_ERROR_SIZE] = {};

  // The handle is reused, so the last request's options must go first; they include pointers to
  // that call's local variables and its POST body.
  curl_easy_reset(easy);
  curl_easy_setopt(easy, CURLOPT_URL, request.getUrl().c_str());
  // Keeps curl from using signals for timeouts, which would be unsafe in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  const long timeout = timeoutMilliseconds(request.getTimeout());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
  // Without this, curl's own connect limit of 300 s would cut short a request that asked for a
  // longer timeout.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tarvix/1.0");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");

  // No "Expect: 100-continue" round trip for bodies; the server answers at once.
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  for (const std::string& line : request.getHeaders()) headers = curl_slist_append(headers, line.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

  const std::string& body = request.getRequestData();
  if (request.getMethod() == HttpMethod::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The explicit size lets a body contain zero bytes. Curl does not copy the data, so the
    // request must stay alive until the handle is removed below.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }

  CURLcode result = CURLE_OK;
  bool cancelled = false;
  curl_multi_add_handle(multi, easy);
  for (;;) {
    int running = 0;
    const CURLMcode status = curl_multi_perform(multi, &running);
    if (status != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    // Tested before the stop flag, so a transfer that has just finished keeps its real result
    // instead of being marked cancelled.
    if (running == 0) {
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
      }
      break;
    }
    if (stop.load()) {
      cancelled = true;
      break;
    }
    // Sleeps until the socket is ready, curl's own timer is due, or shutdown wakes it.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Curl reads the header list and writes to the local buffers while the handle is attached, so
  // detach it before freeing the list or returning.
  curl_multi_remove_handle(multi, easy);
  curl_slist_free_all(headers);

  long code = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
  response.setResponseHeader(std::move(transfer.header));
  response.setResponseData(std::move(transfer.body));
  // Order matters: an oversized answer also leaves a curl write error in result, so it is checked
  // first to report the clearer reason.
  if (cancelled) {
    response.setErrorBuffer("cancelled");
  } else if (transfer.tooLarge) {
    response.setErrorBuffer("answer too large");
  } else if (result != CURLE_OK) {
    response.setErrorBuffer(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
  } else {
    response.setResponseCode(code);
    // Success means that a status arrived, not that it was a good one: a 404 counts as succeeded,
    // and the callback has to look at the code.
    response.setSucceed(code > 0);
    if (code <= 0) response.setErrorBuffer("no HTTP status");
  }
  if (!response.isSucceed()) {
    // curl's own text names the host; a tagged request logs the library's plain reason.
    const bool tagged = !request.getTag().empty();
    const std::string reason = tagged && result != CURLE_OK && !cancelled && !transfer.tooLarge
                                   ? curl_easy_strerror(result)
                                   : response.getErrorBuffer();
    ENGINE_LOG_INFO(kTag, "%s: %s", logName(request.getUrl(), request.getTag()).c_str(), reason.c_str());
  }
  return response;
}

void HttpClient::Shared::run() {
  CURL* easy = curl_easy_init();
  for (;;) {
    HttpRequest request;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [&] { return stopping || !queue.empty(); });
      // Stopping wins over a non-empty queue, so no new transfer starts during shutdown.
      if (stopping) break;
      request = std::move(queue.front());
      queue.pop_front();
      inFlight = true;
    }
    HttpResponse response;
    if (easy == nullptr) {
      response = HttpResponse(request);
      response.setErrorBuffer("the HTTP library could not start");
    } else {
      response = perform(easy, request);
    }
    {
      std::lock_guard lock(mutex);
      inFlight = false;
      // An answer that finishes after shutdown began is dropped here without reaching the
      // scheduler.
      if (stopping) break;
    }
    deliver(request.getResponseCallback(), std::move(response));
  }
  if (easy != nullptr) curl_easy_cleanup(easy);
}

void HttpClient::globalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) ENGINE_LOG_ERROR(kTag, "cannot set up libcurl: %s", curl_easy_strerror(rc));
  });
}

const std::shared_ptr<HttpClient>& HttpClient::getInstance() {
  static const std::shared_ptr<HttpClient> instance = std::make_shared<HttpClient>();
  return instance;
}

void HttpClient::setDefaultScheduler(Scheduler* scheduler) {
  std::lock_guard lock(gDefaultSchedulerMutex);
  gDefaultScheduler = scheduler;
}

Scheduler* HttpClient::getDefaultScheduler() {
  std::lock_guard lock(gDefaultSchedulerMutex);
  return gDefaultScheduler;
}

HttpClient::HttpClient(Scheduler* scheduler) : _shared(std::make_shared<Shared>()) {
  // Must come before any other curl call; call_once makes clients built at the same time on other
  // threads wait for it.
  globalInit();
  _shared->scheduler = scheduler;
  _shared->multi = curl_multi_init();
  if (_shared->multi == nullptr) ENGINE_LOG_ERROR(kTag, "cannot create a transfer handle");
}

// The worker uses the multi handle until it is joined, so shutdown has to finish before the
// cleanup.
HttpClient::~HttpClient() {
  shutdown();
  if (_shared->multi != nullptr) curl_multi_cleanup(_shared->multi);
}

// Send calls this with the mutex held, so two senders cannot both start a thread. The thread
// starts with the first queued request.
void HttpClient::startWorker() {
  if (_worker.joinable()) return;
  _worker = std::thread([shared = _shared] { shared->run(); });
}

void HttpClient::send(HttpRequest request) {
  // The local hook sees the request before the URL check, so it can answer addresses that are not
  // http or https.
  if (_localAnswer) {
    if (std::optional<HttpResponse> answer = _localAnswer(request)) {
      _shared->deliver(request.getResponseCallback(), std::move(*answer));
      return;
    }
  }
  if (!hasWebScheme(request.getUrl()) || _shared->multi == nullptr) {
    const char* why = _shared->multi == nullptr ? "the HTTP library could not start" : "not an http(s) URL";
    ENGINE_LOG_WARN(kTag, "%s: %s", logName(request.getUrl(), request.getTag()).c_str(), why);
    HttpResponse response(request);
    response.setErrorBuffer(why);
    _shared->deliver(request.getResponseCallback(), std::move(response));
    return;
  }
  {
    std::lock_guard lock(_shared->mutex);
    if (_shared->stopping) {
      ENGINE_LOG_WARN(kTag, "%s: the client has shut down; not sent",
                      logName(request.getUrl(), request.getTag()).c_str());
      // Unlike a bad URL, which gets an error answer, a request sent after shutdown never has its
      // callback called.
      return;
    }
    _shared->queue.push_back(std::move(request));
    // Started under the same lock that shutdown takes to set stopping: either shutdown finds this
    // worker to join, or send has seen the flag and queued nothing.
    startWorker();
  }
  _shared->wake.notify_one();
}

void HttpClient::shutdown() {
  {
    std::lock_guard lock(_shared->mutex);
    if (_shared->stopping && !_worker.joinable()) return;
    _shared->stopping = true;
    _shared->queue.clear();
  }
  _shared->alive->store(false);
  // Set before the wakeup below; otherwise the worker could wake, see no stop and sleep for up to
  // another second. The condition variable wakes an idle worker, the curl call one in
  // mid-transfer.
  _shared->stop.store(true);
  _shared->wake.notify_all();
  if (_shared->multi != nullptr) curl_multi_wakeup(_shared->multi);
  if (_worker.joinable()) _worker.join();
}

std::size_t HttpClient::getPendingCount() const {
  std::lock_guard lock(_shared->mutex);
  return _shared->queue.size() + (_shared->inFlight ? 1 : 0);
}

}  // namespace engine
