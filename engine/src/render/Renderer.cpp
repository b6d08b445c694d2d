/*
 * Records a frame as a list of commands plus one shared vertex array, for a backend to replay in
 * order. Quad commands refer to their vertices by quad index, and neighbours with the same texture
 * and blend mode become one command. Clips are intersected while recording, so a push carries the
 * final rectangle.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"

namespace engine {

void Renderer::clear() {
  _commands.clear();
  _vertices.clear();
  _clipStack.clear();
}

void Renderer::addQuad(Texture2D* texture, const Vertex corners[4], BlendMode blend) {
  const std::size_t quadIndex = _vertices.size() / 4;
  _vertices.insert(_vertices.end(), corners, corners + 4);
  if (!_commands.empty()) {
    RenderCommand& last = _commands.back();
    // Only the last command is tried, which keeps the drawing order. Its quads end where the new
    // one starts, as only addQuad() adds vertices: with 12 vertices stored, the new quad has index
    // 3 and a batch of quads 0 to 2 grows to 4.
    if (last.type == RenderCommandType::Quads && last.texture == texture && last.blend == blend) {
      ++last.quadCount;
      return;
    }
  }
  RenderCommand command;
  command.type = RenderCommandType::Quads;
  command.texture = texture;
  command.blend = blend;
  command.firstQuad = quadIndex;
  command.quadCount = 1;
  _commands.push_back(std::move(command));
}

void Renderer::addRect(Texture2D* texture, const Rect& rect, const AffineTransform& transform,
                       const Color4B& color, float u0, float v0, float u1, float v1, BlendMode blend) {
  // v grows downwards in the image while y grows upwards on screen.
  const Vertex corners[4] = {
      {transform.apply(Vec2(rect.getMinX(), rect.getMinY())), color, u0, v1},
      {transform.apply(Vec2(rect.getMaxX(), rect.getMinY())), color, u1, v1},
      {transform.apply(Vec2(rect.getMaxX(), rect.getMaxY())), color, u1, v0},
      {transform.apply(Vec2(rect.getMinX(), rect.getMaxY())), color, u0, v0},
  };
  addQuad(texture, corners, blend);
}

void Renderer::pushClip(const Rect& worldRect) {
  const Rect clip = _clipStack.empty() ? worldRect : _clipStack.back().intersection(worldRect);
  _clipStack.push_back(clip);
  RenderCommand command;
  command.type = RenderCommandType::PushClip;
  command.clip = clip;
  _commands.push_back(std::move(command));
}

void Renderer::popClip() {
  if (_clipStack.empty()) {
    ENGINE_LOG_WARN("RENDER", "popClip() without a matching pushClip(); ignored");
    return;
  }
  _clipStack.pop_back();
  RenderCommand command;
  command.type = RenderCommandType::PopClip;
  // Carries the enclosing clip to go back to; after the outermost pop there is none and the field
  // keeps its default.
  if (!_clipStack.empty()) command.clip = _clipStack.back();
  _commands.push_back(std::move(command));
}

void Renderer::addCustom(std::function<void()> function) {
  RenderCommand command;
  command.type = RenderCommandType::Custom;
  command.custom = std::move(function);
  _commands.push_back(std::move(command));
}

}  // namespace engine
