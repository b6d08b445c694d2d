#pragma once
// Screen metrics and resource paths: which resource set to load, the content scale, the font
// scale and the 9:16 box of the splash; also the cache of preloaded skeleton data and the
// white screen flash.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine::skeleton {
class SkeletonData;
class SkeletonAnimation;
}  // namespace engine::skeleton

class SpaceDirector {
 public:
  static std::shared_ptr<SpaceDirector> getInstance();
  /// Forgets the singleton (tests with another screen size). The next getInstance() builds anew.
  static void destroyInstance();

  SpaceDirector();
  virtual ~SpaceDirector();

  /// The view's frame size in pixels, read at the first call and kept from then on.
  engine::Size getDeviceSize();
  /// 1 small, 2 medium, 3 large, by the short side of the frame.
  int getDeviceSizeType();
  /// Short side over long side.
  float getAspectRatio();
  std::vector<std::string> getResourceSearchPaths();
  float getContentScaleFactor();
  float getFontScaleFactor();
  float getScaledFontSize(float size);
  engine::Size getFHDAspectSize() const { return _fhdAspectSize; }

  /// The skeleton file (directory + name + ".skel" or ".json") and the atlas file (directory +
  /// atlas folder of the size class + "/" + name + ".atlas"), as relative paths.
  std::string skeletonPath(const std::string& directory, const std::string& name, bool binarySkeleton);
  std::string atlasPath(const std::string& directory, const std::string& name, bool fullAtlas);

  /// Loads one skeleton into the cache; a name already cached keeps its first data.
  void preload_spine_json_data(const std::string& directory, const std::string& name, bool binarySkeleton,
                               bool fullAtlas);
  /// Loads the fifteen skeletons start-up caches, in start-up's order.
  void preload_launch_skeletons();
  engine::skeleton::SkeletonData* get_spine_data_from_cache(const std::string& name) const;
  /// Decodes a cached skeleton's atlas pages in the background (as far as its budget goes),
  /// for a moment the game sees coming; nothing when the name is not cached.
  void prefetch_spine_pages(const std::string& name);
  /// A new animation node: on the cached data when the name is cached (without owning it),
  /// else from the files (owning its own data). Null when neither works: the first time for a
  /// name one line is logged, and files that could not be read are not read again, so a
  /// caller leaves its animation out quietly however often it asks.
  engine::skeleton::SkeletonAnimation* get_spine_skeleton_animation(const std::string& directory,
                                                                  const std::string& name,
                                                                  bool binarySkeleton, bool fullAtlas,
                                                                  float scale);

  /// A white flash over the running scene, then `callback`.
  void flashScreen(std::function<void()> callback);

 private:
  struct CachedSkeleton;
  void reportMissingSkeleton(const std::string& name);

  std::map<std::string, std::unique_ptr<CachedSkeleton>> _skeletonCache;
  std::set<std::string> _unreadableSkeletons;  ///< not cached, and their files failed once
  std::set<std::string> _reportedSkeletons;    ///< missing, and said so in the log
  engine::Size _deviceSize;
  engine::Size _fhdAspectSize;
};
