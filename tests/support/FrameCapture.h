#pragma once
// Offscreen frames of the running scene for game tests: the director draws into a software
// surface of the screen's size, and the last frame can be read back, checked by pixels and
// kept as a PNG under <TARVIX_TEST_OUTPUT>/<folder>/ for review.
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

class FrameCapture {
 public:
  /// Attaches a `width` x `height` offscreen surface to the director (false when it cannot be
  /// made). The director must already have its view.
  bool attach(int width, int height);
  /// Detaches from the director and forgets the textures' copies on the surface.
  void detach();
  ~FrameCapture() { detach(); }

  /// Runs one frame and reads back what it drew.
  const engine::Image& frame();
  /// The colour at a point of the last frame (points: y up from the bottom left).
  engine::Color4B at(float x, float y) const;
  /// Writes the last frame to <TARVIX_TEST_OUTPUT>/<folder>/<name> and returns the path
  /// (empty when it could not be written).
  std::string keep(const std::string& folder, const std::string& name) const;

  const engine::Image& pixels() const { return _pixels; }

 private:
  engine::Renderer _renderer;
  std::unique_ptr<engine::RenderBackend> _backend;
  engine::Image _pixels;
};

/// Channels within `tolerance` of each other.
bool colourNear(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance = 3);
