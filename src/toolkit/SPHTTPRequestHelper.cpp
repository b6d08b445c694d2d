/*
 * Fetches pictures and hands their textures to the sprites that wait for them. A load goes through
 * cache, download marks and waiting list before send() starts a request; response() then decodes
 * the answer and either serves the waiting images or gives up on them. An image is served only
 * while it is on the waiting list and still carries the answered URL, so a sprite given another
 * URL meanwhile does not get the old picture.
 */
#include "toolkit/SPHTTPRequestHelper.h"

#include <strings.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "toolkit/SPURLImage.h"

namespace {

constexpr const char* kTag = "SPURLImage";

bool hasWebScheme(const std::string& url) {
  return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

}  // namespace

const std::shared_ptr<SPHTTPRequestHelper>& SPHTTPRequestHelper::getInstance() {
  static const std::shared_ptr<SPHTTPRequestHelper> instance = std::make_shared<SPHTTPRequestHelper>();
  return instance;
}

void SPHTTPRequestHelper::loadImageFromURL(const std::string& url, SPURLImage* image) {
  if (!image) return;
  // Set before any check, because answers are matched against it; even a refused URL stops an
  // earlier download from reaching this image.
  image->setUrl(url);
  if (!hasWebScheme(url)) {
    ENGINE_LOG_WARN(kTag, "only http and https pictures are fetched; the image stays as it is");
    return;
  }
  if (_cacheDownloads) {
    if (engine::Texture2D* cached = getCachedTexture(url)) {
      image->setTextureFromUrl(cached);
      return;
    }
    if (isDownloading(url)) {
      addObject(image);
      return;
    }
    // Marked before sending, so a second request for the same URL queues its image instead of
    // fetching again.
    _downloading.insert(url);
  }
  // Needed without caching too, since checkResponse ignores an image that is not waiting.
  addObject(image);
  send(url, image);
}

void SPHTTPRequestHelper::loadImageFromURL(const std::string& url) {
  // With caching off there would be neither a cache entry nor an image to receive the result.
  if (!_cacheDownloads || !hasWebScheme(url) || getCachedTexture(url) || isDownloading(url)) return;
  _downloading.insert(url);
  send(url, nullptr);
}

void SPHTTPRequestHelper::send(const std::string& url, SPURLImage* image) {
  engine::HttpRequest request(engine::HttpMethod::Get, url);
  request.setTag(kRequestTag);
  request.setMaxResponseBytes(kMaxImageBytes);
  // The request carries its image. An answer that outlives its helper is dropped.
  request.setResponseCallback([this, life = std::weak_ptr<int>(_life),
                               keep = engine::RefPtr<SPURLImage>(image)](const engine::HttpResponse& answer) {
    // The weak pointer expires with the helper, so this test must come before any use of the
    // captured helper.
    if (!life.expired()) response(answer, keep);
  });
  engine::HttpClient::getInstance()->send(std::move(request));
}

void SPHTTPRequestHelper::response(const engine::HttpResponse& answer,
                                   const engine::RefPtr<SPURLImage>& image) {
  const std::string& url = answer.getUrl();
  const long code = answer.getResponseCode();
  if (!answer.isSucceed() || code < 200 || code > 299) {
    ENGINE_LOG_INFO(kTag, "a picture did not download (status %ld)", code);
    giveUp(url, image.get());
    return;
  }
  const std::string& body = answer.getResponseData();
  engine::Image picture;
  std::string error;
  if (!engine::Image::loadData(body.data(), body.size(), picture, &error)) {
    ENGINE_LOG_INFO(kTag, "a download is no picture: %s", error.c_str());
    giveUp(url, image.get());
    return;
  }
  engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithImage(std::move(picture));
  if (!texture) {
    giveUp(url, image.get());
    return;
  }
  if (_cacheDownloads) {
    // Cached and unmarked before the images are served, so a load of the same URL made while
    // serving them finds the texture.
    _cache.emplace_back(url, texture);
    _downloading.erase(url);
    checkResponseWithUrl(url, texture.get());
  } else if (image && image->getUrl() == url) {
    checkResponse(texture.get(), image.get());
  }
  // Without caching the helper's hold on the texture ends here; the sprite keeps its own.
}

void SPHTTPRequestHelper::giveUp(const std::string& url, SPURLImage* image) {
  _downloading.erase(url);
  if (_cacheDownloads) {
    // Collected first because removeObject erases from the list being walked; the copies also keep
    // the images alive until the loop ends.
    std::vector<engine::RefPtr<SPURLImage>> given;
    for (const auto& waiting : _waiting)
      if (waiting->getUrl() == url) given.push_back(waiting);
    for (const auto& waiting : given) removeObject(waiting.get());
  } else if (image && image->getUrl() == url) {
    removeObject(image);
  }
}

void SPHTTPRequestHelper::addObject(SPURLImage* image) {
  if (!image || isWaiting(image)) return;
  _waiting.emplace_back(image);
}

void SPHTTPRequestHelper::removeObject(SPURLImage* image) {
  auto found = std::find(_waiting.begin(), _waiting.end(), image);
  if (found != _waiting.end()) _waiting.erase(found);
}

// Downloads go on: with caching on their textures still reach the cache, but the dropped images
// are not served.
void SPHTTPRequestHelper::removeAll() { _waiting.clear(); }

bool SPHTTPRequestHelper::isWaiting(const SPURLImage* image) const {
  return std::find(_waiting.begin(), _waiting.end(), image) != _waiting.end();
}

void SPHTTPRequestHelper::clearCachedDownloads() { _cache.clear(); }

// A linear search whose result is borrowed: clearCachedDownloads() drops the cache's reference, so
// a caller that keeps the texture needs its own.
engine::Texture2D* SPHTTPRequestHelper::getCachedTexture(const std::string& url) const {
  for (const auto& [cachedUrl, texture] : _cache)
    if (cachedUrl == url) return texture.get();
  return nullptr;
}

void SPHTTPRequestHelper::checkResponse(engine::Texture2D* texture, SPURLImage* image) {
  if (!texture || !image || !isWaiting(image)) return;
  engine::RefPtr<SPURLImage> keep(image);  // the list may hold its last reference
  removeObject(image);
  image->setTextureFromUrl(texture);
}

void SPHTTPRequestHelper::checkResponseWithUrl(const std::string& url, engine::Texture2D* texture) {
  // Works on a copy because each checkResponse shortens the waiting list. It also checks the list
  // again, so an image removed while another is being served is skipped.
  std::vector<engine::RefPtr<SPURLImage>> served;
  for (const auto& waiting : _waiting)
    if (waiting->getUrl() == url) served.push_back(waiting);
  for (const auto& image : served) checkResponse(texture, image.get());
}
