#pragma once
// What a world-time request reports when its answer has been read. Every operation runs on
// the main thread, from inside the request's answer handler; the request stays alive until
// the handler has returned, so a delegate may drop its own handle to it there.
#include <string>
#include <vector>

class SPWorldTimeRequest;

class SPWorldTimeDelegate {
 public:
  virtual ~SPWorldTimeDelegate() = default;

  /// The server's Date header was read: `time` is that calendar time in the device's time
  /// zone, in seconds; `dateParts` are its day, month number, year and "hh:mm:ss".
  virtual void didReceiveDataFrom(SPWorldTimeRequest* request, int time, std::vector<std::string> dateParts) {
  }
  /// No HTTP answer at all: no connection, a refused port, a timeout.
  virtual void didNotReceiveDataFrom(SPWorldTimeRequest* request) {}
  /// An HTTP answer came, but without a Date header that reads as a sane date.
  virtual void didReceiveWrongDataFrom(SPWorldTimeRequest* request) {}
};
