#pragma once
// A texture atlas in the common text layout: pages (one image each) and named regions on them.
//
//   page.png                      a page starts with its image name
//   size: 1024,1024               page header lines ("key: values"), all optional
//   format: RGBA8888 / filter: Linear,Linear / repeat: none
//   region_name                   a region starts with a line that has no colon
//     rotate: false               false, true or 90 (true = 90)
//     bounds: x,y,w,h             or the older  xy: x,y  and  size: w,h
//     offsets: ox,oy,origW,origH  or the older  orig: origW,origH  and  offset: ox,oy
//
// A blank line ends a page. Pixel positions count from the page's top-left corner; w and h are
// the region's size upright. A rotated region lies on the page turned 90 degrees
// counter-clockwise, covering h x w pixels. Offsets say where the packed pixels sit inside the
// original image (whose transparent border was stripped), from its bottom-left corner.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Texture2D;
}

namespace engine::skeleton {

struct AtlasPage {
  std::string name;
  int width = 0;   // from "size", else the texture's
  int height = 0;
  RefPtr<Texture2D> texture;
};

struct AtlasRegion {
  std::string name;
  int page = 0;
  int x = 0, y = 0;            // top-left on the page
  int width = 0, height = 0;   // upright packed size
  int offsetX = 0, offsetY = 0;
  int originalWidth = 0, originalHeight = 0;
  bool rotated = false;
  /// Texture coordinates of the packed rectangle on its page (v down).
  float u = 0, v = 0, u2 = 0, v2 = 0;
};

class Atlas {
 public:
  /// Given a page's image name, returns its texture (null: the atlas fails to load).
  using PageLoader = std::function<Texture2D*(const std::string& pageName)>;

  /// Reads `atlasPath` through the file lookup; pages come from the texture cache, from the
  /// atlas's folder. Null (with a log line) when the file or any page is missing or damaged.
  static std::shared_ptr<Atlas> createFromFile(const std::string& atlasPath);
  /// Parses atlas text; null (with a log line) when it is damaged or a page fails to load.
  static std::shared_ptr<Atlas> createFromText(std::string_view text, const PageLoader& loader);

  const std::vector<AtlasPage>& getPages() const { return _pages; }
  const std::vector<AtlasRegion>& getRegions() const { return _regions; }
  /// The region of that name, or null.
  const AtlasRegion* findRegion(const std::string& name) const;
  Texture2D* getTexture(const AtlasRegion& region) const;

 private:
  std::vector<AtlasPage> _pages;
  std::vector<AtlasRegion> _regions;
};

}  // namespace engine::skeleton
