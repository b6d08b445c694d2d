#pragma once
// The HTTP client: requests run one after another on one worker thread, and every answer is
// handed to the main thread through a scheduler, so callbacks run during a scheduler update.
//
// A client built with a scheduler uses that one (it must outlive the client). The shared
// instance uses the default scheduler as it is when an answer is ready; the director's
// wiring sets it, and clears it before its scheduler goes away. An answer that finds no
// scheduler is dropped with a log line.
//
// Shutting down (or destroying the client) cancels the request in flight, drops the queue,
// joins the worker, and makes answers already handed over but not yet run do nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

class Scheduler;

class HttpClient {
 public:
  /// Answers a request without the network, or returns nothing to let it go out as usual.
  using LocalAnswer = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

  static const std::shared_ptr<HttpClient>& getInstance();
  static void setDefaultScheduler(Scheduler* scheduler);
  static Scheduler* getDefaultScheduler();
  /// Sets the HTTP library up for the process. It must happen before other threads start;
  /// hosts call it first thing in main. Constructing a client also calls it (only the first
  /// call does anything).
  static void globalInit();

  /// `scheduler` null: the default scheduler, looked up when each answer is ready.
  explicit HttpClient(Scheduler* scheduler = nullptr);
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

  /// Queues the request; the worker starts with the first one. Its callback runs later, on
  /// the main thread, with the answer or the failure (never from inside this call).
  void send(HttpRequest request);
  /// Main thread. Safe to call twice; the client sends nothing afterwards.
  void shutdown();
  /// Requests queued or in flight.
  std::size_t getPendingCount() const;
  /// Main thread. From now on `answer` is asked first for every request sent; what it
  /// answers is handed to the main thread like a network answer (never run inside send), so
  /// it arrives at the next scheduler update, the same frame on every run. Hosts that must
  /// repeat a run exactly install one. Empty: every request goes to the network again.
  void setLocalAnswer(LocalAnswer answer) { _localAnswer = std::move(answer); }

 private:
  struct Shared;
  void startWorker();

  std::shared_ptr<Shared> _shared;
  std::thread _worker;
  LocalAnswer _localAnswer;
};

}  // namespace engine
