/*
 * Opens each pair of file and pixel size once and owns the handles: callers must not close them or
 * use them after clear().
 */
#include "nodes/FontCache.h"

#include "engine/base/Log.h"

namespace engine::detail {

FontCache& FontCache::instance() {
  static FontCache cache;
  return cache;
}

FontCache::~FontCache() {
  // Fonts have to be closed while the library is still running, hence before TTF_Quit().
  clear();
  if (_initialised) TTF_Quit();
}

void FontCache::clear() {
  for (auto& entry : _fonts)
    if (entry.second) TTF_CloseFont(entry.second);
  // Failed entries go too, so those files are tried again, but _reported stays and they are not
  // logged twice.
  _fonts.clear();
}

TTF_Font* FontCache::get(const std::string& path, int pixelSize) {
  if (!_initialised) {
    if (TTF_Init() != 0) {
      if (_reported.insert("").second) ENGINE_LOG_ERROR("FONT", "the font library failed: %s", TTF_GetError());
      return nullptr;
    }
    _initialised = true;
  }
  const auto key = std::make_pair(path, pixelSize);
  auto it = _fonts.find(key);
  if (it != _fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font && _reported.insert(path).second)
    ENGINE_LOG_ERROR("FONT", "cannot open \"%s\": %s", path.c_str(), TTF_GetError());
  // Failures are kept too, so that a missing font is not retried on every string change.
  _fonts[key] = font;
  return font;
}

}  // namespace engine::detail
