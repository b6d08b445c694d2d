#pragma once
// The splash: a red screen with the two studio titles. It claims every touch so that nothing
// beneath it can be touched while the game starts.
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

class PreloadScreen : public engine::Layer {
 public:
  static PreloadScreen* create();
  bool init() override;

  engine::Sprite* getContainer() const { return _container; }

 private:
  engine::Sprite* _container = nullptr;  // child of this layer
};
