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
//
// Pages load when the atlas is read, or on demand (AtlasLoading): a page is then decoded the
// first time one of its regions is asked for (a node drawing it), perhaps earlier in the
// background, and pages nothing draws are let go when the decoded pages would exceed a budget.
// Either way the texture is there whenever a region is drawn: getTexture waits for nothing
// and decodes on the spot when it has to.
#include <cstddef>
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
  int width = 0;  // from "size", else the texture's
  int height = 0;
  RefPtr<Texture2D> texture;   // null while a page loaded on demand is not decoded
  std::string path;            // the file of a page loaded on demand
  unsigned long lastUsed = 0;  // the frame its texture was last asked for (on demand)

  /// Bytes of the page decoded (4 per pixel).
  std::size_t bytes() const { return std::size_t(width) * std::size_t(height) * 4; }
};

/// How an atlas read from a file loads its pages.
struct AtlasLoading {
  /// False: every page when the atlas is read. True: each page when first asked for.
  bool onDemand = false;
  /// On demand: decode the pages in the background right away (in page order, while they fit
  /// the budget), so that most are ready before anything asks.
  bool prefetch = false;
  /// On demand: bytes of decoded pages kept at most (0: no limit). A page that would exceed it
  /// first lets go of pages that nothing draws, the longest unused first; pages being drawn are
  /// never let go.
  std::size_t budgetBytes = 0;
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

class Atlas : public std::enable_shared_from_this<Atlas> {
 public:
  /// Given a page's image name, returns its texture (null: the atlas fails to load).
  using PageLoader = std::function<Texture2D*(const std::string& pageName)>;

  /// Reads `atlasPath` through the file lookup; pages come from the texture cache, from the
  /// atlas's folder, when the atlas is read or as `loading` says. Null (with a log line) when
  /// the file or any page is missing or damaged (on demand: missing; damage shows when drawn).
  static std::shared_ptr<Atlas> createFromFile(const std::string& atlasPath, AtlasLoading loading = {});
  /// Parses atlas text; null (with a log line) when it is damaged or a page fails to load.
  static std::shared_ptr<Atlas> createFromText(std::string_view text, const PageLoader& loader);

  const std::vector<AtlasPage>& getPages() const { return _pages; }
  const std::vector<AtlasRegion>& getRegions() const { return _regions; }
  /// The region of that name, or null.
  const AtlasRegion* findRegion(const std::string& name) const;
  /// The region's page; on demand it is decoded now if it is not yet (null if that fails).
  Texture2D* getTexture(const AtlasRegion& region) const;
  /// Bytes of the pages decoded now (4 per pixel).
  std::size_t getDecodedBytes() const;
  /// On demand: decodes these pages in the background, in this order, as far as the budget
  /// goes (the first always); pages decoded or on their way already are skipped.
  void prefetch(const std::vector<std::size_t>& pages);
  /// On demand: a new budget (0: no limit); idle pages over it are let go now.
  void setBudgetBytes(std::size_t bytes);

 private:
  /// Checks the regions against their pages and makes the atlas; null (logged) when damaged.
  static std::shared_ptr<Atlas> assemble(std::vector<AtlasPage> pages, std::vector<AtlasRegion> regions);

  /// Keeps the page's texture, then lets idle pages go while over the budget.
  void adopt(std::size_t page, Texture2D* texture) const;
  void trimToBudget(std::size_t keep) const;
  bool isIdle(const AtlasPage& page) const;

  mutable std::vector<AtlasPage> _pages;  // mutable: on-demand pages come and go
  std::vector<AtlasRegion> _regions;
  AtlasLoading _loading;
};

}  // namespace engine::skeleton
