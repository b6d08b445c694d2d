/*
 * Finds one header's value by walking the raw header text line by line, matching the name without
 * regard to case.
 */
#include "engine/platform/HttpResponse.h"

#include <cctype>
#include <strings.h>

namespace engine {

namespace {

std::string trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

std::string HttpResponse::getHeaderValue(const std::string& name) const {
  // An interim answer ("100 Continue") may come first; the final answer's block counts.
  std::string found;
  bool haveFound = false;
  std::size_t position = 0;
  while (position < _header.size()) {
    std::size_t end = _header.find('\n', position);
    if (end == std::string::npos) end = _header.size();
    const std::string line = _header.substr(position, end - position);
    // If the last line has no newline, end is the text's size, so this step also ends the loop.
    position = end + 1;
    if (line.rfind("HTTP/", 0) == 0) {
      found.clear();
      haveFound = false;
      continue;
    }
    const std::size_t colon = line.find(':');
    // The first match in a block wins. The colon must sit right after the name: for "ETag" only a
    // line with its colon at index 4 is compared.
    if (haveFound || colon == std::string::npos || colon != name.size()) continue;
    if (strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
      found = trim(line.substr(colon + 1));
      haveFound = true;
    }
  }
  return found;
}

}  // namespace engine
