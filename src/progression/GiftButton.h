#pragma once
// The free gift's button: the "ui/gift.png" button with a timer label near its bottom.
//
// Once a second it asks the world clock for the gift timer's state (SPWorldTime.h):
//   running (SPTIMER_STATE_RUNNING)  the time left, "mm:ss" or "hh:mm:ss", at opacity 150;
//                                    no flashing
//   any other state                  "READY!" at full opacity, and the content sprite
//                                    flashes (Game::ui_button_flash_set, resting colour
//                                    kFlashColor, the tint the screens give their buttons)
// "READY!" also shows while waiting for a sync or offline: collecting then checks the world
// time and says what is wrong.
//
// Owners: create it with createButton(), place, scale and tint its content sprite like any
// other bottom-row button, and set its tap callback (setVoidTouchDownCallback). After
// collecting a gift, call update(0) to show the new wait at once. getLabel() is the timer
// label. The countdown stops for good when the button leaves the running scene (onExit).
#include "engine/math/Color.h"
#include "toolkit/SPButton.h"

class GiftButton : public SPButton {
 public:
  static constexpr const char* kImage = "ui/gift.png";
  static constexpr const char* kFont = "fonts/Dyno Bold.ttf";
  static constexpr const char* kReadyText = "READY!";
  static constexpr const char* kUpdateKey = "GiftButton::update";
  static constexpr engine::Color3B kFlashColor{25, 134, 163};
  static constexpr uint8_t kCountdownOpacity = 150;
  static constexpr uint8_t kReadyOpacity = 255;
  /// Font size, as a fraction of the content height.
  static constexpr float kLabelHeight = 0.2f;
  /// Where the label's centre sits, as a fraction of the content height from the bottom.
  static constexpr float kLabelY = 0.2f;

  /// The button sized to its image, prepared; null when the image cannot be loaded.
  static GiftButton* createButton();

  /// Adds the timer label, then schedules update every second and runs it once now.
  virtual void prepare();
  /// Shows the gift timer's state (see above).
  void update(float dt) override;
  /// Stops the once-a-second update.
  void onExit() override;
};
