// The shipped fonts are copies of free Debian fonts under the names the code asks for.
#include "Generator.hpp"
#include "Text.hpp"

#include <cstdio>

namespace assetgen {

namespace {

Face faceForName(const std::string& name) {
  if (name.find("Bold") != std::string::npos) return Face::Bold;
  if (name.find("Regular") != std::string::npos) return Face::Regular;
  return Face::Button;
}

}  // namespace

void addFontJobs(std::vector<Job>& jobs, const Manifest& m, const Selection& s, Output& out) {
  for (const auto& name : m.fonts)
    for (const auto& set : s.sets)
      jobs.push_back({name + "@" + set.root, 0.5, [name, set, &out] {
                        out.copyFile(fontSourcePath(faceForName(name)), set.root, name);
                      }});
}

}  // namespace assetgen
