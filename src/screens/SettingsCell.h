#pragma once
// One switch row of the settings screen: the setting's name on the left and, on the right,
// the on/off switch (the "toggle" skeleton) over a slider background that sizes and places
// it. The row builds its parts the first time it is laid out with a type set.
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "progression/SettingsType.h"
#include "toolkit/SPCollectionViewCell.h"

namespace engine::skeleton {
class SkeletonAnimation;
}

class SettingsCell : public SPCollectionViewCell {
 public:
  /// The switch's animations: moving to a state, and resting in one.
  static constexpr const char* kTurnOn = "turn_on";
  static constexpr const char* kTurnOff = "turn_off";
  static constexpr const char* kIdleOn = "idle_on";
  static constexpr const char* kIdleOff = "idle_off";

  static SettingsCell* create();

  /// After the base cell's update, and only once a type is set: the slider background, the
  /// name, the "OFF" label and the switch (resting in the setting's state).
  void updateContent() override;
  /// Plays, once, the move to the setting's current state (`animated`) or its rest in it.
  void changeState(bool animated);

  /// The row's setting; -1 until set.
  virtual settings_type getType() const { return _type; }
  virtual void setType(settings_type type) { _type = type; }

  // Children, owned by the tree; null until the first update with a type (the switch also
  // when its skeleton cannot be read).
  engine::Label* getNameLabel() const { return _nameLabel; }
  engine::Sprite* getSliderBackground() const { return _sliderBackground; }
  engine::Label* getOffLabel() const { return _offLabel; }
  engine::skeleton::SkeletonAnimation* getToggle() const { return _toggle; }

 private:
  void buildParts();

  engine::Label* _nameLabel = nullptr;
  engine::Sprite* _sliderBackground = nullptr;
  engine::Label* _offLabel = nullptr;
  engine::skeleton::SkeletonAnimation* _toggle = nullptr;
  settings_type _type = static_cast<settings_type>(-1);
};
