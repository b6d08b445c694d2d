/*
 * Reads a texture atlas written as text, checks its regions against their pages and hands out the
 * page textures, either loaded at the start or decoded when first asked for. Parser turns the text
 * into pages and regions, and assemble runs finishRegions on them before an Atlas is built, so one
 * bad region means no atlas. On demand, getTexture and prefetch both bring a page in through
 * adopt, which stamps its last use and has trimToBudget release the idle pages unused for longest.
 * Regions refer to pages by index, so the page list must keep its order.
 */
#include "engine/skeleton/Atlas.h"

#include <charconv>
#include <optional>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine::skeleton {
namespace {

constexpr const char* kTag = "SKELETON";

// The result is a view into the caller's text, which must outlive it. '\r' counts as blank, so
// lines ending in "\r\n" read like the others.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

/// "a,b,c" as exactly `count` integers.
std::optional<std::vector<int>> parseInts(std::string_view text, std::size_t count) {
  std::vector<int> out;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view part = trim(text.substr(0, comma));
    int value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses "12x";
    // "1,,2" fails on its empty part, and a number too large for int sets ec.
    if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return std::nullopt;
    out.push_back(value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

struct Parser {
  std::vector<AtlasPage> pages;
  std::vector<AtlasRegion> regions;
  std::string error;
  int line = 0;

  // The false result goes straight up through pageKey or regionKey to parse, so the first error
  // ends the reading.
  bool fail(const std::string& why) {
    error = "line " + std::to_string(line) + ": " + why;
    return false;
  }

  bool pageKey(AtlasPage& page, std::string_view key, std::string_view value) {
    if (key == "size") {
      const auto v = parseInts(value, 2);
      if (!v || (*v)[0] <= 0 || (*v)[1] <= 0) return fail("bad page size");
      page.width = (*v)[0];
      page.height = (*v)[1];
    }
    return true;  // format, filter, repeat, pma, scale: nothing to do for us
  }

  // A key may come in either form: "bounds" sets what "xy" and "size" set between them, and
  // "offsets" what "offset" and "orig" do. If both appear, the later line wins.
  bool regionKey(AtlasRegion& r, std::string_view key, std::string_view value) {
    auto ints = [&](std::size_t n) { return parseInts(value, n); };
    if (key == "rotate") {
      if (value == "true" || value == "90") r.rotated = true;
      else if (value == "false" || value == "0") r.rotated = false;
      else return fail("unsupported rotate value '" + std::string(value) + "'");
    } else if (key == "bounds") {
      const auto v = ints(4);
      if (!v) return fail("bad bounds");
      r.x = (*v)[0], r.y = (*v)[1], r.width = (*v)[2], r.height = (*v)[3];
    } else if (key == "xy") {
      const auto v = ints(2);
      if (!v) return fail("bad xy");
      r.x = (*v)[0], r.y = (*v)[1];
    } else if (key == "size") {
      const auto v = ints(2);
      if (!v) return fail("bad size");
      r.width = (*v)[0], r.height = (*v)[1];
    } else if (key == "offsets") {
      const auto v = ints(4);
      if (!v) return fail("bad offsets");
      r.offsetX = (*v)[0], r.offsetY = (*v)[1], r.originalWidth = (*v)[2], r.originalHeight = (*v)[3];
    } else if (key == "orig") {
      const auto v = ints(2);
      if (!v) return fail("bad orig");
      r.originalWidth = (*v)[0], r.originalHeight = (*v)[1];
    } else if (key == "offset") {
      const auto v = ints(2);
      if (!v) return fail("bad offset");
      r.offsetX = (*v)[0], r.offsetY = (*v)[1];
    }
    return true;  // index, split, pad: not used
  }

  bool parse(std::string_view text) {
    bool expectPage = true;
    // Null while keys belong to the page, set once a region name has been read. push_back may move
    // the regions, so the pointer is taken anew after each one.
    AtlasRegion* region = nullptr;
    std::size_t pos = 0;
    // With `<=`, empty text still counts as one blank line and ends in "no pages". A last line
    // without a newline puts pos past the size, which stops the loop.
    while (pos <= text.size()) {
      const std::size_t eol = std::min(text.find('\n', pos), text.size());
      const std::string_view raw = text.substr(pos, eol - pos);
      pos = eol + 1;
      ++line;
      const std::string_view s = trim(raw);
      if (s.empty()) {
        // A blank line closes the page: the next line without a colon names a new page, not a
        // region.
        expectPage = true;
        region = nullptr;
        continue;
      }
      const std::size_t colon = s.find(':');
      if (colon == std::string_view::npos) {
        if (expectPage) {
          pages.emplace_back();
          pages.back().name = std::string(s);
          expectPage = false;
        } else {
          regions.push_back(AtlasRegion{});
          region = &regions.back();
          region->name = std::string(s);
          // A region name is accepted only after a page name, so this index is at least 0.
          region->page = static_cast<int>(pages.size()) - 1;
        }
        continue;
      }
      if (pages.empty() || expectPage) return fail("a key outside any page");
      const std::string_view key = trim(s.substr(0, colon));
      const std::string_view value = trim(s.substr(colon + 1));
      if (!(region ? regionKey(*region, key, value) : pageKey(pages.back(), key, value)))
        return false;
    }
    if (pages.empty()) return fail("no pages");
    return true;
  }
};

// Checks the regions and works out their texture coordinates. A rotated region lies on the page
// with its sides swapped: 30 x 10 at (5, 7) on a 100 x 50 page covers 10 x 30, giving u 0.05 to
// 0.15 and v 0.14 to 0.74. Each region's page must be a valid index into `pages`.
bool finishRegions(std::vector<AtlasRegion>& regions, const std::vector<AtlasPage>& pages,
                   std::string& error) {
  for (AtlasRegion& r : regions) {
    const AtlasPage& page = pages[static_cast<std::size_t>(r.page)];
    const int packedW = r.rotated ? r.height : r.width;
    const int packedH = r.rotated ? r.width : r.height;
    // In 64 bits: a region near the int range (a damaged "bounds") must not wrap round into
    // the page.
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 ||
        static_cast<long long>(r.x) + packedW > page.width ||
        static_cast<long long>(r.y) + packedH > page.height) {
      error = "region '" + r.name + "' lies outside its page '" + page.name + "'";
      return false;
    }
    // Without a full original size, the region counts as untrimmed. If one side is missing, both
    // are replaced.
    if (r.originalWidth <= 0 || r.originalHeight <= 0) {
      r.originalWidth = r.width;
      r.originalHeight = r.height;
    }
    // The check above leaves a page at least 1 pixel wide and high, so no division is by zero, and
    // the int sums below cannot overflow.
    r.u = float(r.x) / float(page.width);
    r.v = float(r.y) / float(page.height);
    r.u2 = float(r.x + packedW) / float(page.width);
    r.v2 = float(r.y + packedH) / float(page.height);
  }
  return true;
}

}  // namespace

// The pages need their final sizes by now, because finishRegions divides by them.
std::shared_ptr<Atlas> Atlas::assemble(std::vector<AtlasPage> pages, std::vector<AtlasRegion> regions) {
  std::string error;
  if (!finishRegions(regions, pages, error)) {
    ENGINE_LOG_ERROR(kTag, "damaged atlas: %s", error.c_str());
    return nullptr;
  }
  auto atlas = std::make_shared<Atlas>();
  atlas->_pages = std::move(pages);
  atlas->_regions = std::move(regions);
  return atlas;
}

std::shared_ptr<Atlas> Atlas::createFromText(std::string_view text, const PageLoader& loader) {
  Parser parser;
  if (!parser.parse(text)) {
    ENGINE_LOG_ERROR(kTag, "damaged atlas: %s", parser.error.c_str());
    return nullptr;
  }
  for (AtlasPage& page : parser.pages) {
    // An empty loader is treated like a failed load: one page without a texture refuses the whole
    // atlas.
    Texture2D* texture = loader ? loader(page.name) : nullptr;
    if (!texture) {
      ENGINE_LOG_ERROR(kTag, "atlas page '%s' could not be loaded", page.name.c_str());
      return nullptr;
    }
    page.texture = texture;
    // The text gave no size, so the texture's own is used. This has to happen before assemble
    // checks the regions.
    if (page.width <= 0 || page.height <= 0) {
      page.width = texture->getPixelsWide();
      page.height = texture->getPixelsHigh();
    }
  }
  return assemble(std::move(parser.pages), std::move(parser.regions));
}

std::shared_ptr<Atlas> Atlas::createFromFile(const std::string& atlasPath, AtlasLoading loading) {
  if (atlasPath.empty()) {
    ENGINE_LOG_ERROR(kTag, "no atlas file given");
    return nullptr;
  }
  const auto& files = FileUtils::getInstance();
  const std::string text = files->getStringFromFile(atlasPath);
  if (text.empty()) {
    ENGINE_LOG_ERROR(kTag, "atlas '%s' could not be read", atlasPath.c_str());
    return nullptr;
  }
  const std::size_t slash = atlasPath.find_last_of('/');
  // The slash is kept so that a page name can be appended directly: "ui/hero.atlas" gives "ui/",
  // and a bare file name gives an empty folder.
  const std::string folder = slash == std::string::npos ? "" : atlasPath.substr(0, slash + 1);
  std::shared_ptr<Atlas> atlas;
  Parser parser;
  // A failed parse also makes this false. The text then goes through createFromText, which parses
  // it again and logs the error.
  bool later = loading.onDemand && parser.parse(text);
  // A page without its size must be decoded to learn it: then everything loads now.
  for (const AtlasPage& page : parser.pages) later = later && page.width > 0 && page.height > 0;
  if (later) {
    for (AtlasPage& page : parser.pages) {
      // Missing now would be missing when drawn: refused now, as at once.
      if (!files->isFileExist(folder + page.name)) {
        ENGINE_LOG_ERROR(kTag, "atlas page '%s' could not be loaded", page.name.c_str());
        ENGINE_LOG_ERROR(kTag, "atlas '%s' not loaded", atlasPath.c_str());
        return nullptr;
      }
      // getTexture, prefetch and isIdle all use this string as the cache key, so it must stay the
      // same for the page's whole life.
      page.path = files->fullPathForFilename(folder + page.name);
    }
    atlas = assemble(std::move(parser.pages), std::move(parser.regions));
    if (atlas) {
      atlas->_loading = loading;
      if (loading.prefetch) {
        std::vector<std::size_t> all(atlas->_pages.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        atlas->prefetch(all);
      }
    }
  } else {
    // The lambda holds `folder` by reference, which works because createFromText calls it before
    // returning and does not keep it.
    atlas = createFromText(text, [&](const std::string& page) {
      return TextureCache::getInstance()->addImage(folder + page);
    });
  }
  if (!atlas) ENGINE_LOG_ERROR(kTag, "atlas '%s' not loaded", atlasPath.c_str());
  return atlas;
}

// Linear search in file order; of two regions with the same name the first is found. The pointer
// refers into this atlas and must not outlive it.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
  for (const AtlasRegion& r : _regions)
    if (r.name == name) return &r;
  return nullptr;
}

Texture2D* Atlas::getTexture(const AtlasRegion& region) const {
  const std::size_t index = static_cast<std::size_t>(region.page);
  AtlasPage& page = _pages[index];
  if (!_loading.onDemand) return page.texture.get();
  // Stamped on each request, even when the page is already loaded, because trimToBudget picks by
  // this value.
  page.lastUsed = Director::getInstance()->getTotalFrames();
  if (!page.texture) {
    Texture2D* texture = TextureCache::getInstance()->addImage(page.path);
    if (!texture) return nullptr;  // the cache has said why
    adopt(index, texture);
  }
  return page.texture.get();
}

std::size_t Atlas::getDecodedBytes() const {
  std::size_t bytes = 0;
  for (const AtlasPage& page : _pages)
    if (page.texture) bytes += page.bytes();
  return bytes;
}

void Atlas::prefetch(const std::vector<std::size_t>& pages) {
  if (!_loading.onDemand) return;
  std::size_t planned = getDecodedBytes();
  // A request may finish after the atlas is gone. The weak pointer lets the callback notice that
  // instead of keeping the atlas alive.
  const std::weak_ptr<const Atlas> self = weak_from_this();
  for (std::size_t index : pages) {
    if (index >= _pages.size() || _pages[index].texture) continue;
    const std::size_t bytes = _pages[index].bytes();
    // The list is in order of priority: the first page that does not fit ends it. With a budget of
    // 10 and pages of 4 each, two are requested and the third would make 12. When nothing is
    // loaded or planned yet, one page may exceed the budget.
    if (_loading.budgetBytes > 0 && planned > 0 && planned + bytes > _loading.budgetBytes) break;
    planned += bytes;
    TextureCache::getInstance()->addImageAsync(_pages[index].path, [self, index](Texture2D* texture) {
      const std::shared_ptr<const Atlas> atlas = self.lock();
      // getTexture may have loaded the page while the request was under way, so this is checked
      // again.
      if (atlas && texture && !atlas->_pages[index].texture) atlas->adopt(index, texture);
    });
  }
}

void Atlas::setBudgetBytes(std::size_t bytes) {
  if (!_loading.onDemand) return;
  _loading.budgetBytes = bytes;
  // The page count is an index no page has, so no page is spared from the trimming.
  trimToBudget(_pages.size());
}

// The new page is stored first so that its bytes count towards the total. It is also named as the
// one to keep: nothing draws it yet, so it would look idle and could be dropped at once.
void Atlas::adopt(std::size_t page, Texture2D* texture) const {
  _pages[page].texture = texture;
  _pages[page].lastUsed = Director::getInstance()->getTotalFrames();
  trimToBudget(page);
}

bool Atlas::isIdle(const AtlasPage& page) const {
  // Held by this atlas, by the texture cache if it is there, and by nothing else: no node
  // shows it (a node keeps the pages it drew).
  const bool cached = TextureCache::getInstance()->getTextureForKey(page.path) == page.texture.get();
  // A cached page that nobody shows has a count of 2; a node or another atlas holding it makes 3.
  // The null test also keeps pages already released from being picked again.
  return page.texture && page.texture->getReferenceCount() == 1u + (cached ? 1u : 0u);
}

// Releases one page per round until the total fits, and a budget of 0 means no limit. With a
// budget of 10 and two pages of 6, the total of 12 drops the idle older one and leaves 6. Each
// round frees a page or returns, so the loop ends.
void Atlas::trimToBudget(std::size_t keep) const {
  if (_loading.budgetBytes == 0) return;
  while (getDecodedBytes() > _loading.budgetBytes) {
    AtlasPage* oldest = nullptr;
    for (std::size_t index = 0; index < _pages.size(); ++index) {
      AtlasPage& page = _pages[index];
      if (index == keep || !isIdle(page)) continue;
      if (!oldest || page.lastUsed < oldest->lastUsed) oldest = &page;
    }
    if (!oldest) return;  // everything over the budget is being drawn
    // The cache has to let go as well, or its reference would keep the texture in memory. The
    // atlas drops its own reference afterwards, so the pointer passed here is still valid.
    TextureCache::getInstance()->removeTexture(oldest->texture.get());
    oldest->texture = nullptr;
  }
}

}  // namespace engine::skeleton
