// The world clock's Date header reader on any answer headers: it reads a date or nothing, and
// a date it reads in the usual four parts, written out again as a server would, reads back the
// same. (The reading steps let strptime be lenient: "01Mar 2023" reads, in three parts.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "progression/SPWorldTimeRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string headers(reinterpret_cast<const char*>(data), size);
  const auto date = SPWorldTimeRequest::parseDateHeader(headers);
  if (!date) return 0;
  FUZZ_CHECK(date->time > 0);
  FUZZ_CHECK(!date->parts.empty());
  if (date->parts.size() != 4) return 0;  // day, month number, year, time of day
  // The month as strptime read it: "3", or "03" when a digit stood before the name.
  const long monthNumber = std::strtol(date->parts[1].c_str(), nullptr, 10);
  std::string month;
  for (const auto& [name, number] : SPWorldTimeRequest::getMonths())
    if (number == monthNumber) month = name;
  FUZZ_CHECK(!month.empty());
  // Without the zone: the reading keeps two characters after the last ':', and a time read
  // with one digit of seconds would keep the space before it.
  const std::string again = "HTTP/1.1 200 OK\r\nDate: Mon, " + date->parts[0] + " " + month + " " +
                            date->parts[2] + " " + date->parts[3] + "\r\n\r\n";
  const auto reread = SPWorldTimeRequest::parseDateHeader(again);
  FUZZ_CHECK(reread && reread->time == date->time);
  return 0;
}
