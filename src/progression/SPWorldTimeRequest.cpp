/*
 * Sends one HTTP query for the time and turns the answer's Date header into seconds plus its text
 * parts. Control runs from perform through the HTTP client's callback to didReceiveData, which
 * calls parseDateHeader and then reports one of three outcomes to the delegate. The callback and
 * the request share a small link object whose pointer the destructor clears, so a late answer
 * finds nothing to call. init has to run before perform, because it fills in the method, body and
 * tag that perform copies. The server addresses are held once for the whole process, not per
 * request.
 */
#include "progression/SPWorldTimeRequest.h"

#include <tarvix/BuildSettings.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <sstream>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"
#include "progression/SPWorldTimeDelegate.h"

namespace {

constexpr const char* kTag = "WorldTime";
// The name the HTTP client logs this request by: the server addresses stay out of the log.
constexpr const char* kRequestName = "world time";
constexpr const char* kDateFormat = "%d %m %Y %H:%M:%S";

// The member initialisers read the build settings, so any freshly made ServerUrls holds the
// built-in pair; setServerUrls relies on this to restore a server.
struct ServerUrls {
  std::string primary = tarvix::build::kTimeServer;
  std::string fallback = tarvix::build::kTimeServerFallback;
};

ServerUrls& serverUrls() {
  static ServerUrls urls;
  return urls;
}

std::vector<std::string> splitAtWhitespace(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; stream >> part;) parts.push_back(part);
  return parts;
}

}  // namespace

SPWorldTimeRequest* SPWorldTimeRequest::create() { return engine::createAutoreleased<SPWorldTimeRequest>(); }

SPWorldTimeRequest::SPWorldTimeRequest() : _link(std::make_shared<Link>()) { _link->request = this; }

SPWorldTimeRequest::~SPWorldTimeRequest() { _link->request = nullptr; }

// The virtual getters are asked here and not in the constructor, where an override in a derived
// class would not be reached.
bool SPWorldTimeRequest::init() {
  _request.setMethod(static_cast<engine::HttpMethod>(getRequestType()));
  _request.setRequestData(getParams());
  _request.setTag(kRequestName);
  return true;
}

std::string SPWorldTimeRequest::getParams() { return {}; }

std::string SPWorldTimeRequest::getUrl(int index) {
  switch (index) {
    case kPrimaryUrl:
      return serverUrls().primary;
    case kFallbackUrl:
      return serverUrls().fallback;
    default:
      return {};
  }
}

int SPWorldTimeRequest::getRequestType() { return static_cast<int>(engine::HttpMethod::Post); }

SPWorldTimeDelegate* SPWorldTimeRequest::getDelegate() { return _delegate; }
void SPWorldTimeRequest::setDelegate(SPWorldTimeDelegate* delegate) { _delegate = delegate; }
bool SPWorldTimeRequest::getDidGetResponse() { return _didGetResponse; }
void SPWorldTimeRequest::setDidGetResponse(bool value) { _didGetResponse = value; }

void SPWorldTimeRequest::perform(int urlIndex) {
  // A copy goes out, so _request stays a template without an address and each call starts from the
  // same method, body and tag.
  engine::HttpRequest outgoing = _request;
  outgoing.setUrl(getUrl(urlIndex));
  // The callback holds the link, never the request: it is destroyed on the HTTP worker, and
  // reference counts are for the main thread only.
  outgoing.setResponseCallback([link = _link](const engine::HttpResponse& response) {
    if (link->request == nullptr) return;
    // A delegate may drop its handle while it is being told, as SPWorldTime does; without this
    // extra reference the request would be destroyed inside its own didReceiveData.
    const engine::RefPtr<SPWorldTimeRequest> keep(link->request);
    keep->didReceiveData(response);
  });
  engine::HttpClient::getInstance()->send(std::move(outgoing));
}

void SPWorldTimeRequest::didReceiveData(const engine::HttpResponse& response) {
  if (!response.isSucceed()) {
    ENGINE_LOG_INFO(kTag, "no answer from the time server");
    if (_delegate) _delegate->didNotReceiveDataFrom(this);
    return;
  }
  setDidGetResponse(true);
  std::optional<ServerDate> date = parseDateHeader(response.getResponseHeader());
  if (!date) {
    ENGINE_LOG_WARN(kTag, "the time server's answer (HTTP %ld) has no readable Date header",
                    response.getResponseCode());
    if (_delegate) _delegate->didReceiveWrongDataFrom(this);
    return;
  }
  if (_delegate) _delegate->didReceiveDataFrom(this, date->time, std::move(date->parts));
}

std::optional<SPWorldTimeRequest::ServerDate> SPWorldTimeRequest::parseDateHeader(
    const std::string& headerText) {
  engine::HttpResponse answer;
  answer.setResponseHeader(headerText);
  std::string text = answer.getHeaderValue("Date");

  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  // The min covers a text that ends at the comma: "Tue," has 4 characters and comma + 2 is 5, so
  // everything goes and the colon search below then fails.
  text.erase(0, std::min(text.size(), comma + 2));

  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  // For "20 Dec 2016 22:40:05 GMT" the last colon is at index 17, so 20 characters stay. Without
  // the min, a text cut short after the colon would be padded with null characters.
  text.resize(std::min(text.size(), colon + 3));

  bool monthFound = false;
  for (const auto& [name, number] : getMonths()) {
    const std::size_t at = text.find(name, 1);
    if (at == std::string::npos) continue;
    text.replace(at, name.size(), std::to_string(number));
    monthFound = true;
    break;
  }
  if (!monthFound) return std::nullopt;

  std::tm calendar;
  // strptime sets just the fields its format names. Zeroing the rest gives mktime a defined
  // record, with tm_isdst 0 meaning standard time.
  std::memset(&calendar, 0, sizeof calendar);
  const char* end = strptime(text.c_str(), kDateFormat, &calendar);
  // strptime may stop early and still succeed, so its end pointer must match the end of the text;
  // trailing characters reject the date.
  if (end == nullptr || end != text.c_str() + text.size()) return std::nullopt;
  const int year = calendar.tm_year + 1900;
  if (year < kEarliestYear || year > kLatestYear) return std::nullopt;
  const std::time_t seconds = std::mktime(&calendar);
  // mktime's failure is -1; world time and timer starts are stored as int seconds.
  if (seconds <= 0 || seconds > INT_MAX) return std::nullopt;

  // The parts come from the rewritten text, not from the calendar record: "20 12 2016 22:40:05"
  // gives "20", "12", "2016" and "22:40:05".
  return ServerDate{static_cast<int>(seconds), splitAtWhitespace(text)};
}

const std::map<std::string, int>& SPWorldTimeRequest::getMonths() {
  static const std::map<std::string, int> months = {
      {"Jan", 1}, {"Feb", 2}, {"Mar", 3}, {"Apr", 4},  {"May", 5},  {"Jun", 6},
      {"Jul", 7}, {"Aug", 8}, {"Sep", 9}, {"Oct", 10}, {"Nov", 11}, {"Dec", 12},
  };
  return months;
}

void SPWorldTimeRequest::setServerUrls(std::string primary, std::string fallback) {
  const ServerUrls builtIn;
  serverUrls().primary = primary.empty() ? builtIn.primary : std::move(primary);
  serverUrls().fallback = fallback.empty() ? builtIn.fallback : std::move(fallback);
}
