// The list of every resource the game names, read from manifest.json.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct ResourceSet {
  std::string root;
  double scale = 1;
};

struct AtlasDir {
  std::string dir;
  double scale = 1;
};

struct KnifeEntry {
  int id = 0;
  std::string image, shadow;
  int page = 0, slot = 0;
  std::string target;  // boss skin for boss knives, else empty
};

struct TargetEntry {
  std::string skin, kind, name, bossClass, hitStem, phaseSound;
  int number() const;  // the N of "target_N"
};

struct SkeletonEntry {
  std::string dir, name;
  std::vector<std::string> skins, animations, events;
};

struct Manifest {
  double referenceWidth = 1536;
  std::vector<ResourceSet> sets;
  std::vector<AtlasDir> atlasDirs;
  std::vector<std::string> images, fonts, sounds;
  std::vector<KnifeEntry> knives;
  std::vector<TargetEntry> targets;
  std::vector<SkeletonEntry> skeletons;

  const TargetEntry* target(const std::string& skin) const;
};

// Returns false (after one log line) when the file is missing or malformed.
bool loadManifest(const std::string& path, Manifest& out);

}  // namespace assetgen
