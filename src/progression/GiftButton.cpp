/*
 * Builds the gift button and keeps its label and flashing in step with the gift timer.
 * createButton loads the image and then calls prepare, which adds the label and starts a
 * one-second schedule. Each update works out the state afresh from Gift and SPWorldTime, so no
 * countdown is kept here that could drift.
 */
#include "progression/GiftButton.h"

#include "app/Game.h"
#include "engine/nodes/Label.h"
#include "progression/Gift.h"
#include "progression/SPWorldTime.h"

GiftButton* GiftButton::createButton() {
  auto* button = new GiftButton();
  if (!button->initWithImage(kImage)) {
    // The button is not autoreleased yet, so a failed one has to be deleted by hand.
    delete button;
    return nullptr;
  }
  button->autorelease();
  button->prepare();
  return button;
}

void GiftButton::prepare() {
  engine::Sprite* content = getContentSprite();
  const engine::Size& size = content->getContentSize();
  engine::Label* label =
      engine::Label::createWithTTF("", kFont, size.height * kLabelHeight, engine::TextHAlignment::CENTER);
  if (label) {
    label->setPosition(size.width * 0.5f, size.height * kLabelY);
    label->setOpacity(kCountdownOpacity);
    content->addChild(label);
    setLabel(label);
  }
  schedule([this](float dt) { update(dt); }, 1.0f, kUpdateKey);
  // Must come after setLabel, because update writes through _label; without this call the text
  // would stay empty for the first second.
  update(0);
}

void GiftButton::update(float dt) {
  const int interval = Gift::get_gift_interval();
  const int state = SPWorldTime::get_timer_state(Gift::kTimerKey, interval);
  engine::Label* label = _label;  // getLabel() would make a default one when there is none
  const bool running = state == SPTIMER_STATE_RUNNING;
  if (label) {
    label->setString(running ? SPWorldTime::getInstance()->getTimeLeftStr(Gift::kTimerKey, interval)
                             : kReadyText);
    label->setOpacity(running ? kCountdownOpacity : kReadyOpacity);
  }
  Game::ui_button_flash_set(getContentSprite(), kFlashColor, !running, 0);
}

void GiftButton::onExit() {
  unschedule(kUpdateKey);
  SPButton::onExit();
}
