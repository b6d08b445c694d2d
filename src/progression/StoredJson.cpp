#include "progression/StoredJson.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <system_error>

#include "engine/base/JsonNesting.h"

namespace {

using rapidjson::SizeType;

// Forwards every event to the document, turning numbers (received as text) into the same
// kinds of value the reader makes: int or unsigned when they fit, 64-bit integers, else a
// double.
class ExactNumbers : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ExactNumbers> {
 public:
  explicit ExactNumbers(rapidjson::Document& document) : _document(document) {}

  bool Null() { return _document.Null(); }
  bool Bool(bool b) { return _document.Bool(b); }
  bool String(const char* s, SizeType n, bool copy) { return _document.String(s, n, copy); }
  bool Key(const char* s, SizeType n, bool copy) { return _document.Key(s, n, copy); }
  bool StartObject() { return _document.StartObject(); }
  bool EndObject(SizeType members) { return _document.EndObject(members); }
  bool StartArray() { return _document.StartArray(); }
  bool EndArray(SizeType elements) { return _document.EndArray(elements); }

  bool RawNumber(const char* text, SizeType length, bool) {
    const char* end = text + length;
    const std::string_view digits(text, length);
    if (digits.find_first_of(".eE") == std::string_view::npos) {
      if (text[0] == '-') {
        int64_t value = 0;
        if (std::from_chars(text, end, value).ec == std::errc())
          return value >= INT_MIN ? _document.Int(static_cast<int>(value)) : _document.Int64(value);
      } else {
        uint64_t value = 0;
        if (std::from_chars(text, end, value).ec == std::errc())
          return value <= UINT_MAX ? _document.Uint(static_cast<unsigned>(value)) : _document.Uint64(value);
      }
      // An integer beyond 64 bits is kept as the nearest double, as the reader does.
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    if (stop != end) return false;
    // The reader has refused numbers too large for a double already; what is left out of range
    // is too small for one, and reads as zero, as the reader would read it.
    if (error == std::errc::result_out_of_range)
      value = text[0] == '-' ? -0.0 : 0.0;
    else if (error != std::errc())
      return false;
    return _document.Double(value);
  }

 private:
  rapidjson::Document& _document;
};

}  // namespace

bool parseStoredJson(std::string_view text, rapidjson::Document& into, std::string& why) {
  if (!engine::jsonNestingWithin(text)) {
    why = "nests deeper than " + std::to_string(engine::kMaxJsonNesting) + " levels";
    return false;
  }
  rapidjson::MemoryStream memory(text.data(), text.size());
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
  rapidjson::Reader reader;
  rapidjson::ParseResult result;
  rapidjson::Document parsed;
  auto generate = [&](rapidjson::Document& document) {
    ExactNumbers handler(document);
    result =
        reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(stream, handler);
    return !result.IsError();
  };
  parsed.Populate(generate);
  if (result.IsError()) {
    why = std::string(rapidjson::GetParseError_En(result.Code())) + " at offset " +
          std::to_string(result.Offset());
    return false;
  }
  into.Swap(parsed);
  return true;
}
