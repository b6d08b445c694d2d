/*
 * Maps resolved paths to textures and loads missing ones, either at once or on a single worker
 * thread. An asynchronous request is parked in _waiting and queued; the worker decodes it and
 * posts the result through the director's scheduler to finishAsync, which fills the cache and runs
 * the waiting callbacks. _queueMutex guards only the queue, the stop flag and the decoding count.
 * The texture map and the waiting lists have no lock, so they belong to the main thread.
 */
#include "engine/render/TextureCache.h"

#include "DecoderThreadState.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/render/Texture2D.h"
#include "render/ResourcePath.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
  static TextureCache instance;
  return &instance;
}

TextureCache::TextureCache() {
  // The director must outlive the cache: the loader thread hands results to its scheduler.
  Director::getInstance();
}

TextureCache::~TextureCache() {
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _stopping = true;
    _queue.clear();
  }
  _queueChanged.notify_all();
  // The join comes after the lock is released, because the worker needs that mutex to see
  // _stopping and leave.
  if (_worker.joinable()) _worker.join();
}

Texture2D* TextureCache::insert(const std::string& key, Image image) {
  Texture2D* texture = Texture2D::createWithImage(std::move(image), key);
  if (texture) _textures[key] = texture;
  return texture;
}

void TextureCache::reportFailure(const std::string& key, const std::string& why) {
  // Only the first insertion of a key succeeds, so a broken file asked for repeatedly is logged
  // once, until removeAllTextures clears the set.
  if (_reportedFailures.insert(key).second)
    ENGINE_LOG_ERROR("TEXTURE", "cannot load \"%s\": %s", key.c_str(), why.c_str());
}

Texture2D* TextureCache::addImage(const std::string& path) {
  if (path.empty()) {
    reportFailure(path, "empty file name");
    return nullptr;
  }
  const std::string key = detail::resolveResourcePath(path);
  if (Texture2D* cached = getTextureForKey(key)) return cached;
  Image image;
  std::string error;
  if (!Image::loadFile(key, image, &error) || image.empty()) {
    reportFailure(key, error.empty() ? "empty image" : error);
    return nullptr;
  }
  return insert(key, std::move(image));
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> done,
                                 AsyncLoad load) {
  const std::string key = detail::resolveResourcePath(path);
  auto* scheduler = Director::getInstance()->getScheduler();
  if (Texture2D* cached = getTextureForKey(key)) {
    RefPtr<Texture2D> keep(cached);
    // A cached texture is also delivered through the scheduler, and keep holds a reference until
    // the callback has run, even if the cache drops it meanwhile.
    scheduler->performFunctionInMainThread([keep, done = std::move(done)] {
      if (done) done(keep.get());
    });
    return;
  }
  auto& waiting = _waiting[key];
  waiting.push_back(std::move(done));
  // Three requests for one key give one decode and three callbacks. The first request's load mode
  // decides; that of the later ones is not used.
  if (waiting.size() > 1) return;  // already on its way
  {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(Queued{key, load});
    // The thread starts with the first request, so a program that never loads asynchronously has
    // none.
    if (!_worker.joinable()) _worker = std::thread([this] { workerLoop(); });
  }
  _queueChanged.notify_all();
}

void TextureCache::workerLoop() {
  struct ReleaseOnExit {
    ~ReleaseOnExit() { releaseDecoderThreadState(); }
  } releaseOnExit;
#if defined(__linux__)
  // Nothing waits for the loader: on a busy or single core the frames come first.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
  for (;;) {
    Queued next;
    {
      std::unique_lock<std::mutex> lock(_queueMutex);
      _queueChanged.wait(lock, [this] { return _stopping || !_queue.empty(); });
      if (_stopping) return;
      next = std::move(_queue.front());
      _queue.pop_front();
      // Counted under the same lock as the pop; otherwise waitForDecodes could see an empty queue
      // and no decode while this item is in hand.
      ++_decoding;
    }
    Decoded decoded;
    decoded.key = next.key;
    // If the size cannot be read from the header, the full decode below takes over.
    const bool sized =
        next.load == AsyncLoad::SizeOnly && Image::readPngSize(next.key, decoded.width, decoded.height);
    if (!sized && !Image::loadFile(next.key, decoded.image, &decoded.error) && decoded.error.empty())
      decoded.error = "unreadable";
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [this, result = std::make_shared<Decoded>(std::move(decoded))]() mutable {
          finishAsync(std::move(*result));
        });
    {
      std::lock_guard<std::mutex> lock(_queueMutex);
      // Lowered only after the result was posted, so when waitForDecodes returns because the work
      // ran out, each finishAsync call has been handed to the scheduler, though it may not have
      // run yet.
      --_decoding;
    }
    _queueChanged.notify_all();
  }
}

void TextureCache::finishAsync(Decoded decoded) {
  // A synchronous addImage may have cached the key during the decode; that texture wins and the
  // decoded pixels are dropped.
  Texture2D* texture = getTextureForKey(decoded.key);
  if (!texture) {
    // A width without pixels marks a size-only result, whose texture decodes itself on first use.
    if (decoded.width > 0 && decoded.image.empty()) {
      texture = Texture2D::createForFile(decoded.key, decoded.width, decoded.height);
      if (texture) _textures[decoded.key] = texture;
    } else if (decoded.image.empty()) {
      reportFailure(decoded.key, decoded.error.empty() ? "empty image" : decoded.error);
    } else {
      texture = insert(decoded.key, std::move(decoded.image));
    }
  }
  auto it = _waiting.find(decoded.key);
  if (it == _waiting.end()) return;
  // The list is taken out of the map before any callback runs, so a callback may request the same
  // key again without touching the list being walked. After a failed load the callbacks receive
  // null.
  const auto callbacks = std::move(it->second);
  _waiting.erase(it);
  RefPtr<Texture2D> keep(texture);  // a callback may remove it from the cache
  for (const auto& done : callbacks)
    if (done) done(texture);
}

void TextureCache::waitForDecodes() {
  std::unique_lock<std::mutex> lock(_queueMutex);
  _queueChanged.wait(lock, [this] { return _stopping || (_queue.empty() && _decoding == 0); });
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
  if (!texture) {
    removeTextureForKey(key);
    return;
  }
  _textures[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = _textures.find(key);
  // The key is tried as given first, which finds names set by addTexture and spares resolving a
  // path that is already resolved.
  if (it == _textures.end()) it = _textures.find(detail::resolveResourcePath(key));
  return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
  // The whole map is walked because addTexture can store one texture under several keys.
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second.get() == texture)
      it = _textures.erase(it);
    else
      ++it;
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  if (_textures.erase(key) == 0) _textures.erase(detail::resolveResourcePath(key));
}

void TextureCache::removeAllTextures() {
  _textures.clear();
  _reportedFailures.clear();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    // A count of 1 is the map's own reference, so nobody else holds the texture.
    if (it->second->getReferenceCount() == 1)
      it = _textures.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
