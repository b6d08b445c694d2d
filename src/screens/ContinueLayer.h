#pragma once
// The eight-second offer after a lost game: a pulsing continue button in front of a draining
// ring, the stage and score of the lost game, a knife sliding into its holder as the time runs
// out, and "NO THANKS". The extra continue of the power-up is the same screen in gold, titled
// "EXTRA CONTINUE".
//
// The screen only reports; the main scene decides. It is used like this:
//   auto* layer = ContinueLayer::create();
//   scene->addChild(layer, 200);
//   layer->prepare(info);                                   // builds and starts everything
//   layer->setContinueCallback(...);                        // the continue button was tapped
//   layer->setTimeoutCallback(...);                         // the ring ran out
//   layer->getNoThanksButton()->setVoidTouchDownCallback(...);
// and before removing it the owner calls stop_sound(). Each callback may remove the layer.
// "NO THANKS" only calls the owner's function: the ring keeps running until the owner
// removes the screen, which it does at once.
//
// The 8 s run while the layer is in a running scene: prepared before it is added, the clock
// starts when it is added. The base touch block stays on, so nothing below hears a tap.
#include <functional>

#include "screens/GameLayer.h"
#include "screens/continue_struct.h"

namespace engine {
class ProgressTimer;
}
namespace engine::skeleton {
class SkeletonAnimation;
}
class LevelsBar;
class SPButton;

class ContinueLayer : public GameLayer {
 public:
  /// Tag of the continue button's pulse.
  static constexpr int kPulseActionTag = 10;
  /// Tag of the beams' shrinking over the 8 s.
  static constexpr int kBeamsShrinkActionTag = 122;
  /// Seconds from prepare until the time-out.
  static constexpr float kOfferSeconds = 8.0f;

  static ContinueLayer* create();

  /// Nothing: prepare builds and animates the screen.
  void animateOnEnter() override;
  /// Nothing, and `done` is never called: the owner removes the screen at once.
  void animateOnExit(std::function<void()> done) override;

  /// Builds the screen for the lost game, starts the ring, the countdown sound and the
  /// entrance. Call once.
  void prepare(continue_struct info);
  /// Stops the countdown sound.
  void stop_sound();
  /// The ring has drained: stops the countdown sound and calls the time-out callback.
  void progress_animation_did_finish();

  /// Called once the continue button was tapped (the button is switched off first, and the
  /// ring stopped, so no time-out follows).
  virtual void setContinueCallback(std::function<void()> callback);
  virtual const std::function<void()>& getContinueCallback() const;
  /// Called when the 8 s have run out without a tap on continue.
  virtual void setTimeoutCallback(std::function<void()> callback);
  virtual const std::function<void()>& getTimeoutCallback() const;

  // The parts, children of the layer (the knife and holder: of the circle), owned by the tree;
  // all null until prepare. A part whose skeleton cannot be read stays null.
  SPButton* getContinueButton() const { return _continueButton; }
  /// Active from the start; the owner sets its tap callback.
  SPButton* getNoThanksButton() const { return _noThanksButton; }
  engine::Label* getScoreLabel() const { return _scoreLabel; }
  /// "CONTINUE?" or "EXTRA CONTINUE". (The base's getTitleLabel is the header title, unused here.)
  engine::Label* getTitleText() const { return _titleLabel; }
  engine::Label* getStageLabel() const { return _stageLabel; }
  LevelsBar* getLevelsBar() const { return _levelsBar; }
  engine::Sprite* getHolder() const { return _holder; }
  engine::Sprite* getKnife() const { return _knife; }
  engine::skeleton::SkeletonAnimation* getBeams() const { return _beams; }
  /// The invisible circle that sizes the ring; the ring and the knife's node hang off it.
  engine::Sprite* getCircle() const { return _circle; }
  engine::ProgressTimer* getRing() const { return _ring; }
  /// The record prepare was given.
  const continue_struct& getInfo() const { return _info; }

 private:
  void addBeams(bool gold);
  void addContinueButton(bool gold);
  void addNoThanksButton();
  void addRing(bool gold);
  void addStageBar();
  void addTexts();
  void addKnifeAnimation(bool gold);
  void startEntrance();
  void onContinueTapped();

  continue_struct _info;
  SPButton* _continueButton = nullptr;
  SPButton* _noThanksButton = nullptr;
  engine::Label* _scoreLabel = nullptr;
  engine::Label* _titleLabel = nullptr;
  engine::Label* _stageLabel = nullptr;
  LevelsBar* _levelsBar = nullptr;
  engine::Sprite* _holder = nullptr;
  engine::Sprite* _knife = nullptr;
  engine::skeleton::SkeletonAnimation* _beams = nullptr;
  std::function<void()> _timeoutCallback;
  std::function<void()> _continueCallback;
  engine::Sprite* _circle = nullptr;
  engine::ProgressTimer* _ring = nullptr;
};
