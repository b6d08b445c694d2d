#pragma once
// An image ready for drawing: the decoded pixels, plus the copies backends make of them
// (GPU or renderer textures), created on first use and dropped with the texture.
//
// Memory: once a backend holds its copy, a texture read from a file lets its own pixels go
// (they would only double the memory); asked for them again (another backend, a test), it
// decodes the file anew and from then on keeps them. A texture can also start with its size
// alone (createForFile) and decode its file the first time its pixels are needed.
//
// Sizes: the pixel size is the image's; the content size is in points, pixel size divided by
// the director's content scale factor (an HD image covers as many points as its SD twin).
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D : public Ref {
 public:
  /// A texture of `image` (autoreleased); null when the image is empty.
  static Texture2D* createWithImage(Image image, const std::string& path = "");
  bool init(Image image, const std::string& path);
  /// A texture of the picture in `path`, `width` x `height`, whose pixels are decoded when
  /// first needed (autoreleased); null for an empty size or path.
  static Texture2D* createForFile(const std::string& path, int width, int height);
  ~Texture2D() override;

  int getPixelsWide() const { return _image.width; }
  int getPixelsHigh() const { return _image.height; }
  /// The size in points (pixels / content scale factor).
  Size getContentSize() const;
  Size getContentSizeInPixels() const { return Size(float(_image.width), float(_image.height)); }
  /// The pixels; decoded from the file again when they were let go.
  const Image& getImage() const;
  /// Whether the pixels are in memory now (false after a backend copied them, and before the
  /// first need of a texture made for a file).
  bool hasPixelsInMemory() const { return !_pixelsReleased; }
  /// The file it came from ("" for textures made in code).
  const std::string& getPath() const { return _path; }

  /// Replaces the pixels (the size may change); backends upload them again on next use.
  void updateImage(Image image);
  /// Changes with every change of the pixels, so that backends know when their copy is stale.
  /// No two textures ever share a version: a copy kept for one texture is never taken for
  /// another that happens to reuse its memory.
  unsigned getVersion() const { return _version; }

  /// Linear filtering (default) smooths scaled images; off gives hard pixels.
  void setLinearFilter(bool linear) {
    _linearFilter = linear;
    _version = nextVersion();
  }
  bool isLinearFilter() const { return _linearFilter; }

  // --- for backends ------------------------------------------------------------------------
  /// One backend's copy. `owner` expires when the backend goes, and with it the copy
  /// (the backend freed it); otherwise `destroy` frees it when the texture goes.
  struct BackendCopy {
    std::weak_ptr<void> owner;
    const void* ownerKey = nullptr;
    void* handle = nullptr;
    unsigned version = 0;
    void (*destroy)(void* handle) = nullptr;
  };
  /// The copy made by the backend whose liveness token is `owner`, or null.
  BackendCopy* findBackendCopy(const std::shared_ptr<void>& owner);
  BackendCopy& addBackendCopy(const std::shared_ptr<void>& owner, void* handle,
                              void (*destroy)(void*));
  /// A backend copied the pixels: a texture read from a file lets its own go (see above).
  void pixelsCopied();

 private:
  mutable Image _image;  // mutable: decoded again on demand
  std::string _path;
  mutable bool _pixelsReleased = false;
  bool _copied = false;              // a backend has copied the pixels
  mutable bool _keepPixels = false;  // needed again after a copy: never let go again
  static unsigned nextVersion();
  unsigned _version = nextVersion();
  bool _linearFilter = true;
  std::vector<BackendCopy> _copies;
};

}  // namespace engine
