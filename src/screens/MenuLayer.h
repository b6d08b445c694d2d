#pragma once
// The title screen, lying over a prepared game: the animated logo, the best stage and score,
// play and challenges, the settings button and a row of five buttons at the bottom.
//
// The menu has no logic of its own beyond its entrance and exit and which touches it claims.
// The owner builds it with animateOnEnter (0.5 s after creating it), then sets the tap
// callbacks of the buttons it finds through the getters; facebook, instagram and rate are
// optional (exactly one of them exists once built), so the owner checks them for null.
#include <functional>
#include <vector>

#include "screens/GameLayer.h"

namespace engine::skeleton {
class SkeletonAnimation;
}
class GiftButton;
class SPButton;

class MenuLayer : public GameLayer {
 public:
  static MenuLayer* create();

  bool init() override;

  /// Claims touches in the bottom and top 5 % of the screen always, others only while active,
  /// so no tap reaches the game under the menu until its exit begins.
  bool onTouchBegan(engine::Touch* touch, void* event) override;

  /// Builds every part and starts the entrance animation.
  void animateOnEnter() override;
  /// Deactivates the buttons, sends everything off screen and calls `done` 1.5 s later.
  void animateOnExit(std::function<void()> done) override;

  bool isActive() const { return _active; }

  // Children of the layer, owned by the tree; null until built (facebook, instagram and rate
  // stay null unless chosen, any button whose image is missing stays null).
  SPButton* getPlayButton() const { return _playButton; }
  SPButton* getChallengesButton() const { return _challengesButton; }
  SPButton* getRateButton() const { return _rateButton; }
  SPButton* getFacebookButton() const { return _facebookButton; }
  SPButton* getInstagramButton() const { return _instagramButton; }
  SPButton* getLeaderboardsButton() const { return _leaderboardsButton; }
  SPButton* getSettingsButton() const { return _settingsButton; }
  GiftButton* getGiftButton() const { return _giftButton; }
  SPButton* getPowerupsButton() const { return _powerupsButton; }
  SPButton* getCustomizeButton() const { return _customizeButton; }
  engine::skeleton::SkeletonAnimation* getLogo() const { return _logo; }
  engine::Label* getBestScoreLabel() const { return _bestScoreLabel; }
  engine::Label* getBestStageLabel() const { return _bestStageLabel; }
  engine::Sprite* getSeparator() const { return _separator; }
  /// The bottom row, left to right.
  const std::vector<SPButton*>& getBottomRow() const { return _bottomRow; }

 private:
  void buildLogo();
  void buildBestResults();
  void buildSettingsButton();
  void buildBigButtons();
  void buildBottomRow();
  void animateEntrance();

  SPButton* _playButton = nullptr;
  SPButton* _challengesButton = nullptr;
  engine::skeleton::SkeletonAnimation* _logo = nullptr;
  SPButton* _rateButton = nullptr;
  SPButton* _facebookButton = nullptr;
  SPButton* _instagramButton = nullptr;
  SPButton* _leaderboardsButton = nullptr;
  SPButton* _settingsButton = nullptr;
  GiftButton* _giftButton = nullptr;
  SPButton* _powerupsButton = nullptr;
  SPButton* _customizeButton = nullptr;
  engine::Label* _bestScoreLabel = nullptr;
  engine::Label* _bestStageLabel = nullptr;
  engine::Sprite* _separator = nullptr;
  std::vector<SPButton*> _bottomRow;
  bool _active = true;
};
