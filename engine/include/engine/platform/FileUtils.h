#pragma once
// Files: where resources are found, and the per-user directory the game may write to.
//
// Paths. An absolute path always means itself. A relative path is a name under one of two
// roots, and what is done with it picks the root: the read operations (fullPathForFilename,
// isFileExist, getStringFromFile, getDataFromFile) look it up as a resource, through the
// search paths in order (e.g. {"HD"}) and then the resource root itself; the write operations
// (writeFileAtomically, replaceFileKeepingPrevious, removeFile, createDirectory,
// removeStaleTemporaries) place it inside the writable directory. The writable directory is
// always absolute (a relative one is resolved against the working directory when it is set),
// so every path built from getWritablePath() is absolute and names the same file to both.
//
// Everything here runs on the main thread, except lookups and reads, which the texture
// loader may also make (they lock).
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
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
  /// Replaces the default (tests, the host's --data-dir). A relative path is made absolute
  /// against the working directory now; a missing trailing '/' is added. An empty path goes
  /// back to the default.
  void setWritablePath(const std::string& directory);

  /// Replaces the file at `path` (relative paths are taken inside the writable directory) so
  /// that a reader sees either the old or the new content, never a mix, even when power is
  /// lost: temp file beside it, write, fsync, rename over, fsync the directory. On failure the
  /// old file is left as it was, the temp file removed, and false returned with a log line.
  bool writeFileAtomically(const std::string& path, std::string_view bytes) const;
  /// The same replacement, but the file it replaces stays beside it as
  /// previousVersionPath(path) (a hard link, so keeping it costs no copy). At every moment
  /// `path` holds the old or the new content and the previous version the one before or the
  /// old one. Without an old file there is nothing to keep and the previous version is left
  /// as it was.
  bool replaceFileKeepingPrevious(const std::string& path, std::string_view bytes) const;
  /// Where replaceFileKeepingPrevious keeps the version before the current one.
  static std::string previousVersionPath(const std::string& path);
  /// Removes the temp files that atomic writes killed halfway left in the writable
  /// directory (their names end in ".tmp-" and six letters or digits). A temp file whose
  /// writer is still at work (it holds a lock on it) is left alone. Returns how many were
  /// removed; start-up calls it once.
  int removeStaleTemporaries() const;
  /// Removes a file (relative: inside the writable directory). False when it did not exist or
  /// could not be removed.
  bool removeFile(const std::string& path) const;
  /// Creates a directory and its parents (relative: inside the writable directory). True when
  /// it exists afterwards.
  bool createDirectory(const std::string& path) const;

 private:
  std::string lookup(const std::string& name) const;
  std::string writableTarget(const std::string& path) const;
  bool replaceFile(const std::string& path, std::string_view bytes, bool keepPrevious) const;

  mutable std::mutex _mutex;
  std::string _resourceRoot;
  std::vector<std::string> _searchPaths;
  std::string _writablePath;  // empty: the default
  mutable std::set<std::string> _reportedMissing;
  /// Names found under the resource root and where: a sprite made every frame from the same
  /// name must not search the disk every time. Cleared when the root or the search paths change.
  mutable std::unordered_map<std::string, std::string> _found;
};

}  // namespace engine
