// tarvix_sheet: makes the gallery's contact sheet of one screen size.
//
//   tarvix_sheet OUT.png TITLE PICTURE.png...
//
// Each picture is captioned with its file name (without ".png"). A picture that cannot be
// read is named on stderr and left out; the sheet is written when at least one could be.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ContactSheet.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: tarvix_sheet OUT.png TITLE PICTURE.png...\n");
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
