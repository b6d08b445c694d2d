/*
 * Supplies a skeletonSheets that ignores its arguments and reports success.
 */
#include "Generator.hpp"
#include "SheetSkeletons.hpp"
namespace assetgen {
bool skeletonSheets(const Manifest&, const std::string&, int) { return true; }
}
