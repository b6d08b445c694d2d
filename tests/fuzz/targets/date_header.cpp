// The world clock's Date header reader on any answer headers: it reads a date or nothing, and
// a date it reads in the servers' own shape, written out again as a server would, reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "progression/SPWorldTimeRequest.h"

namespace {

bool digits(const std::string& text, std::size_t least, std::size_t most) {
  if (text.size() < least || text.size() > most) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool canonical(const std::vector<std::string>& parts) {
  if (parts.size() != 4 || !digits(parts[0], 1, 2) || !digits(parts[1], 1, 2) || !digits(parts[2], 4, 4))
    return false;
  const long month = std::strtol(parts[1].c_str(), nullptr, 10);
  if (month < 1 || month > 12) return false;
  const std::string& time = parts[3];
  const std::size_t first = time.find(':'), second = time.rfind(':');
  return first != std::string::npos && second != first && digits(time.substr(0, first), 1, 2) &&
         digits(time.substr(first + 1, second - first - 1), 1, 2) && digits(time.substr(second + 1), 1, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string headers(reinterpret_cast<const char*>(data), size);
  const auto date = SPWorldTimeRequest::parseDateHeader(headers);
  if (!date) return 0;
  FUZZ_CHECK(date->time > 0);
  FUZZ_CHECK(!date->parts.empty());
  // The parts are the read text split at spaces; only a date in the servers' own shape (day,
  // month, year, h:mm:ss) is written out again. The steps take other texts strptime accepts
  // ("Tue,21 Dec2012" reads as the 1st, in parts that are not these).
  if (!canonical(date->parts)) return 0;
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
