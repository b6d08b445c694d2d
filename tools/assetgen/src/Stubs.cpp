#include "Generator.hpp"
#include "SheetSkeletons.hpp"
namespace assetgen {
void addSoundJobs(std::vector<Job>&, const Manifest&, const Selection&, Output&) {}
void addSkeletonJobs(std::vector<Job>&, const Manifest&, const Selection&, Output&) {}
bool skeletonSheets(const Manifest&, const std::string&, int) { return true; }
}
