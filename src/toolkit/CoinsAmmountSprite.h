#pragma once
// The apple counter: a coin icon beside a number, tappable like any button. It flashes when
// apples are collected and can show a +N bubble beside the icon.
//
// Its width follows the number: setCoins resizes the widget to label + icon + a quarter of
// the height between them, so callers re-position it after each change.
#include <string>

#include "toolkit/SPButton.h"

class CoinsAmmountSprite : public SPButton {
 public:
  /// A widget `height` points high (and as wide until the first setCoins).
  static CoinsAmmountSprite* createWithHeight(float height);

  /// The widget's content height, which every part is sized from.
  float getCoinHeight() const;
  /// The icon ("currency.png"), made on first call: 0.9 of the height, anchor (1, 0.5).
  engine::Sprite* getCoinSprite();
  /// The number, made on first call: white, 0.7 of the height, anchor (0, 0.5).
  engine::Label* getCoinsLabel();

  /// Shows prefix + value and lays the icon and number out again; flashes when `animate`.
  void setCoins(int value, bool animate);
  /// A glow behind the icon and a short pop of the icon to the full height.
  void animateCoinsCollect();
  /// A "+amount" bubble beside the icon: grows after `delayIn` seconds, shrinks `delayOut`
  /// seconds later. A new call restarts it.
  void animate_increaseBubble(int amount, float delayIn, float delayOut);
  /// The whole widget jumps to 1.2 and springs back to 1.
  void animate_on_collect();
  /// The icon and number fade out (in) over `duration` seconds after `delay` seconds.
  void fade_out(float duration, float delay);
  void fade_in(float duration, float delay);

  virtual bool getLabelOnRight() const;
  virtual void setLabelOnRight(bool onRight);

  const std::string& getPrefix() const { return _prefix; }
  void setPrefix(std::string prefix) { _prefix.swap(prefix); }
  /// False while the bubble animation runs.
  bool isBubbleFinished() const { return _bubbleFinished; }

  /// Tag of the bubble node's grow-and-shrink sequence.
  static constexpr int kBubbleActionTag = 1;

 protected:
  bool _bubbleFinished = true;
  std::string _prefix;
  engine::Sprite* _coinSprite = nullptr;  // children, owned by the tree
  engine::Label* _coinsLabel = nullptr;
  engine::Sprite* _bubbleSprite = nullptr;
  engine::Label* _bubbleLabel = nullptr;
  engine::Sprite* _bubbleNode = nullptr;
  bool _labelOnRight = false;
};
