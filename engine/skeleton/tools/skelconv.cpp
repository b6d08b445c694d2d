// skelconv IN.json OUT.skel   converts a skeleton to the binary form and prints its summary
// skelconv --summary FILE     prints the summary of a JSON or binary skeleton
//
// No atlas is needed: attachments keep their region paths and are resolved when the game loads
// the file. The output is written only when the binary form reads back equal to the input.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine::skeleton;

namespace {

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::unique_ptr<SkeletonData> load(const std::string& path) {
  std::string bytes;
  if (!readFile(path, bytes)) {
    std::fprintf(stderr, "skelconv: cannot read %s\n", path.c_str());
    return nullptr;
  }
  std::unique_ptr<SkeletonData> data;
  std::string error;
  if (path.ends_with(".skel")) {
    SkeletonBinary reader;
    data = reader.readSkeletonData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    error = reader.getError();
  } else {
    SkeletonJson reader;
    data = reader.readSkeletonData(bytes);
    error = reader.getError();
  }
  if (!data) std::fprintf(stderr, "skelconv: %s: %s\n", path.c_str(), error.c_str());
  return data;
}

int usage() {
  std::fprintf(stderr, "usage: skelconv IN.json OUT.skel\n       skelconv --summary FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return usage();
  const std::string first = argv[1], second = argv[2];
  if (first == "--summary") {
    const auto data = load(second);
    if (!data) return 1;
    std::printf("%s", data->describe().c_str());
    return 0;
  }
  const auto data = load(first);
  if (!data) return 1;
  const std::vector<uint8_t> bytes = SkeletonBinary::write(*data);
  SkeletonBinary check;
  const auto back = check.readSkeletonData(bytes.data(), bytes.size());
  if (!back || !(*back == *data)) {
    std::fprintf(stderr, "skelconv: %s: the binary form does not read back equal\n", first.c_str());
    return 1;
  }
  std::ofstream out(second, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "skelconv: cannot write %s\n", second.c_str());
    return 1;
  }
  std::printf("%s", data->describe().c_str());
  std::printf("wrote %s (%zu bytes)\n", second.c_str(), bytes.size());
  return 0;
}
