/*
 * Draws text as a single texture: rasterise() renders the lines in white and stacks them in an
 * image, which draw() tints. Changing the string, font, size or alignment renders at once, and
 * draw() renders again when the director's content scale has changed. prepareString() does the
 * work ahead for a later setString(), which takes the result only if everything it was made from
 * still matches.
 */
#include "engine/nodes/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "nodes/FontCache.h"
#include "render/ResourcePath.h"

namespace engine {

const char* const Label::kDefaultSystemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

namespace {
constexpr const char* kDefaultBoldSystemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Gives one entry more than there are newlines, so a trailing newline adds an empty last line, as
// getStringNumLines() counts it for non-empty text.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// A name that resolves to a regular file is used as that file; otherwise it only chooses between
// the bold and regular defaults. The error_code overload reports a failed lookup without throwing.
std::string systemFontFile(const std::string& name) {
  std::error_code ec;
  const std::string resolved = detail::resolveResourcePath(name);
  if (!name.empty() && std::filesystem::is_regular_file(resolved, ec)) return resolved;
  return name.find("Bold") != std::string::npos ? kDefaultBoldSystemFontPath : Label::kDefaultSystemFontPath;
}
}  // namespace

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                            TextHAlignment alignment) {
  auto* label = new Label();
  if (!label->initWithFont(text, detail::resolveResourcePath(fontPath), fontSize, alignment)) {
    // The label is not in the autorelease pool yet, so it can be deleted directly; once added, the
    // pool would release it too.
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   TextHAlignment alignment) {
  auto* label = new Label();
  if (!label->initWithFont(text, systemFontFile(fontName), fontSize, alignment)) {
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

bool Label::init() { return initWithFont("", kDefaultSystemFontPath, 12, TextHAlignment::LEFT); }

bool Label::initWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                         TextHAlignment alignment) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  _text = text;
  _fontFile = fontFile;
  // An unusable size falls back to 12 here, whereas setFontSize() keeps the size already set.
  _fontSize = fontSize > 0 ? fontSize : 12;
  _alignment = alignment;
  render();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == _text) return;
  _text = text;
  const float scale = Director::getInstance()->getContentScaleFactor();
  // Exact float comparison works because these values are stored copies, not recomputed ones. On a
  // mismatch the prepared raster stays for a later call that may fit it.
  if (_prepared && _prepared->text == text && _prepared->fontFile == _fontFile && _prepared->fontSize == _fontSize &&
      _prepared->alignment == _alignment && _prepared->raster.scale == scale) {
    _renderedScale = scale;
    _texture = std::move(_prepared->raster.texture);
    setContentSize(_prepared->raster.size);
    _prepared.reset();
    return;
  }
  render();
}

void Label::prepareString(const std::string& text) {
  if (text == _text) return;
  // Only one string is kept ready: this replaces an earlier one and leaves the displayed texture
  // alone.
  _prepared = Prepared{text, _fontFile, _fontSize, _alignment, rasterise(text)};
}

int Label::getStringNumLines() const {
  return _text.empty() ? 0 : int(std::count(_text.begin(), _text.end(), '\n')) + 1;
}

void Label::setFontFile(const std::string& fontFile) {
  const std::string resolved = detail::resolveResourcePath(fontFile);
  if (resolved == _fontFile) return;
  _fontFile = resolved;
  render();
}

void Label::setSystemFontName(const std::string& name) {
  const std::string file = systemFontFile(name);
  // Files are compared, not names, so two names that fall back to the same default cause no new
  // render.
  if (file == _fontFile) return;
  _fontFile = file;
  render();
}

void Label::setFontSize(float size) {
  if (size <= 0) {
    ENGINE_LOG_WARN("LABEL", "font size %f ignored; keeping %f", size, _fontSize);
    return;
  }
  if (size == _fontSize) return;
  _fontSize = size;
  render();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
  if (alignment == _alignment) return;
  _alignment = alignment;
  render();
}

namespace {
/// Pixels of the font library's ARGB words written as R, G, B, A bytes. On a little-endian
/// machine those bytes read back as one ABGR word, so swapping R and B word by word is the
/// whole reordering, and the compiler does it many pixels at a time.
void copyArgbAsRgba(const Uint32* from, uint8_t* to, int count) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  for (int px = 0; px < count; ++px, to += 4) {
    const Uint32 argb = from[px];
    // For example 0x80112233 becomes 0x80332211, which little-endian memory holds as the bytes 11
    // 22 33 80: red, green, blue, alpha.
    const Uint32 abgr = (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
    std::memcpy(to, &abgr, 4);
  }
#else
  for (int px = 0; px < count; ++px, to += 4) {
    const Uint32 argb = from[px];
    to[0] = uint8_t(argb >> 16);
    to[1] = uint8_t(argb >> 8);
    to[2] = uint8_t(argb);
    to[3] = uint8_t(argb >> 24);
  }
#endif
}
}  // namespace

