#pragma once
// Files: where resources are found, and the per-user directory the game may write to.
//
// Resource names are relative to the resource root and looked up through the search paths
// in order (e.g. {"HD"}), then in the root itself. Absolute paths are taken as they are.
// Everything here runs on the main thread, except lookups and reads, which the texture
// loader may also make (they lock).
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static const std::shared_ptr<FileUtils>& getInstance();

  FileUtils();
  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

  // --- resources ------------------------------------------------------------------------
  /// Default: $TARVIX_RESOURCES, else the folder "resources" beside the executable.
  void setResourceRoot(const std::string& path);
  std::string getResourceRoot() const;
  /// Folders below the root, tried first and in order. Absolute entries are used as they are.
  void setSearchPaths(std::vector<std::string> paths);
  std::vector<std::string> getSearchPaths() const;

  /// The absolute path of `name`: absolute names pass through (existing or not); otherwise
  /// the first search path holding it, then the root. Empty when it is nowhere; each missing
  /// name is logged once.
  std::string fullPathForFilename(const std::string& name) const;
  /// Whether `name` (absolute, or a resource name) names an existing regular file. No log.
  bool isFileExist(const std::string& name) const;
  /// The whole file, or empty (with a log line) when it cannot be read.
  std::string getStringFromFile(const std::string& name) const;
  std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;

  // --- the writable directory -------------------------------------------------------------
  /// Ends with '/'. Default: $XDG_DATA_HOME/tarvix/, else $HOME/.local/share/tarvix/.
  /// Created when asked for (a failure is logged; the path is still returned).
  std::string getWritablePath() const;
  /// Replaces the default (tests, the host's --data-dir). A missing trailing '/' is added.
  /// An empty path goes back to the default.
  void setWritablePath(const std::string& directory);

  /// Replaces the file at `path` (relative paths are taken inside the writable directory) so
  /// that a reader sees either the old or the new content, never a mix, even when power is
  /// lost: temp file beside it, write, fsync, rename over, fsync the directory. On failure the
  /// old file is left as it was, the temp file removed, and false returned with a log line.
  bool writeFileAtomically(const std::string& path, std::string_view bytes) const;
  /// Removes a file (relative: inside the writable directory). False when it did not exist or
  /// could not be removed.
  bool removeFile(const std::string& path) const;
  /// Creates a directory and its parents (relative: inside the writable directory). True when
  /// it exists afterwards.
  bool createDirectory(const std::string& path) const;

 private:
  std::string lookup(const std::string& name) const;
  std::string writableTarget(const std::string& path) const;

  mutable std::mutex _mutex;
  std::string _resourceRoot;
  std::vector<std::string> _searchPaths;
  std::string _writablePath;  // empty: the default
  mutable std::set<std::string> _reportedMissing;
};

}  // namespace engine
