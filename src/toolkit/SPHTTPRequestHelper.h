#pragma once
// Downloads pictures for SPURLImage sprites, with an in-memory cache of the textures made.
//
//   loadImageFromURL(url, image)   the image's URL becomes `url`. With caching on, a cached
//                                  texture is set at once; a URL already on its way only
//                                  queues the image; otherwise the URL is marked and fetched.
//                                  With caching off, every call fetches.
//   an answer                      the body (at most kMaxImageBytes) is decoded in memory;
//                                  with caching on the texture is cached and every waiting
//                                  image that still asks for that URL gets it; with caching
//                                  off only the image that asked, and the helper keeps nothing
//   a failure                      (no answer, a status other than 2xx, a body that is no
//                                  picture) clears the URL's mark and lets go of the images
//                                  waiting for it; they keep what they showed
//
// Only http and https URLs are fetched. Nothing is written to disk. Waiting images are
// retained until they are served or given up. Main thread only; one instance per process.
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class HttpResponse;
class Texture2D;
}  // namespace engine

class SPURLImage;

class SPHTTPRequestHelper {
 public:
  /// Larger answers are refused while they download.
  static constexpr std::size_t kMaxImageBytes = 8u * 1024u * 1024u;
  /// The tag the HTTP client logs these requests by (never by their URL).
  static constexpr const char* kRequestTag = "SPURLImage";

  static const std::shared_ptr<SPHTTPRequestHelper>& getInstance();

  SPHTTPRequestHelper() = default;
  SPHTTPRequestHelper(const SPHTTPRequestHelper&) = delete;
  SPHTTPRequestHelper& operator=(const SPHTTPRequestHelper&) = delete;

  void loadImageFromURL(const std::string& url, SPURLImage* image);
  /// Fetches `url` into the cache with no image waiting for it (caching on only).
  void loadImageFromURL(const std::string& url);

  /// Waiting images: each at most once, retained while listed.
  void addObject(SPURLImage* image);
  void removeObject(SPURLImage* image);
  void removeAll();
  bool isWaiting(const SPURLImage* image) const;
  std::size_t getWaitingCount() const { return _waiting.size(); }

  /// Lets go of every cached texture.
  void clearCachedDownloads();
  /// The cached texture of `url`, or null.
  engine::Texture2D* getCachedTexture(const std::string& url) const;
  std::size_t getCachedCount() const { return _cache.size(); }
  bool isDownloading(const std::string& url) const { return _downloading.count(url) > 0; }

  /// Serves one waiting image.
  void checkResponse(engine::Texture2D* texture, SPURLImage* image);
  /// Serves every waiting image whose URL is `url`.
  void checkResponseWithUrl(const std::string& url, engine::Texture2D* texture);

  bool getCacheDownloads() const { return _cacheDownloads; }
  void setCacheDownloads(bool cache) { _cacheDownloads = cache; }

 private:
  void send(const std::string& url, SPURLImage* image);
  void response(const engine::HttpResponse& response, const engine::RefPtr<SPURLImage>& image);
  void giveUp(const std::string& url, SPURLImage* image);

  std::vector<engine::RefPtr<SPURLImage>> _waiting;
  std::vector<std::pair<std::string, engine::RefPtr<engine::Texture2D>>> _cache;
  std::set<std::string> _downloading;
  bool _cacheDownloads = true;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};
