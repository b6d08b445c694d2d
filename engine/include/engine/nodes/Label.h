#pragma once
// A line or a few lines of text in a TrueType font.
//
// The font size is in points; glyphs are rendered at size x content scale pixels so text
// stays sharp, and the content size is in points. "\n" breaks lines; lines align left,
// centre or right within the widest one. The text is drawn white and tinted by the text
// colour times the node's displayed colour and opacity. It is rendered again only when the
// text, font or size change. A font that cannot be opened logs once; the label then shows
// nothing and has size zero.
#include <optional>
#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };

class Label : public Node {
 public:
  /// The file used for system fonts (the platform's default sans-serif).
  static const char* const kDefaultSystemFontPath;

  static Label* createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                              TextHAlignment alignment = TextHAlignment::LEFT);
  /// `fontName` may name a font file; any other name picks the default sans-serif
  /// (its bold face when the name says "Bold").
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                     float fontSize, TextHAlignment alignment = TextHAlignment::LEFT);
  static Label* create();

  bool init() override;
  virtual bool initWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                            TextHAlignment alignment);

  virtual void setString(const std::string& text);
  /// Renders `text` now without showing it, so that a later setString(text) (with the same
  /// font, size, alignment and scale) shows it without rendering: for a frame that has much to
  /// do, prepared in one that has little. One text is kept; another replaces it.
  void prepareString(const std::string& text);
  const std::string& getString() const { return _text; }
  int getStringNumLines() const;

  void setFontFile(const std::string& fontFile);
  const std::string& getFontFile() const { return _fontFile; }
  void setFontSize(float size);
  float getFontSize() const { return _fontSize; }
  /// Kept for call sites written for system-font labels.
  void setSystemFontSize(float size) { setFontSize(size); }
  void setSystemFontName(const std::string& name);

  void setHorizontalAlignment(TextHAlignment alignment);
  void setAlignment(TextHAlignment alignment) { setHorizontalAlignment(alignment); }
  TextHAlignment getHorizontalAlignment() const { return _alignment; }

  void setTextColor(const Color4B& color) { _textColor = color; }
  const Color4B& getTextColor() const { return _textColor; }

  void setBlendMode(BlendMode mode) { _blend = mode; }
  /// The rendered text (white on transparent), or null for an empty string or a bad font.
  Texture2D* getTexture() const { return _texture.get(); }
  /// How many times the text was rendered (each change of text, font or size renders once).
  unsigned getRenderCount() const { return _renderCount; }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 protected:
  struct Raster {
    RefPtr<Texture2D> texture;  // null for an empty text or a bad font
    Size size;                  // points
    float scale = 0;            // content scale factor it was made for
  };
  struct Prepared {
    std::string text, fontFile;
    float fontSize = 0;
    TextHAlignment alignment = TextHAlignment::LEFT;
    Raster raster;
  };
  void render();
  Raster rasterise(const std::string& text);

  std::string _text;
  std::string _fontFile;
  float _fontSize = 12;
  TextHAlignment _alignment = TextHAlignment::LEFT;
  Color4B _textColor = Color4B::WHITE;
  BlendMode _blend = BlendMode::Alpha;
  RefPtr<Texture2D> _texture;
  unsigned _renderCount = 0;
  float _renderedScale = 0;  // content scale factor the texture was made for
  std::optional<Prepared> _prepared;
};

}  // namespace engine
