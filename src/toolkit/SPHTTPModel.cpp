/*
 * Sends a subclass's request and sorts the answer into success or failure. performDataRequest
 * marks the model as in flight, and didReceiveData clears that mark before checking transport,
 * status and JSON in turn, so the delegate gets one report per answer.
 */
#include "toolkit/SPHTTPModel.h"

#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"
#include "toolkit/SPHTTPModelDelegate.h"

namespace {
constexpr const char* kTag = "SPHTTPModel";
}

SPHTTPModel* SPHTTPModel::create() { return engine::createAutoreleased<SPHTTPModel>(); }

void SPHTTPModel::performDataRequest() {
  engine::HttpRequest request(getRequestType(), getUrl());
  request.setTag(kTag);
  const std::string params = getParams();
  if (!params.empty()) request.setRequestData(params);
  // The request holds the model until its answer has been handled.
  request.setResponseCallback([keep = engine::RefPtr<SPHTTPModel>(this)](
                                  const engine::HttpResponse& response) { keep->didReceiveData(response); });
  // Set before sending, so that the answer's handler is what clears it.
  _inFlight = true;
  engine::HttpClient::getInstance()->send(std::move(request));
}

void SPHTTPModel::didReceiveData(const engine::HttpResponse& response) {
  _inFlight = false;
  _didGetResponse = true;
  // Without a delegate the body is not even parsed, and the document stays as it was.
  if (!_delegate) return;
  if (!response.isSucceed()) {
    _delegate->httpModelDidFail(this, "error receiving data, check response data");
    return;
  }
  const std::string& body = response.getResponseData();
  if (response.getResponseCode() != 200) {
    _delegate->httpModelDidFail(this, "error receiving data, msg : " + body);
    return;
  }
  rapidjson::Document parsed;
  parsed.Parse(body.c_str(), body.size());
  if (parsed.HasParseError()) {
    ENGINE_LOG_INFO(kTag, "an answer is not JSON (offset %zu)", parsed.GetErrorOffset());
    _delegate->httpModelDidFail(
        this, std::string("error parsing data, ") + rapidjson::GetParseError_En(parsed.GetParseError()));
    return;
  }
  // Swapped in only after a clean parse, so a failed answer leaves the previous document in place,
  // and before the delegate is told, so it can read the new one.
  _document.Swap(parsed);
  _delegate->httpModelDidReceive(this, body);
}
