#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "FileUtils";
// Atomic writes name their temp file "<target>.tmp-XXXXXX" (mkostemp's six characters).
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempRandomLength = 6;
constexpr const char* kPreviousSuffix = ".prev";

std::string defaultResourceRoot() {
  if (const char* env = std::getenv("TARVIX_RESOURCES"); env != nullptr && *env != '\0') {
    return env;
  }
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "resources";
  return (exe.parent_path() / "resources").string();
}

std::string defaultWritablePath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return (fs::path(xdg) / "tarvix").string() + "/";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return (fs::path(home) / ".local/share/tarvix").string() + "/";
  }
  // No home at all (a bare service account): keep the data beside the working directory
  // rather than refusing to run.
  return "tarvix-data/";
}

// Documents are reached as getWritablePath() + name, and a relative result would be read as
// a resource name and written inside the writable directory a second time: the writable
// directory is therefore always absolute.
std::string absoluteDirectory(const std::string& directory) {
  std::error_code ec;
  fs::path absolute = fs::absolute(directory, ec);
  if (ec) absolute = directory;
  const fs::path resolved = fs::weakly_canonical(absolute, ec);
  std::string path = (ec ? absolute : resolved).string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path + "/";
}

bool isTempName(std::string_view name) {
  if (name.size() < kTempMarker.size() + kTempRandomLength) return false;
  const std::size_t marker = name.size() - kTempRandomLength - kTempMarker.size();
  if (name.substr(marker, kTempMarker.size()) != kTempMarker) return false;
  for (const char c : name.substr(name.size() - kTempRandomLength)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Writes all of `bytes`, riding out short writes and signals.
bool writeAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

template <typename Container>
bool readWholeFile(const std::string& path, Container& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

const std::shared_ptr<FileUtils>& FileUtils::getInstance() {
  static const std::shared_ptr<FileUtils> instance = std::make_shared<FileUtils>();
  return instance;
}

FileUtils::FileUtils() : _resourceRoot(defaultResourceRoot()) {}

void FileUtils::setResourceRoot(const std::string& path) {
  std::lock_guard lock(_mutex);
  _resourceRoot = path;
  _reportedMissing.clear();
  _found.clear();
}

std::string FileUtils::getResourceRoot() const {
  std::lock_guard lock(_mutex);
  return _resourceRoot;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
  std::lock_guard lock(_mutex);
  _searchPaths = std::move(paths);
  _reportedMissing.clear();
  _found.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard lock(_mutex);
  return _searchPaths;
}

std::string FileUtils::lookup(const std::string& name) const {
  if (name.empty()) return {};
  const fs::path relative(name);
  if (relative.is_absolute()) return name;

  std::lock_guard lock(_mutex);
  if (auto known = _found.find(name); known != _found.end()) return known->second;
  const fs::path root(_resourceRoot);
  std::error_code ec;
  const fs::path absoluteRoot = fs::absolute(root, ec);
  const fs::path base = ec ? root : absoluteRoot;
  for (const std::string& searchPath : _searchPaths) {
    const fs::path candidate = (base / searchPath / relative).lexically_normal();
    if (isRegularFile(candidate.string())) return _found[name] = candidate.string();
  }
  const fs::path candidate = (base / relative).lexically_normal();
  if (isRegularFile(candidate.string())) return _found[name] = candidate.string();
  return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  std::string full = lookup(name);
  if (full.empty()) {
    std::lock_guard lock(_mutex);
    if (_reportedMissing.insert(name).second) {
      ENGINE_LOG_WARN(kTag, "no file named '%s' under %s", name.c_str(), _resourceRoot.c_str());
    }
  }
  return full;
}

bool FileUtils::isFileExist(const std::string& name) const {
  if (name.empty()) return false;
  // A relative name was found on the disk when it was looked up.
  if (!fs::path(name).is_absolute()) return !lookup(name).empty();
  return isRegularFile(name);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::string text;
  const std::string full = fullPathForFilename(name);
  if (full.empty()) return text;
  if (!readWholeFile(full, text)) {
    ENGINE_LOG_WARN(kTag, "cannot read '%s'", full.c_str());
    text.clear();
  }
  return text;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
  std::vector<std::uint8_t> data;
  const std::string full = fullPathForFilename(name);
  if (full.empty()) return data;
  if (!readWholeFile(full, data)) {
    ENGINE_LOG_WARN(kTag, "cannot read '%s'", full.c_str());
    data.clear();
  }
  return data;
}

std::string FileUtils::getWritablePath() const {
  std::string path;
  {
    std::lock_guard lock(_mutex);
    path = _writablePath.empty() ? absoluteDirectory(defaultWritablePath()) : _writablePath;
  }
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) {
    std::lock_guard lock(_mutex);
    if (_reportedMissing.insert("writable:" + path).second) {
      ENGINE_LOG_ERROR(kTag, "cannot create the data directory %s: %s", path.c_str(), ec.message().c_str());
    }
  }
  return path;
}

void FileUtils::setWritablePath(const std::string& directory) {
  const std::string path = directory.empty() ? std::string() : absoluteDirectory(directory);
  std::lock_guard lock(_mutex);
  _writablePath = path;
}

std::string FileUtils::writableTarget(const std::string& path) const {
  if (fs::path(path).is_absolute()) return path;
  return getWritablePath() + path;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes) const {
  return replaceFile(path, bytes, false);
}

bool FileUtils::replaceFileKeepingPrevious(const std::string& path, std::string_view bytes) const {
  return replaceFile(path, bytes, true);
}

std::string FileUtils::previousVersionPath(const std::string& path) { return path + kPreviousSuffix; }

bool FileUtils::replaceFile(const std::string& path, std::string_view bytes, bool keepPrevious) const {
  if (path.empty()) {
    ENGINE_LOG_WARN(kTag, "atomic write without a file name");
    return false;
  }
  const std::string target = writableTarget(path);
  fs::path directory = fs::path(target).parent_path();
  if (directory.empty()) directory = ".";

  // The temp file must live in the same directory: rename is only atomic within one file
  // system, and the directory entry is what the final fsync makes durable.
  std::string temp = target + std::string(kTempMarker) + std::string(kTempRandomLength, 'X');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    ENGINE_LOG_WARN(kTag, "cannot write %s: %s", target.c_str(), std::strerror(errno));
    return false;
  }
  // Held until the rename is done: it tells removeStaleTemporaries that this writer is alive.
  // The kernel drops it when the process dies, which is what makes a leftover stale.
  ::flock(fd, LOCK_EX);

  const auto fail = [&](const char* step) {
    const int error = errno;
    ENGINE_LOG_WARN(kTag, "cannot write %s (%s): %s", target.c_str(), step, std::strerror(error));
    ::unlink(temp.c_str());
    ::close(fd);
    return false;
  };

  // Keep the permissions the old file had; a new file gets the usual rw-r--r--.
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  const mode_t mode = hadOld ? (old.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) return fail("write");

  if (keepPrevious && hadOld && S_ISREG(old.st_mode)) {
    // A second name for the old content, put in the previous version's place by a rename:
    // the previous version is the older or the old one at every moment. The link's own temp
    // name shares this write's random part, so it is unique too, and swept if a kill leaves it.
    const std::string previous = previousVersionPath(target);
    const std::string link =
        previous + std::string(kTempMarker) + temp.substr(temp.size() - kTempRandomLength);
    ::unlink(link.c_str());
    if (::link(target.c_str(), link.c_str()) != 0 || ::rename(link.c_str(), previous.c_str()) != 0) {
      ENGINE_LOG_WARN(kTag, "cannot keep the previous version of %s: %s", target.c_str(),
                      std::strerror(errno));
      ::unlink(link.c_str());
    }
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename");
  ::close(fd);

  // The new content is in place from here on; a failing directory fsync only means the
  // rename might not survive a power cut, so it is reported but not a failed write.
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0 || ::fsync(dirFd) != 0) {
    ENGINE_LOG_WARN(kTag, "cannot sync the directory of %s: %s", target.c_str(), std::strerror(errno));
  }
  if (dirFd >= 0) ::close(dirFd);
  return true;
}

int FileUtils::removeStaleTemporaries() const {
  const std::string folder = getWritablePath();
  std::vector<std::string> candidates;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (isTempName(it->path().filename().string())) candidates.push_back(it->path().string());
  }
  int removed = 0;
  for (const std::string& path : candidates) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info {};
    // A writer that still holds its lock is mid-write; only a dead writer's file goes.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(path.c_str()) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  if (removed > 0) {
    ENGINE_LOG_INFO(kTag, "removed %d temp file%s left by interrupted writes in %s", removed,
                    removed == 1 ? "" : "s", folder.c_str());
  }
  return removed;
}

bool FileUtils::removeFile(const std::string& path) const {
  if (path.empty()) return false;
  const std::string target = writableTarget(path);
  std::error_code ec;
  const bool removed = fs::remove(target, ec);
  if (ec) ENGINE_LOG_WARN(kTag, "cannot remove %s: %s", target.c_str(), ec.message().c_str());
  return removed && !ec;
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  const std::string target = writableTarget(path);
  std::error_code ec;
  fs::create_directories(target, ec);
  if (ec) {
    ENGINE_LOG_WARN(kTag, "cannot create %s: %s", target.c_str(), ec.message().c_str());
    return false;
  }
  return fs::is_directory(target, ec);
}

}  // namespace engine
