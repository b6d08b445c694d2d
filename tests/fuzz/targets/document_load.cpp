// A stored document loaded from any bytes (and any previous version beside it): loading never
// fails, the document is an object, and what a save writes loads back the same.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "progression/SPFileModel.h"

namespace {

class FuzzDocument : public SPFileModel {
 public:
  explicit FuzzDocument(bool enciphered) {
    fileName = "doc";
    encrypted = enciphered;
    preload();
  }
  bool isObject() const { return document.IsObject(); }
  std::string text() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
  }
};

std::string loadAndSave(bool enciphered) {
  auto* document = new FuzzDocument(enciphered);
  FUZZ_CHECK(document->isObject());
  const std::string text = document->text();
  document->save();
  document->release();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string& folder = fuzz::setUp();
  const fuzz::Halves input = fuzz::split(data, size);
  const bool enciphered = (input.selector & 0x80) != 0;
  fuzz::writeFile(folder + "doc", input.first);
  std::error_code ignored;
  if (input.second.empty())
    std::filesystem::remove(folder + "doc.prev", ignored);
  else
    fuzz::writeFile(folder + "doc.prev", input.second);

  const std::string loaded = loadAndSave(enciphered);
  FUZZ_CHECK(loadAndSave(enciphered) == loaded);
  return 0;
}
