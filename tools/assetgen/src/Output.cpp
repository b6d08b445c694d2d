/*
 * Puts generated bytes at root, set and relative path joined, and counts files written and failed.
 * writeText and copyFile both hand their bytes to write, which does the counting; copyFile adds a
 * failure itself only when its source cannot be opened.
 */
#include "Output.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace assetgen {

namespace fs = std::filesystem;

void Output::write(const std::string& set, const std::string& relative,
                   const std::vector<unsigned char>& bytes) {
  const fs::path p = fs::path(root_) / set / relative;
  // The error code overload reports instead of throwing; a directory that could not be made shows
  // up as a failed open below.
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state and the write does nothing, so one check
  // covers both.
  if (!out) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", p.c_str());
    ++failures_;
    return;
  }
  ++written_;
}

void Output::writeText(const std::string& set, const std::string& relative,
                       const std::string& text) {
  write(set, relative, std::vector<unsigned char>(text.begin(), text.end()));
}

bool Output::copyFile(const std::string& from, const std::string& set,
                      const std::string& relative) {
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "assetgen: missing source file %s\n", from.c_str());
    ++failures_;
    return false;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  write(set, relative, bytes);
  return true;
}

}  // namespace assetgen
