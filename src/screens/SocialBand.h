#pragma once
// The blue band across the bottom 40 % of the settings and challenges screens: the publisher's
// and the developer studio's wordmarks, and under each a pair of social buttons.
//
// The first tap on each button pays a one-time reward of 50 apples; its "+50" badge goes
// 0.4 s later and never comes back. The flags "apples_given_1" to "apples_given_4" live in
// the settings store and are shared by both screens, so a reward taken on one is not offered
// on the other.
//
// The band is a part of its layer, not a node: it places its pieces on the layer and the
// layer keeps it as a member, so the buttons' callbacks never outlive it.
#include <array>
#include <functional>

namespace engine {
class Sprite;
}
class GameLayer;
class SPButton;

class SocialBand {
 public:
  /// What the owner does with a reward: pay `apples`, showing it `delay` seconds later.
  using RewardCallback = std::function<void(int apples, float delay)>;

  static constexpr int kButtonCount = 4;
  static constexpr int kRewardApples = 50;
  static constexpr float kRewardDelay = 0.4f;  ///< seconds, also the badge's
  static constexpr int kBadgeTag = 11;         ///< on the button's content sprite
  static constexpr int kBandZ = 5;
  static constexpr int kLogoZ = 6;
  static constexpr int kButtonZ = 7;

  /// Whether the reward of social button `i` (1 to 4) has been given; false when never stored.
  static bool get_apples_given(int i);
  static void set_apples_given(int i);

  /// Places the band, the two wordmarks, the four buttons and the badges of the rewards not
  /// yet given on `layer` (sized from its screen and container). Once only.
  void build(GameLayer* layer);

  /// The tap on button `i` (1 to 4): opens its page and, the first time ever, pays the
  /// reward through the callback, stores the flag and removes the badge 0.4 s later.
  void didSelectSocial(int i);

  void setRewardCallback(RewardCallback callback) { _reward = std::move(callback); }

  // Children of the layer, owned by the tree; null until built or when an image is missing.
  engine::Sprite* getBand() const { return _band; }
  engine::Sprite* getDeveloperLogo() const { return _developerLogo; }
  engine::Sprite* getPublisherLogo() const { return _publisherLogo; }
  /// Button `i`, 1 to 4; null for another number.
  SPButton* getButton(int i) const;
  /// The badge of button `i`, or null when it has none (the reward was given).
  engine::Sprite* getBadge(int i) const;

 private:
  RewardCallback _reward;
  engine::Sprite* _band = nullptr;
  engine::Sprite* _developerLogo = nullptr;
  engine::Sprite* _publisherLogo = nullptr;
  std::array<SPButton*, kButtonCount> _buttons{};
};
