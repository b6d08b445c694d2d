#pragma once
// Loaded textures by file, so that each image is decoded once.
//
// Keys are resolved full paths; every call accepts the resource name and resolves it the
// same way. A missing or damaged file logs one line (once per path) and yields null.
// Asynchronous loads decode on one background thread and finish on the main thread: the
// completion runs from the scheduler's main-thread queue, inside a frame's update.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D;

class TextureCache {
 public:
  static TextureCache* getInstance();

  TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  /// Loads now (or returns the cached texture). Null when the file is missing or unreadable.
  Texture2D* addImage(const std::string& path);
  /// How much of a file a background load reads.
  enum class AsyncLoad {
    Decode,    ///< the pixels, decoded on the loader thread
    SizeOnly,  ///< a PNG's size from its header; its pixels are decoded when first drawn
  };
  /// Loads on the loader thread; `done` runs later on the main thread with the texture (null
  /// on failure). A cached texture still completes through the main-thread queue; a file
  /// already on its way serves every request for it. SizeOnly keeps the memory of pictures
  /// that may never show (a file that is no PNG is decoded after all).
  void addImageAsync(const std::string& path, std::function<void(Texture2D*)> done,
                     AsyncLoad load = AsyncLoad::Decode);
  /// Puts a texture made in code under `key` (replacing any texture there).
  void addTexture(const std::string& key, Texture2D* texture);

  Texture2D* getTextureForKey(const std::string& key) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  /// Drops textures that nothing but the cache holds.
  void removeUnusedTextures();
  std::size_t getTextureCount() const { return _textures.size(); }

  /// Blocks until the loader thread has decoded every queued file and handed it to the main
  /// thread queue (for tests and loading screens; the completions still wait for a frame).
  void waitForDecodes();

 private:
  struct Decoded {
    std::string key;
    Image image;  // empty for a size-only load that found the size
    int width = 0, height = 0;
    std::string error;
  };
  struct Queued {
    std::string key;
    AsyncLoad load = AsyncLoad::Decode;
  };
  Texture2D* insert(const std::string& key, Image image);
  void reportFailure(const std::string& key, const std::string& why);
  void finishAsync(Decoded decoded);
  void workerLoop();

  std::map<std::string, RefPtr<Texture2D>> _textures;
  std::set<std::string> _reportedFailures;
  std::map<std::string, std::vector<std::function<void(Texture2D*)>>> _waiting;  // main thread

  std::mutex _queueMutex;
  std::condition_variable _queueChanged;
  std::deque<Queued> _queue;  // files to load
  int _decoding = 0;
  bool _stopping = false;
  std::thread _worker;
};

}  // namespace engine
