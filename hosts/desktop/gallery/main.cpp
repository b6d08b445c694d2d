// tarvix_sheet: makes the gallery's contact sheet of one screen size, or a small copy of one
// picture.
//
//   tarvix_sheet OUT.png TITLE PICTURE.png...
//   tarvix_sheet --small WIDTH OUT.png PICTURE.png
//
// Each picture is captioned with its file name (without ".png"). A picture that cannot be
// read is named on stderr and left out; the sheet is written when at least one could be.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ContactSheet.h"

namespace {

int smallCopy(const std::string& widthText, const std::string& out, const std::string& in) {
  const int width = std::atoi(widthText.c_str());
  engine::Image picture;
  std::string error;
  if (width < 1 || !engine::Image::loadFile(in, picture, &error)) {
    std::fprintf(stderr, "tarvix_sheet: no small copy of %s: %s\n", in.c_str(),
                 width < 1 ? "the width wants a positive number" : error.c_str());
    return 1;
  }
  if (!tarvix::gallery::scaleDown(picture, width).savePng(out, &error)) {
    std::fprintf(stderr, "tarvix_sheet: cannot write %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--small") return smallCopy(argv[2], argv[3], argv[4]);
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: tarvix_sheet OUT.png TITLE PICTURE.png...\n"
                 "       tarvix_sheet --small WIDTH OUT.png PICTURE.png\n");
    return 2;
  }
  std::vector<tarvix::gallery::SheetEntry> entries;
  for (int i = 3; i < argc; ++i) {
    tarvix::gallery::SheetEntry entry;
    std::string error;
    if (!engine::Image::loadFile(argv[i], entry.picture, &error)) {
      std::fprintf(stderr, "tarvix_sheet: %s left out: %s\n", argv[i], error.c_str());
      continue;
    }
    entry.name = std::filesystem::path(argv[i]).stem().string();
    entries.push_back(std::move(entry));
  }
  if (entries.empty()) {
    std::fprintf(stderr, "tarvix_sheet: no picture could be read\n");
    return 1;
  }
  const engine::Image sheet = tarvix::gallery::makeContactSheet(argv[2], entries);
  std::string error;
  if (!sheet.savePng(argv[1], &error)) {
    std::fprintf(stderr, "tarvix_sheet: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::printf("tarvix_sheet: %zu pictures in %s\n", entries.size(), argv[1]);
  return 0;
}
