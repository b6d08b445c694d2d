#pragma once
// The base of the stored JSON documents: one file in the writable directory, held in memory
// as a JSON object and written back whole after every change.
//
// A file that is missing is created holding an empty object. Writes replace the file
// atomically, so a process killed during a save leaves the old or the new text, and each
// save keeps the version it replaces beside it (FileUtils::previousVersionPath). A file
// whose text is not an object (damaged from outside, cut, a JSON array, nested absurdly deep)
// is repaired from that previous version, with a log line; only when the previous version is
// damaged or missing too is the document read as an empty object, and the concrete document
// then adds its defaults and saves, which resets it to its first-launch state.
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Ref.h"

class SPFileModel : public engine::Ref {
 public:
  /// Stores the name and loads the file as plain (not enciphered) JSON.
  explicit SPFileModel(std::string fileName);
  ~SPFileModel() override;

  /// Loads the file into `document`, creating the file with "{}" first when it is missing.
  virtual void preload();
  virtual std::string getFileName() const;
  /// The writable directory followed directly by the file name.
  virtual std::string getFilePath();

  /// Writes `document` compactly (members in stored order), enciphered when `encrypted`.
  /// A file that cannot be written is left alone silently; the next save tries again.
  void save();
  rapidjson::Document::AllocatorType& getAllocator();
  /// Leaves an empty file on disk and drops the previous version (an emptied document is
  /// not damage to repair); `document` is not changed.
  void clear();

 protected:
  /// For the concrete documents: they set `fileName` and `encrypted`, then call their own
  /// `preload()`.
  SPFileModel();

  /// Writes `text` to the file, enciphered when `encrypted`; false when it could not. The
  /// replaced file becomes the previous version only when it was a good copy.
  bool writeText(const std::string& text);

  rapidjson::Document document;
  std::string fileName;
  bool encrypted = false;

 private:
  /// Reads `path` into `document`; false (document unchanged) when it does not hold an object.
  bool readDocument(const std::string& path);
  /// The document as compact JSON; false (with a log line) when it holds what JSON cannot say.
  bool compactText(std::string& text) const;

  /// Whether the file on disk is known to hold a good copy. A damaged copy is never rotated
  /// into the previous version's place, where it would push out the version that repaired it.
  bool _storedCopyGood = false;
};
