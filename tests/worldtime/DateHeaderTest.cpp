// Reading a time server's Date header: the text it becomes, the time in the device's zone,
// and every kind of header that must count as wrong data rather than a date.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/HttpResponse.h"
#include "progression/SPWorldTimeDelegate.h"
#include "progression/SPWorldTimeRequest.h"

namespace {

// Runs the test in a given time zone and puts the previous one back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (_old) {
      setenv("TZ", _old->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> _old;
};

std::string answerWith(const std::string& lines) { return "HTTP/1.1 200 OK\r\n" + lines + "\r\n"; }

TEST(DateHeader, TheExampleBecomesDayMonthYearTimeInTheDevicesZone) {
  const std::string header = answerWith("Server: test\r\nDate: Tue, 20 Dec 2016 22:40:05 GMT\r\n");
  {
    TimeZone utc("UTC0");
    const auto date = SPWorldTimeRequest::parseDateHeader(header);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->parts, (std::vector<std::string>{"20", "12", "2016", "22:40:05"}));
    EXPECT_EQ(date->time, 1482273605);  // 2016-12-20 22:40:05 read as UTC
  }
  {
    TimeZone eastern("EST5");
    const auto date = SPWorldTimeRequest::parseDateHeader(header);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->time, 1482273605 + 5 * 3600);  // the same wall time, five hours west
  }
}

TEST(DateHeader, SummerDatesReadAsStandardTimeSoTheClockNeverJumpsAnHour) {
  // The calendar record starts zeroed (no daylight saving): 12:00 in a CET/CEST zone is
  // 11:00 UTC in July as in January, so world time advances evenly through the year.
  TimeZone central("CET-1CEST,M3.5.0,M10.5.0/3");
  const auto july =
      SPWorldTimeRequest::parseDateHeader(answerWith("Date: Fri, 01 Jul 2016 12:00:00 GMT\r\n"));
  ASSERT_TRUE(july.has_value());
  EXPECT_EQ(july->time, 1467370800);
}

TEST(DateHeader, ReadsWhatRealServersSend) {
  TimeZone utc("UTC0");
  struct Case {
    const char* header;
    std::vector<std::string> parts;
  } cases[] = {
      {"date: Fri, 01 Jan 2021 00:00:00 GMT\r\n", {"01", "1", "2021", "00:00:00"}},
      {"DATE:Mon, 31 May 2027 23:59:59 GMT\r\n", {"31", "5", "2027", "23:59:59"}},
      {"Content-Type: text/html\r\nDate: Sat, 09 Sep 2023 09:09:09 GMT\r\nConnection: close\r\n",
       {"09", "9", "2023", "09:09:09"}},
      {"Date: Tue, 20 Dec 2016 22:40:05 GMT\r\n", {"20", "12", "2016", "22:40:05"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const auto date = SPWorldTimeRequest::parseDateHeader(answerWith(c.header));
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->parts, c.parts);
  }
  // A 405 to a POST is still a dated answer; an interim block before it counts for nothing.
  const auto afterInterim = SPWorldTimeRequest::parseDateHeader(
      "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 405 Method Not Allowed\r\nDate: Tue, 20 Dec 2016 22:40:05 "
      "GMT\r\n\r\n");
  ASSERT_TRUE(afterInterim.has_value());
  EXPECT_EQ(afterInterim->time, 1482273605);
}

TEST(DateHeader, AnythingElseIsWrongDataNotADate) {
  TimeZone utc("UTC0");
  const char* cases[] = {
      "",
      "HTTP/1.1 200 OK\r\n\r\n",
      "HTTP/1.1 200 OK\r\nServer: nothing dated\r\n\r\n",
      // "Date" somewhere other than at the start of a line names no Date header.
      "HTTP/1.1 200 OK\r\nX-Date: Tue, 20 Dec 2016 22:40:05 GMT\r\n\r\n",
      "HTTP/1.1 200 OK\r\nX-Note: Date: Tue, 20 Dec 2016 22:40:05 GMT\r\n\r\n",
      "HTTP/1.1 200 OK\r\nDate:\r\n\r\n",
      "HTTP/1.1 200 OK\r\nDate: Tue 20 Dec 2016 22:40:05 GMT\r\n\r\n",   // no comma
      "HTTP/1.1 200 OK\r\nDate: Tue,\r\n\r\n",                           // nothing after it
      "HTTP/1.1 200 OK\r\nDate: Tue, 20 Dec 2016 224005 GMT\r\n\r\n",    // no colon
      "HTTP/1.1 200 OK\r\nDate: Tue, 20 Xyz 2016 22:40:05 GMT\r\n\r\n",  // no month
      "HTTP/1.1 200 OK\r\nDate: Tue, 20 dec 2016 22:40:05 GMT\r\n\r\n",  // month names have case
      "HTTP/1.1 200 OK\r\nDate: X, Dec 20 2016 22:40:05 GMT\r\n\r\n",    // month only at the start
      "HTTP/1.1 200 OK\r\nDate: Tue, 20 Dec 2016 22:40\r\n\r\n",         // no seconds
      "HTTP/1.1 200 OK\r\nDate: Tue, 20 Dec 20x6 22:40:05 GMT\r\n\r\n",  // not all read
      "HTTP/1.1 200 OK\r\nDate: Tue, 32 Dec 2016 22:40:05 GMT\r\n\r\n",  // day out of range
      "HTTP/1.1 200 OK\r\nDate: Tue, 20 Dec 2016 25:40:05 GMT\r\n\r\n",  // hour out of range
      "HTTP/1.1 200 OK\r\nDate: Mon, 01 Jan 1900 00:00:00 GMT\r\n\r\n",  // a zeroed record's year
      "HTTP/1.1 200 OK\r\nDate: Fri, 31 Dec 1999 23:59:59 GMT\r\n\r\n",
      "HTTP/1.1 200 OK\r\nDate: Fri, 01 Jan 2101 00:00:00 GMT\r\n\r\n",
      "HTTP/1.1 200 OK\r\nDate: Sun, 01 Jan 2040 00:00:00 GMT\r\n\r\n",    // past an int's seconds
      "HTTP/1.1 200 OK\r\nDate: Tuesday, 20-Dec-16 22:40:05 GMT\r\n\r\n",  // obsolete form
      "HTTP/1.1 200 OK\r\nDate: Tue Dec 20 22:40:05 2016\r\n\r\n",         // asctime form
      "HTTP/1.1 200 OK\r\nDate: ,:\r\n\r\n",
      "Date: Tue, 20 Dec",
  };
  for (const char* header : cases) {
    SCOPED_TRACE(header);
    EXPECT_FALSE(SPWorldTimeRequest::parseDateHeader(header).has_value());
  }
}

TEST(DateHeader, MonthsAreKeptInNameOrder) {
  std::vector<std::string> names;
  for (const auto& [name, number] : SPWorldTimeRequest::getMonths()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Apr", "Aug", "Dec", "Feb", "Jan", "Jul", "Jun", "Mar", "May",
                                             "Nov", "Oct", "Sep"}));
  EXPECT_EQ(SPWorldTimeRequest::getMonths().at("Sep"), 9);
}

