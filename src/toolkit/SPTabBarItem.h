#pragma once
// One tab of a tab bar: a sprite that knows its place in the bar.
#include "engine/nodes/Sprite.h"

class SPTabBarItem : public engine::Sprite {
 public:
  static SPTabBarItem* create();

  virtual int getIndex() const { return _index; }
  virtual void setIndex(int value) { _index = value; }

 private:
  int _index = -1;
};
