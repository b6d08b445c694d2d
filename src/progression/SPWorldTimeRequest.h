#pragma once
// One request for the world time: an HTTP POST with no body to a public web server, whose
// answer's Date header gives the time. The answer is read on the main thread and reported to
// the delegate (SPWorldTimeDelegate.h).
//
// Servers: getUrl(0) is the primary, getUrl(1) the fallback. Both are build settings
// (TARVIX_TIME_SERVER, TARVIX_TIME_SERVER_FALLBACK); a host may replace them for a run
// (setServerUrls). Neither is ever logged.
//
// Any HTTP answer counts as a response, whatever its status: servers often answer a POST to
// their root with 301 or 405, and still date it. Only a transport failure (no answer at all)
// is "did not receive".
//
// Reading the Date header (parseDateHeader), step by step; a step that finds nothing means
// wrong data, and nothing is ever read outside the text:
//   1. the value of the header line named Date (any case, at the start of a line, in the
//      final answer's block): "Tue, 20 Dec 2016 22:40:05 GMT"
//   2. drop everything through the first ',' and the character after it: the weekday
//   3. keep the text through the two characters after its last ':': the zone goes
//   4. replace the first month name found after the first character (names tried in the
//      order of getMonths) by its number: "20 12 2016 22:40:05"
//   5. strptime "%d %m %Y %H:%M:%S" must read the whole text, the year must lie in 2000..2100,
//      and mktime of the zeroed calendar record (the device's time zone, standard time) must
//      give a positive time that fits an int.
// World time is only ever compared with itself, so the device's zone is as good as any; the
// stored timer starts depend on it staying the same conversion.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/HttpRequest.h"

namespace engine {
class HttpResponse;
}

class SPWorldTimeDelegate;

class SPWorldTimeRequest : public engine::Ref {
 public:
  /// A Date header as read: seconds, and the day, month number, year and "hh:mm:ss".
  struct ServerDate {
    int time = 0;
    std::vector<std::string> parts;
  };

  static constexpr int kPrimaryUrl = 0;
  static constexpr int kFallbackUrl = 1;
  static constexpr int kEarliestYear = 2000;
  static constexpr int kLatestYear = 2100;

  /// Autoreleased: the owner retains it (see perform).
  static SPWorldTimeRequest* create();
  bool init();

  SPWorldTimeRequest();
  ~SPWorldTimeRequest() override;

  /// The body: empty.
  virtual std::string getParams();
  /// 0 the primary server, 1 the fallback; any other index gives the empty string.
  virtual std::string getUrl(int index);
  /// 1, the engine's POST (engine::HttpMethod).
  virtual int getRequestType();
  /// Not owned; null silences the request.
  virtual SPWorldTimeDelegate* getDelegate();
  virtual void setDelegate(SPWorldTimeDelegate* delegate);
  /// Whether an HTTP answer (any status) has arrived.
  virtual bool getDidGetResponse();
  virtual void setDidGetResponse(bool value);

  /// Sends the request to getUrl(urlIndex) through the engine's HTTP client. The answer is
  /// read only while something holds the request: one dropped before its answer came hears
  /// nothing. While the answer is read the request holds itself.
  void perform(int urlIndex);
  /// Reads one answer and tells the delegate which of its three outcomes it is.
  void didReceiveData(const engine::HttpResponse& response);

  /// The date in a block of response header text, or nothing when it holds none that reads
  /// (the steps above). Pure apart from the device's time zone.
  static std::optional<ServerDate> parseDateHeader(const std::string& headerText);
  /// Month names and their numbers, in name order.
  static const std::map<std::string, int>& getMonths();

  /// Replaces the build's servers for this process; an empty URL puts the build's one back.
  static void setServerUrls(std::string primary, std::string fallback);

 private:
  /// What the HTTP callback holds: it may outlive the request, and finds it gone.
  struct Link {
    SPWorldTimeRequest* request = nullptr;
  };

  engine::HttpRequest _request;
  SPWorldTimeDelegate* _delegate = nullptr;
  bool _didGetResponse = false;
  std::shared_ptr<Link> _link;
};