// Which outcome an answer is: only a missing answer is "not received"; any HTTP status with a
// Date header is data.
struct Outcomes : SPWorldTimeDelegate {
  std::vector<std::string> heard;
  void didReceiveDataFrom(SPWorldTimeRequest*, int time, std::vector<std::string> parts) override {
    heard.push_back("data " + std::to_string(time) + " " + parts.at(3));
  }
  void didNotReceiveDataFrom(SPWorldTimeRequest*) override { heard.push_back("none"); }
  void didReceiveWrongDataFrom(SPWorldTimeRequest*) override { heard.push_back("wrong"); }
};

TEST(DateHeader, AnswersAreSortedIntoTheThreeOutcomes) {
  TimeZone utc("UTC0");
  struct Case {
    const char* name;
    bool succeeded;
    long code;
    const char* header;
    const char* outcome;
    bool gotResponse;
  } cases[] = {
      {"refused", false, 0, "", "none", false},
      {"timed out half-way", false, 0, "HTTP/1.1 200 OK\r\nDate: Tue, 20 Dec 2016 22:40:05 GMT\r\n", "none",
       false},
      {"200", true, 200, "HTTP/1.1 200 OK\r\nDate: Tue, 20 Dec 2016 22:40:05 GMT\r\n\r\n",
       "data 1482273605 22:40:05", true},
      {"301", true, 301, "HTTP/1.1 301 Moved\r\nDate: Tue, 20 Dec 2016 22:40:05 GMT\r\n\r\n",
       "data 1482273605 22:40:05", true},
      {"405", true, 405, "HTTP/1.1 405 Not Allowed\r\nDate: Tue, 20 Dec 2016 22:40:05 GMT\r\n\r\n",
       "data 1482273605 22:40:05", true},
      {"no Date", true, 200, "HTTP/1.1 200 OK\r\n\r\n", "wrong", true},
      {"bad Date", true, 500, "HTTP/1.1 500 Oops\r\nDate: soon\r\n\r\n", "wrong", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RefPtr<SPWorldTimeRequest> request(SPWorldTimeRequest::create());
    Outcomes outcomes;
    request->setDelegate(&outcomes);
    engine::HttpResponse response;
    response.setSucceed(c.succeeded);
    response.setResponseCode(c.code);
    response.setResponseHeader(c.header);
    request->didReceiveData(response);
    EXPECT_EQ(outcomes.heard, std::vector<std::string>{c.outcome});
    EXPECT_EQ(request->getDidGetResponse(), c.gotResponse);
  }
}

TEST(DateHeader, TheRequestIsABodylessPostToThePrimaryOrFallback) {
  engine::RefPtr<SPWorldTimeRequest> request(SPWorldTimeRequest::create());
  EXPECT_EQ(request->getParams(), "");
  EXPECT_EQ(request->getRequestType(), 1);
  EXPECT_EQ(static_cast<engine::HttpMethod>(request->getRequestType()), engine::HttpMethod::Post);
  SPWorldTimeRequest::setServerUrls("http://127.0.0.1:1/a", "http://127.0.0.1:1/b");
  EXPECT_EQ(request->getUrl(0), "http://127.0.0.1:1/a");
  EXPECT_EQ(request->getUrl(1), "http://127.0.0.1:1/b");
  EXPECT_EQ(request->getUrl(2), "");
  SPWorldTimeRequest::setServerUrls("", "");  // the build's servers again
  EXPECT_EQ(request->getUrl(0).rfind("http", 0), 0u);
  EXPECT_NE(request->getUrl(0), "http://127.0.0.1:1/a");
  EXPECT_NE(request->getUrl(1), "http://127.0.0.1:1/b");
}

}  // namespace
