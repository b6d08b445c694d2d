#include "progression/SPFileModel.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "progression/SPEncryption.h"

namespace {
constexpr const char* kTag = "SPFileModel";
}

SPFileModel::SPFileModel() { document.SetObject(); }

SPFileModel::SPFileModel(std::string name) : fileName(std::move(name)) {
  document.SetObject();
  preload();
}

SPFileModel::~SPFileModel() = default;

std::string SPFileModel::getFileName() const { return fileName; }

std::string SPFileModel::getFilePath() {
  return engine::FileUtils::getInstance()->getWritablePath() + fileName;
}

rapidjson::Document::AllocatorType& SPFileModel::getAllocator() { return document.GetAllocator(); }

bool SPFileModel::writeText(const std::string& text) {
  const std::string bytes = encrypted ? SPEncryption::encryptString(text) : text;
  return engine::FileUtils::getInstance()->writeFileAtomically(getFilePath(), bytes);
}

void SPFileModel::preload() {
  if (fileName.empty()) {
    ENGINE_LOG_WARN(kTag, "Yo forgot to set file name");
    return;
  }
  const auto& files = engine::FileUtils::getInstance();
  const std::string path = getFilePath();
  if (!files->isFileExist(path)) {
    // A file that cannot be created is not an error here: the document works in memory
    // and every later save tries again.
    writeText("{}");
  }

  std::string text = files->getStringFromFile(path);
  if (encrypted) text = SPEncryption::decryptString(text);
  document.Parse(text.c_str(), text.size());
  if (document.HasParseError() || !document.IsObject()) {
    ENGINE_LOG_WARN(kTag, "invalida data");
    document.SetObject();
  }
}

void SPFileModel::save() {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  writeText(std::string(buffer.GetString(), buffer.GetSize()));
}

void SPFileModel::clear() { engine::FileUtils::getInstance()->writeFileAtomically(getFilePath(), ""); }
