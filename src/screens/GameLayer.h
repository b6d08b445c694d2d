#pragma once
// The base of every full-screen layer: a touch listener that can block everything below it,
// and the standard parts every screen may ask for, placed by one set of rules so that all
// screens line up. Each part is made on the first call of its getter and kept as a child.
//
// W x H is the layer's content size (the screen); the container is the centred 9:16 box
// (W, 1.77 W), or (0.5625 H, H) when the screen is wider than that; Y is the header line.
#include <functional>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

namespace engine {
struct Touch;
}

class SPButton;

class GameLayer : public engine::Layer {
 public:
  static GameLayer* create();

  /// The container's size for a screen of `screen` points.
  static engine::Size containerSizeFor(const engine::Size& screen);

  /// Initialises the layer, switches the touch block on and registers the swallowing touch
  /// listener. False when the engine layer cannot be initialised.
  bool init() override;

  /// Entrance animation; nothing in the base.
  virtual void animateOnEnter();
  /// Exit animation. An override calls `done` when its animation has finished; the base
  /// never calls it.
  virtual void animateOnExit(std::function<void()> done);
  virtual bool getTouchBlock() const;
  virtual void setTouchBlock(bool block);

  /// Claims the touch when the touch block is on. A layer that must let taps through
  /// returns false.
  virtual bool onTouchBegan(engine::Touch* touch, void* event);
  virtual void onTouchMoved(engine::Touch* touch, void* event);
  virtual void onTouchEnded(engine::Touch* touch, void* event);

  /// Full-screen untextured backdrop at z 0; screens tint it and set its opacity.
  engine::Sprite* getBg();
  /// The invisible 9:16 content box at z 1 that layouts are fractions of.
  engine::Sprite* getContainer();
  /// The header line: 0.965 H, or 0.935 H on a screen with a notch.
  float getHeaderUIDefaultPosY();
  /// "customize/top_part.png", 0.55 of the container wide, just above the header line.
  engine::Sprite* getHeader();
  /// "TITLE X" in black on the header line; each screen replaces the text.
  engine::Label* getTitleLabel();
  /// The back arrow at the top left; the owner sets its tap callback.
  SPButton* getBackButton();

 protected:
  bool _touchBlock = false;
  SPButton* _backButton = nullptr;  // children of the layer, owned by the tree
  engine::Label* _titleLabel = nullptr;
  engine::Sprite* _container = nullptr;
  engine::Sprite* _bg = nullptr;
  engine::Sprite* _header = nullptr;
};