void Label::render() {
  Raster raster = rasterise(_text);
  _renderedScale = raster.scale;
  _texture = std::move(raster.texture);
  setContentSize(raster.size);
}

// Changes no member except _renderCount, so it serves both the shown text and a prepared one.
// Empty text or a font that cannot be opened gives a raster without a texture.
Label::Raster Label::rasterise(const std::string& text) {
  Raster raster;
  const float scale = Director::getInstance()->getContentScaleFactor();
  raster.scale = scale;
  ++_renderCount;
  if (text.empty()) return raster;
  // Glyphs are drawn at device resolution: size 12 at scale 1.5 opens the font at 18 pixels. The
  // lower bound keeps a tiny size from rounding to zero.
  const int pixelSize = std::max(1, int(std::lround(_fontSize * scale)));
  TTF_Font* font = detail::FontCache::instance().get(_fontFile, pixelSize);
  if (!font) return raster;
  // The font library lays out one line at a time: each line is rendered on its own and the
  // lines are stacked by the font's line skip.
  const std::vector<std::string> lines = splitLines(text);
  const int lineSkip = TTF_FontLineSkip(font);
  const int fontHeight = TTF_FontHeight(font);
  // A line that is empty or fails to render stays null here but keeps its place in the stack.
  std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
  int width = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) {
      ENGINE_LOG_WARN("LABEL", "cannot render \"%s\": %s", lines[i].c_str(), TTF_GetError());
      continue;
    }
    // The font library draws in ARGB8888; the copy below reorders those bytes itself.
    if (glyphs->format->format == SDL_PIXELFORMAT_ARGB8888) {
      rendered[i] = glyphs;
    } else {
      rendered[i] = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(glyphs);
    }
    if (rendered[i]) width = std::max(width, rendered[i]->w);
  }
  // The last line needs its full height, not a skip: three lines with skip 20 and height 18 take 2
  // * 20 + 18 = 58 pixels.
  const int height = int(lines.size() - 1) * lineSkip + fontHeight;
  Image image(std::max(width, 1), std::max(height, 1));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* line = rendered[i];
    if (!line) continue;
    int x = 0;
    // The widest line sets the width, so x is never negative; a line of 41 pixels in 100 starts at
    // 29.
    if (_alignment == TextHAlignment::CENTER) x = (width - line->w) / 2;
    if (_alignment == TextHAlignment::RIGHT) x = width - line->w;
    const int y0 = int(i) * lineSkip;
    SDL_LockSurface(line);
    // A surface may be taller than the font height, so rows past the bottom of the image are
    // dropped.
    for (int y = 0; y < line->h && y0 + y < image.height; ++y) {
      // The pitch counts bytes and may include padding, so the row is located before the cast to
      // pixels.
      const auto* from = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(line->pixels) +
                                                         std::size_t(y) * line->pitch);
      uint8_t* to = &image.pixels[(std::size_t(y0 + y) * image.width + x) * 4];
      copyArgbAsRgba(from, to, line->w);
    }
    SDL_UnlockSurface(line);
    SDL_FreeSurface(line);
  }
  // Back from pixels to layout units: 36 pixels at scale 1.5 are 24 units.
  raster.size = Size(float(width) / scale, float(height) / scale);
  // With no visible line there is no texture, yet the size keeps the height of the lines.
  if (width > 0) raster.texture = Texture2D::createWithImage(std::move(image));
  return raster;
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (Director::getInstance()->getContentScaleFactor() != _renderedScale) render();
  if (!_texture) return;
  const Color3B& node = getDisplayedColor();
  // The glyphs are white, so the product of text and node colour is the final tint: 200 under a
  // node value of 128 gives 100.
  const Color4B color(uint8_t(_textColor.r * node.r / 255), uint8_t(_textColor.g * node.g / 255),
                      uint8_t(_textColor.b * node.b / 255),
                      uint8_t(_textColor.a * getDisplayedOpacity() / 255));
  if (color.a == 0) return;
  // The image may be a pixel wider than the content box after rounding: map it whole.
  const float scale = _renderedScale;
  const Rect box(Vec2::ZERO, Size(float(_texture->getPixelsWide()) / scale,
                                  float(_texture->getPixelsHigh()) / scale));
  renderer->addRect(_texture.get(), box, transform, color, 0, 0, 1, 1, _blend);
}

}  // namespace engine
