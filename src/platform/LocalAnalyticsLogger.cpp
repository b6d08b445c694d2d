/*
 * Writes analytics events as lines of JSON and numbers the sessions by reading the same file back.
 * initialise fixes the path and finds the last session number, startSession raises it and writes
 * the opening line, and logEvent stamps each event with the current number. Both writers build the
 * whole line in memory and hand it to append. An empty _path means not yet initialised, so either
 * of them can be the first call.
 */
#include "platform/LocalAnalyticsLogger.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <ctime>
#include <fstream>

#include "engine/base/JsonNesting.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr const char* kLogTag = "Analytics";

std::shared_ptr<AnalyticsLogger>& current() {
  static std::shared_ptr<AnalyticsLogger> logger = std::make_shared<LocalAnalyticsLogger>();
  return logger;
}

/// The highest session number in the file (lines that are not JSON objects are skipped).
int lastSession(const std::string& path) {
  std::ifstream in(path);
  int last = 0;
  std::string line;
  while (std::getline(in, line)) {
    // The nesting check comes before the parse, and the iterative flag keeps the parser from
    // recursing on nested input.
    if (!engine::jsonNestingWithin(line)) continue;
    rapidjson::Document event;
    event.Parse<rapidjson::kParseIterativeFlag>(line.c_str());
    if (event.HasParseError() || !event.IsObject()) continue;
    auto session = event.FindMember("session");
    // IsInt must hold before GetInt may be called, so a session stored as text or too large for an
    // int is passed over. Lines with sessions 3, 5 and 4 give 5, and the next startSession writes
    // 6.
    if (session != event.MemberEnd() && session->value.IsInt() && session->value.GetInt() > last) {
      last = session->value.GetInt();
    }
  }
  return last;
}

}  // namespace

std::shared_ptr<AnalyticsLogger> AnalyticsLogger::getInstance() { return current(); }

void AnalyticsLogger::setInstance(std::shared_ptr<AnalyticsLogger> logger) {
  // Null puts a new local logger in place, so getInstance does not return null.
  current() = logger ? std::move(logger) : std::make_shared<LocalAnalyticsLogger>();
}

void LocalAnalyticsLogger::initialise() {
  _path = engine::FileUtils::getInstance()->getWritablePath() + kFileName;
  _session = lastSession(_path);
}

void LocalAnalyticsLogger::startSession() {
  if (_path.empty()) initialise();
  ++_session;
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("time");
  writer.Int64(static_cast<int64_t>(std::time(nullptr)));
  writer.Key("session");
  writer.Int(_session);
  writer.Key("event");
  writer.String("session_start");
  writer.EndObject();
  append(buffer.GetString());
}

void LocalAnalyticsLogger::logEvent(const std::string& category, const std::string& action,
                                    const std::string& label, long long value) {
  if (_path.empty()) initialise();
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("time");
  writer.Int64(static_cast<int64_t>(std::time(nullptr)));
  writer.Key("session");
  writer.Int(_session);
  writer.Key("category");
  // The explicit length keeps text after an embedded null character. The writer escapes control
  // characters, so a line break in a category, action or label cannot split the record that
  // lastSession later reads line by line.
  writer.String(category.c_str(), static_cast<rapidjson::SizeType>(category.size()));
  writer.Key("action");
  writer.String(action.c_str(), static_cast<rapidjson::SizeType>(action.size()));
  writer.Key("label");
  writer.String(label.c_str(), static_cast<rapidjson::SizeType>(label.size()));
  writer.Key("value");
  writer.Int64(static_cast<int64_t>(value));
  writer.EndObject();
  append(buffer.GetString());
}

void LocalAnalyticsLogger::append(const std::string& line) {
  // Append mode creates the file when it is absent and keeps earlier sessions' lines, which the
  // numbering depends on.
  std::FILE* file = std::fopen(_path.c_str(), "ab");
  if (!file) {
    ENGINE_LOG_WARN(kLogTag, "cannot append to %s; event dropped", _path.c_str());
    return;
  }
  const std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), file);
  std::fflush(file);
  std::fclose(file);
}
