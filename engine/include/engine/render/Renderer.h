#pragma once
// The list of drawing commands one frame produces: tinted quads (textured or plain colour),
// clip rectangles and custom commands, in drawing order. Visiting the scene fills it; a
// backend draws it. Consecutive quads of one texture and blend mode share one command.
#include <functional>
#include <vector>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"

namespace engine {

class Texture2D;

/// One corner of a quad: world position in points, colour (with opacity) and texture
/// coordinates (0..1, v down from the image's top).
struct Vertex {
  Vec2 position;
  Color4B color;
  float u = 0;
  float v = 0;
};

enum class BlendMode { Alpha, Additive };

enum class RenderCommandType { Quads, PushClip, PopClip, Custom };

struct RenderCommand {
  RenderCommandType type = RenderCommandType::Quads;
  Texture2D* texture = nullptr;  // null: plain colour
  BlendMode blend = BlendMode::Alpha;
  std::size_t firstQuad = 0;
  std::size_t quadCount = 0;
  Rect clip;                     // PushClip: world rectangle, already intersected with the outer clip
  std::function<void()> custom;  // Custom: run by the backend at this point of the frame
};

class Renderer {
 public:
  /// Forgets the previous frame's commands.
  void clear();
  /// Corners in the order bottom-left, bottom-right, top-right, top-left.
  void addQuad(Texture2D* texture, const Vertex corners[4], BlendMode blend = BlendMode::Alpha);
  /// A plain or textured rectangle `rect` in content space, mapped by `transform`.
  void addRect(Texture2D* texture, const Rect& rect, const AffineTransform& transform,
               const Color4B& color, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1,
               BlendMode blend = BlendMode::Alpha);
  /// Clips what follows to `worldRect` (intersected with the clip already in force).
  void pushClip(const Rect& worldRect);
  void popClip();
  void addCustom(std::function<void()> command);

  const std::vector<RenderCommand>& getCommands() const { return _commands; }
  /// Four vertices per quad, in the order of addQuad.
  const std::vector<Vertex>& getVertices() const { return _vertices; }
  std::size_t getQuadCount() const { return _vertices.size() / 4; }
  bool isClipping() const { return !_clipStack.empty(); }

 private:
  std::vector<RenderCommand> _commands;
  std::vector<Vertex> _vertices;
  std::vector<Rect> _clipStack;
};

}  // namespace engine
