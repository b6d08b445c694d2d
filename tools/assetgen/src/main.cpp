// assetgen: writes every image, font, sound and skeleton the game names.
//   assetgen [--manifest FILE] --out DIR [--sets SD,HD,HDR] [--only images,fonts,sounds,skeletons]
//            [--threads N]
//   assetgen [--manifest FILE] --sheet DIR
#include "Generator.hpp"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#ifndef ASSETGEN_MANIFEST
// Used only when the build does not define the macro; --manifest overrides either value.
#define ASSETGEN_MANIFEST "manifest.json"
#endif

using namespace assetgen;

namespace {

// Empty items are dropped, so "images,,fonts," gives two entries.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string item;
  while (std::getline(ss, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

// Returns the exit code for a bad command line, so callers can return its result directly.
int usage() {
  std::fprintf(stderr,
               "usage: assetgen [--manifest FILE] --out DIR [--sets SD,HD,HDR] "
               "[--only images,fonts,sounds,skeletons] [--threads N]\n"
               "       assetgen [--manifest FILE] --sheet DIR\n");
  return 2;
}

}  // namespace

// Exit codes are 0 for success, 1 when the manifest cannot be loaded or output fails, and 2 for
// bad arguments or a selection that matches nothing.
int main(int argc, char** argv) {
  std::string manifestPath = ASSETGEN_MANIFEST, outDir, sheetDir, sets, only;
  int threads = usableCores();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Advances i past the value it takes. An option at the very end yields an empty string, so a
    // trailing --out is caught by the check below and a trailing --threads becomes 1.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--manifest") manifestPath = value();
    else if (a == "--out") outDir = value();
    else if (a == "--sheet") sheetDir = value();
    else if (a == "--sets") sets = value();
    else if (a == "--only") only = value();
    else if (a == "--threads") threads = std::max(1, std::atoi(value().c_str()));
    else return usage();
  }
  if (outDir.empty() && sheetDir.empty()) return usage();
  Manifest m;
  if (!loadManifest(manifestPath, m)) return 1;
  const auto start = std::chrono::steady_clock::now();
  // Sheet mode wins over --out when both are given, and --sets and --only are not consulted.
  if (!sheetDir.empty()) return writeSheets(m, sheetDir, threads) ? 0 : 1;

  Selection sel;
  if (!only.empty()) {
    // Every family is switched off first, so that only the listed ones come back on.
    sel.images = sel.fonts = sel.sounds = sel.skeletons = false;
    for (const auto& f : split(only)) {
      if (f == "images") sel.images = true;
      else if (f == "fonts") sel.fonts = true;
      else if (f == "sounds") sel.sounds = true;
      else if (f == "skeletons") sel.skeletons = true;
      else {
        std::fprintf(stderr, "assetgen: unknown family %s\n", f.c_str());
        return 2;
      }
    }
  }
  // Both sides are wrapped in commas so that whole names match: HD is not found inside ",HDR,".
  // Selected sets keep the manifest's order.
  for (const auto& set : m.sets)
    if (sets.empty() || ("," + sets + ",").find("," + set.root + ",") != std::string::npos)
      sel.sets.push_back(set);
  if (sel.sets.empty()) {
    std::fprintf(stderr, "assetgen: no resource set matches %s\n", sets.c_str());
    return 2;
  }

  Output out(outDir);
  std::vector<Job> jobs;
  if (sel.images) addImageJobs(jobs, m, sel, out);
  if (sel.fonts) addFontJobs(jobs, m, sel, out);
  if (sel.sounds) addSoundJobs(jobs, m, sel, out);
  if (sel.skeletons) addSkeletonJobs(jobs, m, sel, out);
  // Read before the move, since a moved-from vector has no dependable size.
  const size_t count = jobs.size();
  runJobs(std::move(jobs), threads);
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: %d files from %zu jobs on %d threads in %.1f s\n", out.written(), count,
              threads, secs);
  // The summary is printed even when writes failed; the exit code tells a calling script.
  if (out.failures() > 0) {
    std::fprintf(stderr, "assetgen: %d files could not be written\n", out.failures());
    return 1;
  }
  return 0;
}
