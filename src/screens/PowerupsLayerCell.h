#pragma once
// One row of the power-ups list: a faint bar, the power-up's icon and its description, or,
// while it is locked, a lock and the numbered placeholder "POWER-UP %i" in grey.
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "progression/PowerupTypes.h"
#include "toolkit/SPCollectionViewCell.h"

class PowerupsLayerCell : public SPCollectionViewCell {
 public:
  static PowerupsLayerCell* create();

  /// After the base cell's update: the bar, the icon and the text, made anew each time from
  /// the power-up's current state.
  void updateContent() override;

  POWERUP_TYPE getType() const { return _type; }
  void setType(POWERUP_TYPE type) { _type = type; }

  // Children, owned by the tree; null until the first update.
  engine::Sprite* getBar() const { return _bar; }
  engine::Sprite* getIcon() const { return _icon; }
  engine::Label* getTextLabel() const { return _text; }

 private:
  engine::Sprite* _bar = nullptr;
  engine::Sprite* _icon = nullptr;
  engine::Label* _text = nullptr;
  POWERUP_TYPE _type = POWERUP_NONE;
};
