#pragma once
// One HTTP request whose answer is a JSON document. Subclasses say where and what to send
// (getUrl, getParams, getRequestType); performDataRequest sends it through the engine's HTTP
// client, and the answer, on the main thread, is parsed and reported to the delegate:
//
//   200 and JSON          the document is kept, httpModelDidReceive(model, body)
//   200 and no JSON       httpModelDidFail(model, "error parsing data, ...")
//   no answer             httpModelDidFail(model, "error receiving data, check response data")
//   any other status      httpModelDidFail(model, "error receiving data, msg : <body>")
//
// A request in flight keeps its model alive, so the owner may let go of it at once. The
// delegate is not owned; an owner that goes away first clears it.
#include <rapidjson/document.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/HttpRequest.h"

namespace engine {
class HttpResponse;
}

class SPHTTPModelDelegate;

class SPHTTPModel : public engine::Ref {
 public:
  /// Where a model sends when its subclass names no address of its own.
  static constexpr const char* kDefaultUrl = "https://tarvix.example/api";

  static SPHTTPModel* create();
  virtual bool init() { return true; }

  /// The request's body; nothing is sent as body when empty.
  virtual std::string getParams() { return ""; }
  virtual std::string getUrl() { return kDefaultUrl; }
  virtual engine::HttpMethod getRequestType() { return engine::HttpMethod::Post; }
  virtual SPHTTPModelDelegate* getDelegate() const { return _delegate; }
  virtual void setDelegate(SPHTTPModelDelegate* delegate) { _delegate = delegate; }
  virtual bool getDidGetResponse() const { return _didGetResponse; }
  virtual void setDidGetResponse(bool value) { _didGetResponse = value; }

  void performDataRequest();
  /// The answer handler (also callable by tests with a made-up answer).
  void didReceiveData(const engine::HttpResponse& response);

  /// The parsed document of the last 200 answer.
  const rapidjson::Document& getDocument() const { return _document; }
  bool isRequestInFlight() const { return _inFlight; }

 private:
  SPHTTPModelDelegate* _delegate = nullptr;
  bool _didGetResponse = false;
  bool _inFlight = false;
  rapidjson::Document _document;
};
