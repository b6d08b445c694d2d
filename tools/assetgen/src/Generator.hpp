// The families of generated files, each turned into independent jobs.
#pragma once

#include "Jobs.hpp"
#include "Manifest.hpp"
#include "Output.hpp"

#include <vector>

namespace assetgen {

struct Selection {
  bool images = true, fonts = true, sounds = true, skeletons = true;
  std::vector<ResourceSet> sets;  // the sets to write (default: all of the manifest)
};

void addImageJobs(std::vector<Job>& jobs, const Manifest& m, const Selection& s, Output& out);
void addFontJobs(std::vector<Job>& jobs, const Manifest& m, const Selection& s, Output& out);
void addSoundJobs(std::vector<Job>& jobs, const Manifest& m, const Selection& s, Output& out);
void addSkeletonJobs(std::vector<Job>& jobs, const Manifest& m, const Selection& s, Output& out);

// Gallery pictures for looking at the whole set at once.
bool writeSheets(const Manifest& m, const std::string& dir, int threads);

}  // namespace assetgen
