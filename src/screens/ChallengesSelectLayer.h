#pragma once
// The screen behind the menu's challenges button. Challenges are not in the game yet: the
// screen shows the play field's picture dimmed, a challenge icon, the notice that they are
// coming, and the social band of the settings screen with the same one-time rewards (the
// flags are shared, so a reward taken on one screen is not offered on the other).
//
// init() builds everything; there is no entrance animation. The owner (the main scene) sets
// the back button's tap and the reward callback.
#include "screens/GameLayer.h"
#include "screens/SocialBand.h"

class ChallengesSelectLayer : public GameLayer {
 public:
  using RewardCallback = SocialBand::RewardCallback;

  static constexpr const char* kNotice = "CHALLENGES ARE STILL UNDER DEVELOPMENT.\nSTAY TUNED!";

  static ChallengesSelectLayer* create();

  /// Builds the screen; false when the base layer fails.
  bool init() override;

  /// What a social reward does: the main scene pays the apples.
  void setRewardCallback(RewardCallback callback) { _social.setRewardCallback(std::move(callback)); }

  // The parts, owned by the tree.
  engine::Sprite* getPicture() const { return _picture; }
  engine::Sprite* getPanel() const { return _panel; }
  engine::Sprite* getIcon() const { return _icon; }
  engine::Label* getNoticeLabel() const { return _notice; }
  SocialBand& getSocialBand() { return _social; }

 private:
  engine::Sprite* _picture = nullptr;
  engine::Sprite* _panel = nullptr;
  engine::Sprite* _icon = nullptr;
  engine::Label* _notice = nullptr;
  SocialBand _social;
};
