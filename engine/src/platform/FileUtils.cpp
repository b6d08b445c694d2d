#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  return "./tarvix-data/";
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
}

std::string FileUtils::getResourceRoot() const {
  std::lock_guard lock(_mutex);
  return _resourceRoot;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
  std::lock_guard lock(_mutex);
  _searchPaths = std::move(paths);
  _reportedMissing.clear();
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
  const fs::path root(_resourceRoot);
  std::error_code ec;
  const fs::path absoluteRoot = fs::absolute(root, ec);
  const fs::path base = ec ? root : absoluteRoot;
  for (const std::string& searchPath : _searchPaths) {
    const fs::path candidate = (base / searchPath / relative).lexically_normal();
    if (isRegularFile(candidate.string())) return candidate.string();
  }
  const fs::path candidate = (base / relative).lexically_normal();
  if (isRegularFile(candidate.string())) return candidate.string();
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
  const std::string full = lookup(name);
  return !full.empty() && isRegularFile(full);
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
    path = _writablePath.empty() ? defaultWritablePath() : _writablePath;
  }
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) {
    std::lock_guard lock(_mutex);
    if (_reportedMissing.insert("writable:" + path).second) {
      ENGINE_LOG_ERROR(kTag, "cannot create the data directory %s: %s", path.c_str(),
                       ec.message().c_str());
    }
  }
  return path;
}

void FileUtils::setWritablePath(const std::string& directory) {
  std::lock_guard lock(_mutex);
  _writablePath = directory;
  if (!_writablePath.empty() && _writablePath.back() != '/') _writablePath += '/';
}

std::string FileUtils::writableTarget(const std::string& path) const {
  if (fs::path(path).is_absolute()) return path;
  return getWritablePath() + path;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes) const {
  if (path.empty()) {
    ENGINE_LOG_WARN(kTag, "atomic write without a file name");
    return false;
  }
  const std::string target = writableTarget(path);
  fs::path directory = fs::path(target).parent_path();
  if (directory.empty()) directory = ".";

  // The temp file must live in the same directory: rename is only atomic within one file
  // system, and the directory entry is what the final fsync makes durable.
  std::string temp = target + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    ENGINE_LOG_WARN(kTag, "cannot write %s: %s", target.c_str(), std::strerror(errno));
    return false;
  }

  const auto fail = [&](const char* step) {
    const int error = errno;
    ENGINE_LOG_WARN(kTag, "cannot write %s (%s): %s", target.c_str(), step, std::strerror(error));
    ::unlink(temp.c_str());
    return false;
  };

  // Keep the permissions the old file had; a new file gets the usual rw-r--r--.
  struct stat old {};
  const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return fail("write");
  }
  if (::close(fd) != 0) return fail("close");
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename");

  // The new content is in place from here on; a failing directory fsync only means the
  // rename might not survive a power cut, so it is reported but not a failed write.
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0 || ::fsync(dirFd) != 0) {
    ENGINE_LOG_WARN(kTag, "cannot sync the directory of %s: %s", target.c_str(),
                    std::strerror(errno));
  }
  if (dirFd >= 0) ::close(dirFd);
  return true;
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
