#pragma once
// One HTTP request as the game describes it; the client copies it when it is sent.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpResponse;

/// The numbers are part of the interface: callers store them (0 GET, 1 POST).
enum class HttpMethod : int { Get = 0, Post = 1 };

class HttpRequest {
 public:
  /// Runs on the main thread, during a scheduler update.
  using Callback = std::function<void(const HttpResponse& response)>;

  static constexpr float kDefaultTimeoutSeconds = 10.0f;

  HttpRequest() = default;
  HttpRequest(HttpMethod method, std::string url, Callback callback = {})
      : _method(method), _url(std::move(url)), _callback(std::move(callback)) {}

  void setMethod(HttpMethod method) { _method = method; }
  HttpMethod getMethod() const { return _method; }
  /// Only http:// and https:// URLs are sent; any other fails without touching the network.
  void setUrl(std::string url) { _url = std::move(url); }
  const std::string& getUrl() const { return _url; }
  /// Whole lines, "Name: value".
  void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
  void addHeader(std::string line) { _headers.push_back(std::move(line)); }
  const std::vector<std::string>& getHeaders() const { return _headers; }
  /// Sent with POST (an empty body is a valid POST); ignored for GET.
  void setRequestData(std::string body) { _body = std::move(body); }
  const std::string& getRequestData() const { return _body; }
  /// The whole exchange, connecting included, must finish within this; non-positive or
  /// non-finite values mean the default.
  void setTimeout(float seconds) { _timeoutSeconds = seconds; }
  float getTimeout() const { return _timeoutSeconds; }
  /// The largest answer body accepted, in bytes: a longer one stops the transfer and fails
  /// ("answer too large"). 0 means the client's own limit; a larger value than that limit
  /// does not raise it.
  void setMaxResponseBytes(std::size_t bytes) { _maxResponseBytes = bytes; }
  std::size_t getMaxResponseBytes() const { return _maxResponseBytes; }
  /// Free text that comes back in the response, to tell requests apart. The client's log
  /// lines name a tagged request by its tag, never by its URL or host.
  void setTag(std::string tag) { _tag = std::move(tag); }
  const std::string& getTag() const { return _tag; }
  void setResponseCallback(Callback callback) { _callback = std::move(callback); }
  const Callback& getResponseCallback() const { return _callback; }

 private:
  HttpMethod _method = HttpMethod::Get;
  std::string _url;
  std::vector<std::string> _headers;
  std::string _body;
  float _timeoutSeconds = kDefaultTimeoutSeconds;
  std::size_t _maxResponseBytes = 0;
  std::string _tag;
  Callback _callback;
};

}  // namespace engine
