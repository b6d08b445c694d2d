/*
 * Keeps one JSON object in memory and mirrors it to a file, optionally enciphered. Loading tries
 * the file, then its previous version, then falls back to an empty object; saving serialises the
 * whole document and replaces the file. Both paths share _storedCopyGood, which decides whether
 * the copy being replaced is kept as the previous version.
 */
#include "progression/SPFileModel.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "progression/SPEncryption.h"
#include "progression/StoredJson.h"

namespace {
constexpr const char* kTag = "SPFileModel";
}

SPFileModel::SPFileModel() { document.SetObject(); }

SPFileModel::SPFileModel(std::string name) : fileName(std::move(name)) {
  document.SetObject();
  // During construction this call resolves to SPFileModel::preload, not an override, and
  // `encrypted` is still false, so the file is read as plain JSON.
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
  const auto& files = engine::FileUtils::getInstance();
  const bool written = _storedCopyGood ? files->replaceFileKeepingPrevious(getFilePath(), bytes)
                                       : files->writeFileAtomically(getFilePath(), bytes);
  // After damage, the first successful write overwrites the bad copy without keeping it; from the
  // second write on, the replaced copy is good and is kept.
  if (written) _storedCopyGood = true;
  return written;
}

bool SPFileModel::compactText(std::string& text) const {
  rapidjson::StringBuffer buffer;
  bool written = false;
  if (encrypted) {
    // The cipher keeps only 7-bit text (a byte of 0x80 or more deciphers to nothing), so
    // every other character is written as its \u escape.
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>> writer(buffer);
    written = document.Accept(writer);
  } else {
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    written = document.Accept(writer);
  }
  if (!written) {
    ENGINE_LOG_WARN(kTag, "%s holds text that cannot be stored; the file is left as it was",
                    fileName.c_str());
    return false;
  }
  text.assign(buffer.GetString(), buffer.GetSize());
  return true;
}

bool SPFileModel::readDocument(const std::string& path) {
  std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
  if (encrypted) text = SPEncryption::decryptString(text);
  rapidjson::Document parsed;
  std::string why;
  if (!parseStoredJson(text, parsed, why)) {
    // Empty and undecipherable texts are common damage and need no detail.
    if (!text.empty()) ENGINE_LOG_WARN(kTag, "%s: %s", path.c_str(), why.c_str());
    return false;
  }
  if (!parsed.IsObject()) return false;
  // Parsing into a local document leaves the current one intact on failure. The swap exchanges
  // allocators too, so the old tree is freed on return and references into it become invalid.
  document.Swap(parsed);
  return true;
}

void SPFileModel::preload() {
  if (fileName.empty()) {
    ENGINE_LOG_WARN(kTag, "Yo forgot to set file name");
    return;
  }
  const auto& files = engine::FileUtils::getInstance();
  const std::string path = getFilePath();
  // Lowered before anything is written, so that creating the file below does not rotate anything
  // into the previous version's place.
  _storedCopyGood = false;
  if (!files->isFileExist(path)) {
    // A file that cannot be created is not an error here: the document works in memory
    // and every later save tries again.
    writeText("{}");
  }
  if (readDocument(path)) {
    _storedCopyGood = true;
    return;
  }
  ENGINE_LOG_WARN(kTag, "invalida data");
  _storedCopyGood = false;

  const std::string previous = engine::FileUtils::previousVersionPath(path);
  const bool hasPrevious = files->isFileExist(previous);
  if (hasPrevious && readDocument(previous)) {
    ENGINE_LOG_WARN(kTag, "%s was damaged; repaired from its previous version", fileName.c_str());
    // The damaged copy is replaced at once; the previous version stays as it was.
    std::string text;
    // _storedCopyGood is still false here, which makes writeText overwrite the damaged file
    // instead of rotating it over the version just read. A successful write raises the flag.
    if (compactText(text)) writeText(text);
    return;
  }
  ENGINE_LOG_WARN(kTag, "%s is damaged and %s; starting it empty", fileName.c_str(),
                  hasPrevious ? "so is its previous version" : "has no previous version");
  // The flag stays false, so the next save replaces the damaged file without keeping it.
  document.SetObject();
}

void SPFileModel::save() {
  std::string text;
  if (compactText(text)) writeText(text);
}

void SPFileModel::clear() {
  const auto& files = engine::FileUtils::getInstance();
  files->writeFileAtomically(getFilePath(), "");
  files->removeFile(engine::FileUtils::previousVersionPath(getFilePath()));
  // The file now holds no JSON object, so the next save must not keep it as a previous version.
  _storedCopyGood = false;
}
