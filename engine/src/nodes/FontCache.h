#pragma once
// Open TrueType fonts by (file, pixel size), shared by every label. Main thread only.
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace engine::detail {

class FontCache {
 public:
  static FontCache& instance();
  ~FontCache();

  /// The font at `pixelSize`, or null (logged once per file) when it cannot be opened.
  TTF_Font* get(const std::string& path, int pixelSize);
  void clear();

 private:
  FontCache() = default;
  bool _initialised = false;
  std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
  std::set<std::string> _reported;
};

}  // namespace engine::detail
