#pragma once
// The result screen after a lost game: a ribbon with the score and the stage reached, a share
// button (with a record badge when a record fell), restart, one offer button (a rewarded video
// for apples or a promotion of another game), home, and a row of four small buttons.
//
// The layer keeps the base touch block on: nothing under it can be touched. The owner builds
// it with animateOnEnter, sets the tap callbacks of the buttons it finds through the getters
// (facebook, instagram and gift are optional: only one of them exists), sets the video
// callback, and then chooses the offer button with chooseOfferButton.
#include <functional>
#include <vector>

#include "screens/GameLayer.h"
#include "screens/GameOverInfo.h"

class GiftButton;
class SPButton;

class GameOverLayer : public GameLayer {
 public:
  static GameOverLayer* create();

  /// Builds every part from `info` and starts the entrance. The owner passes the 0.5 s it
  /// waited before calling; the entrance's own delays do not depend on it.
  void animateOnEnter(GameOverInfo info, float delay);

  /// Shows at most one offer: the video (when one was available at the loss) or the
  /// promotion, by two draws of the shared generator.
  void chooseOfferButton(bool videoWasAvailable);

  /// The apples a rewarded video pays on this screen: 50, plus the apples-for-video
  /// power-up's percentage at its level when it is unlocked.
  static int videoReward();

  /// Called by the video button's tap; the button then switches itself off, so a second tap
  /// starts nothing.
  void setVideoCallback(std::function<void()> callback) { _videoCallback = std::move(callback); }

  const GameOverInfo& getInfo() const { return _info; }

  // Children owned by the tree; null until built (and facebook, instagram, gift unless chosen).
  SPButton* getRestartButton() const { return _restartButton; }
  SPButton* getShareButton() const { return _shareButton; }
  SPButton* getFacebookButton() const { return _facebookButton; }
  SPButton* getInstagramButton() const { return _instagramButton; }
  SPButton* getCustomizeButton() const { return _customizeButton; }
  SPButton* getLeaderboardsButton() const { return _leaderboardsButton; }
  SPButton* getSettingsButton() const { return _settingsButton; }
  SPButton* getHomeButton() const { return _homeButton; }
  GiftButton* getGiftButton() const { return _giftButton; }
  SPButton* getVideoButton() const { return _videoButton; }
  SPButton* getPromotionButton() const { return _promotionButton; }
  engine::Sprite* getRibbon() const { return _ribbon; }
  /// The record badge behind the share button, or null when no record fell.
  engine::Sprite* getRecordBadge() const { return _recordBadge; }
  engine::Label* getScoreLabel() const { return _scoreLabel; }
  engine::Label* getStageLabel() const { return _stageLabel; }

 private:
  void buildRibbon();
  void buildRestartButton();
  void buildVideoButton();
  void buildPromotionButton();
  void buildHomeButton();
  void buildBottomRow();
  void animateEntrance();

  GameOverInfo _info;
  SPButton* _restartButton = nullptr;
  SPButton* _shareButton = nullptr;
  SPButton* _facebookButton = nullptr;
  SPButton* _instagramButton = nullptr;
  SPButton* _customizeButton = nullptr;
  SPButton* _leaderboardsButton = nullptr;
  SPButton* _settingsButton = nullptr;
  SPButton* _homeButton = nullptr;
  GiftButton* _giftButton = nullptr;
  SPButton* _videoButton = nullptr;
  SPButton* _promotionButton = nullptr;
  engine::Sprite* _ribbon = nullptr;
  engine::Sprite* _recordBadge = nullptr;
  engine::Label* _scoreLabel = nullptr;
  engine::Label* _stageLabel = nullptr;
  std::vector<SPButton*> _bottomRow;
  std::function<void()> _videoCallback;
};
