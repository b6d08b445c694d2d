#pragma once
// What came back for one request.
//
// "Succeeded" means an HTTP answer arrived, whatever its status code: a 404 succeeded with
// code 404. A refused connection, a timeout, a bad URL or a cancelled request did not
// succeed; its code is 0 and the error text says why.
#include <string>

#include "engine/platform/HttpRequest.h"

namespace engine {

class HttpResponse {
 public:
  HttpResponse() = default;
  explicit HttpResponse(const HttpRequest& request)
      : _url(request.getUrl()), _tag(request.getTag()), _method(request.getMethod()) {}

  bool isSucceed() const { return _succeeded; }
  long getResponseCode() const { return _code; }
  /// The status line and header lines as received, "\r\n" line ends included.
  const std::string& getResponseHeader() const { return _header; }
  const std::string& getResponseData() const { return _body; }
  const std::string& getErrorBuffer() const { return _error; }
  /// The value of the first header of that name (case-insensitive), trimmed; empty if none.
  std::string getHeaderValue(const std::string& name) const;

  const std::string& getUrl() const { return _url; }
  const std::string& getTag() const { return _tag; }
  HttpMethod getMethod() const { return _method; }

  void setSucceed(bool succeeded) { _succeeded = succeeded; }
  void setResponseCode(long code) { _code = code; }
  void setResponseHeader(std::string header) { _header = std::move(header); }
  void setResponseData(std::string body) { _body = std::move(body); }
  void setErrorBuffer(std::string error) { _error = std::move(error); }

 private:
  bool _succeeded = false;
  long _code = 0;
  std::string _header;
  std::string _body;
  std::string _error;
  std::string _url;
  std::string _tag;
  HttpMethod _method = HttpMethod::Get;
};

}  // namespace engine
