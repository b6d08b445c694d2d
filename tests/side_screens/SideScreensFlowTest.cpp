// The side screens in the running main scene: the menu's and the game over screen's buttons
// open them, their back buttons and the back key close them in the main scene's order, social
// rewards are paid and stored the moment they are granted, and a settings change reaches the
// sounds and the knives and survives a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MainSceneFixture.h"
#include "SideScreensFixture.h"
#include "app/Game.h"
#include "app/SoundDirector.h"
#include "engine/base/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/HudLayer.h"
#include "platform/HostMethods.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "progression/Settings.h"
#include "screens/ChallengesSelectLayer.h"
#include "screens/ContinueLayer.h"
#include "screens/ExitLayer.h"
#include "screens/GameOverLayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "screens/PowerupsLayer.h"
#include "screens/SettingsCell.h"
#include "screens/SettingsLayer.h"
#include "toolkit/CoinsAmmountSprite.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPCollectionView.h"

namespace {

// Each test drives a complete main scene through taps, keys and the scene's own handlers, then
// checks the scene, the stored values and what the host recorded.
class SideScreensFlowTest : public MainSceneTest {
 protected:
  /// A new main scene with its menu built and at rest.
  GameScene* atMenu() {
    GameScene* game = startMainScene();
    // Lets the menu be built and settle; tapped earlier, its buttons might not be where centreOf()
    // finds them.
    frames(150);
    EXPECT_NE(game->getMenu(), nullptr);
    return game;
  }
  void press(SPButton* button) {
    // A null button fails the test but returns from this helper only; the calling test carries on
    // with its next line.
    ASSERT_NE(button, nullptr);
    tap(centreOf(button));
  }
  static SettingsCell* row(SettingsLayer* layer, settings_type type) {
    // Cells that are not settings rows fail the cast and are skipped. The result is null when the
    // screen has no row of that type, so callers check it before tapping.
    for (SPCollectionViewCell* cell : layer->getCollectionView()->getCells())
      if (auto* row = dynamic_cast<SettingsCell*>(cell); row && row->getType() == type) return row;
    return nullptr;
  }
  /// Opens the settings from the menu, taps the row of `type` and closes them again.
  void toggleFromTheMenu(settings_type type) {
    // Flips the stored switch rather than setting it, so a caller has to know the state it starts
    // from. The settings must be gone right after the back button's tap, with no extra frames.
    GameScene* game = running();
    press(game->getMenu()->getSettingsButton());
    ASSERT_NE(game->getSettings(), nullptr);
    SettingsCell* cell = row(game->getSettings(), type);
    ASSERT_NE(cell, nullptr);
    tap(centreOf(cell));
    frames(30);
    press(game->getSettings()->getBackButton());
    ASSERT_EQ(game->getSettings(), nullptr);
  }
  /// The program closed and started again: nothing but what is stored carries over.
  void restartTheProgram() {
    // The scene goes first, then the singletons, so the next getInstance() calls build new ones
    // and the settings are read from the store again. Game is not destroyed here, which is why its
    // flag is cleared by hand, and the screen size is given again after the director's reset.
    engine::Director::getInstance()->reset();
    SoundDirector::destroyInstance();
    PowerupsManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    Game::getInstance()->setDidSeeMainMenu(false);
    useScreen(engine::Size(kWidth, kHeight));
  }

  // A member, so it is installed before SetUp() builds anything and removed only after TearDown().
  RecordingHost host;
};

TEST_F(SideScreensFlowTest, MenuButtonsOpenEachScreenOnceAndItsBackButtonClosesIt) {
  GameScene* game = atMenu();
  // The button and the screen are functions, not pointers, because the answer changes during a
  // round: the screen is null before the tap, set after it and null again once closed.
  struct Case {
    const char* name;
    std::function<SPButton*()> button;
    std::function<GameLayer*()> screen;
    std::function<void()> openAgain;
    int z;
  };
  const Case cases[] = {
      {"settings", [game] { return game->getMenu()->getSettingsButton(); },
       [game] { return game->getSettings(); }, [game] { game->didSelect_settings(); }, GameScene::kSettingsZ},
      {"power-ups", [game] { return game->getMenu()->getPowerupsButton(); },
       [game] { return game->getPowerups(); }, [game] { game->didSelect_menu_powerups(); },
       GameScene::kPowerupsZ},
      {"challenges", [game] { return game->getMenu()->getChallengesButton(); },
       [game] { return game->getChallenges(); }, [game] { game->didSelect_menu_challenges(); },
       GameScene::kChallengesZ},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    press(c.button());
    GameLayer* screen = c.screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getParent(), game);
    EXPECT_EQ(screen->getLocalZOrder(), c.z);
    // Counted with the screen already open. A refused second open must leave the number as it is,
    // and closing must bring it down by exactly one.
    const std::size_t children = game->getChildrenCount();
    // Calls the handler directly, because the open screen lies over the menu button and a tap
    // would not reach it.
    c.openAgain();
    EXPECT_EQ(c.screen(), screen) << "a second open does nothing";
    EXPECT_EQ(game->getChildrenCount(), children);
    tap(engine::Vec2(kWidth / 2, kHeight / 2));
    EXPECT_FALSE(game->getGameplay()->is_started) << "the screen keeps taps from the game";

    press(screen->getBackButton());
    EXPECT_EQ(c.screen(), nullptr);
    EXPECT_EQ(game->getChildrenCount(), children - 1);
    EXPECT_NE(game->getMenu(), nullptr);
    frames(10);
  }
}

TEST_F(SideScreensFlowTest, BackKeyClosesTheTopSideScreenFirstThenTheMenuAsksToQuit) {
  GameScene* game = atMenu();
  // Opened through the handlers, since the first screen would cover the menu's buttons. All three
  // are open at once, and the back key is expected to close them in the reverse of this order, one
  // for each press.
  game->didSelect_settings();
  game->didSelect_menu_challenges();
  game->didSelect_menu_powerups();
  ASSERT_NE(game->getPowerups(), nullptr);
  backKey();
  EXPECT_EQ(game->getPowerups(), nullptr);
  EXPECT_NE(game->getChallenges(), nullptr);
  backKey();
  EXPECT_EQ(game->getChallenges(), nullptr);
  EXPECT_NE(game->getSettings(), nullptr);
  backKey();
  EXPECT_EQ(game->getSettings(), nullptr);
  EXPECT_EQ(game->getExitPopup(), nullptr) << "closing a screen is all one back key does";
  // With no side screen left, the same key reaches the menu, which answers with the exit popup
  // instead of closing.
  backKey();
  EXPECT_NE(game->getExitPopup(), nullptr);
}

TEST_F(SideScreensFlowTest, GameOverSettingsButtonOpensTheSettingsAndBackKeepsTheGameOver) {
  startMainScene();
  playFromMenu();
  GameScene* game = running();
  // The way to the game over screen leads through the continue offer: lose, wait for the offer to
  // settle, then decline it with its "no thanks" button.
  loseOnce();
  ASSERT_NE(game->getContinue(), nullptr);
  frames(40);
  tap(centreOf(game->getContinue()->getNoThanksButton()));
  ASSERT_NE(game->getGameOver(), nullptr);
  frames(60);
  press(game->getGameOver()->getSettingsButton());
  ASSERT_NE(game->getSettings(), nullptr);
  // The settings must lie above the game over screen that opened them, or they would be hidden
  // behind it.
  EXPECT_GT(game->getSettings()->getLocalZOrder(), game->getGameOver()->getLocalZOrder());
  backKey();
  EXPECT_EQ(game->getSettings(), nullptr);
  EXPECT_NE(game->getGameOver(), nullptr) << "the back key closed only the settings";
  // Shows that the key press was used up by the settings and did not also make the scene leave.
  EXPECT_FALSE(game->isLeaving());
}

TEST_F(SideScreensFlowTest, SocialRewardIsPaidAndStoredBeforeAnyAnimation) {
  GameScene* game = atMenu();
  // The totals below, 50 and then 100, are absolute, so the test is only valid from an empty
  // purse.
  ASSERT_EQ(Game::getCoins(), 0);
  press(game->getMenu()->getSettingsButton());
  // Belongs to the open settings screen, so this reference must not be used after the back button
  // closes that screen further down.
  SocialBand& settingsBand = game->getSettings()->getSocialBand();
  press(settingsBand.getButton(1));
  // The recording bridge opens no page; it only notes the method's name, which is enough to prove
  // the button asked for it.
  EXPECT_EQ(host.bridge->count(host_method::kOpenFacebookStudio.name), 1);
  EXPECT_EQ(Game::getCoins(), 50) << "paid at the tap, not after the delay";
  // The store as a later launch reads it: the apples and the flag are both there.
  engine::UserDefault::getInstance()->reopen();
  EXPECT_EQ(Game::getCoins(), 50);
  EXPECT_TRUE(SettingsLayer::get_apples_given(1));

  // The counter shows the apples once the show is over: 0.4 s, then 2.5 s.
  frames(60);
  EXPECT_EQ(game->getCoins()->getCoinsLabel()->getString(), "0");
  frames(140);
  EXPECT_EQ(game->getCoins()->getCoinsLabel()->getString(), "50");

  press(settingsBand.getButton(1));
  EXPECT_EQ(Game::getCoins(), 50) << "once only";
  press(game->getSettings()->getBackButton());

  press(game->getMenu()->getChallengesButton());
  ASSERT_NE(game->getChallenges(), nullptr);
  SocialBand& challengesBand = game->getChallenges()->getSocialBand();
  // Button 1 shares its reward flag with button 1 of the settings, so here it has no badge and
  // pays nothing. Button 3 has not been rewarded yet and adds another 50.
  EXPECT_EQ(challengesBand.getBadge(1), nullptr);
  press(challengesBand.getButton(1));
  EXPECT_EQ(Game::getCoins(), 50) << "the settings screen's reward is not offered again";
  press(challengesBand.getButton(3));
  EXPECT_EQ(Game::getCoins(), 100);
  EXPECT_EQ(host.bridge->count(host_method::kOpenFacebook.name), 1);
}

TEST_F(SideScreensFlowTest, RewardKeptWhenTheSceneIsReplacedDuringItsShow) {
  GameScene* game = atMenu();
  press(game->getMenu()->getSettingsButton());
  press(game->getSettings()->getSocialBand().getButton(2));
  EXPECT_EQ(Game::getCoins(), 50);
  // The restart comes straight after the tap, with the reward's show still to run. The coins and
  // the flag can therefore only come from the store, not from anything the animation does at its
  // end.
  restartTheProgram();
  EXPECT_EQ(Game::getCoins(), 50);
  EXPECT_TRUE(SettingsLayer::get_apples_given(2));
  GameScene* next = atMenu();
  press(next->getMenu()->getSettingsButton());
  // The missing badge 2 shows that the new screen reads the stored flag; badge 1 is still there
  // because only the tapped button was rewarded.
  EXPECT_EQ(next->getSettings()->getSocialBand().getBadge(2), nullptr);
  EXPECT_NE(next->getSettings()->getSocialBand().getBadge(1), nullptr);
}

TEST_F(SideScreensFlowTest, SettingsChangesSurviveARestartOfTheProgram) {
  // Vibration starts off and sounds start on, so the two taps flip them in opposite directions. A
  // restart that forced both switches on, or both off, would fail one of the two checks.
  Settings::setStateOn(SETTINGS_TYPE_VIBRATION, false);
  atMenu();
  ASSERT_TRUE(Settings::getStateOn(SETTINGS_TYPE_SOUNDS));
  toggleFromTheMenu(SETTINGS_TYPE_SOUNDS);
  toggleFromTheMenu(SETTINGS_TYPE_VIBRATION);
  EXPECT_FALSE(Settings::getStateOn(SETTINGS_TYPE_SOUNDS));
  EXPECT_TRUE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));

  restartTheProgram();
  EXPECT_FALSE(SoundDirector::is_sound_effects_enabled()) << "read back from the store";
  EXPECT_TRUE(Settings::getStateOn(SETTINGS_TYPE_VIBRATION));
  SoundDirector::preload_sounds();  // start-up applies the stored switches
  EXPECT_FALSE(SoundDirector::is_sound_effects_enabled()) << "not reset by the next launch";

  GameScene* game = atMenu();
  press(game->getMenu()->getSettingsButton());
  ASSERT_NE(game->getSettings(), nullptr);
  SettingsCell* sounds = row(game->getSettings(), SETTINGS_TYPE_SOUNDS);
  SettingsCell* vibration = row(game->getSettings(), SETTINGS_TYPE_VIBRATION);
  ASSERT_NE(sounds->getToggle(), nullptr);
  // The toggles must already be in their idle animation for the stored state, which shows that the
  // rows were built from the store and not switched afterwards.
  EXPECT_EQ(sounds->getToggle()->getCurrent(0)->getAnimationName(), SettingsCell::kIdleOff);
  EXPECT_EQ(vibration->getToggle()->getCurrent(0)->getAnimationName(), SettingsCell::kIdleOn);
}

TEST_F(SideScreensFlowTest, SoundsSwitchReachesTheSoundDirector) {
  GameScene* game = atMenu();
  // The size of the list is compared before and after, because the taps that open the settings and
  // hit the row also play effects.
  const std::size_t before = playedEffects.size();
  toggleFromTheMenu(SETTINGS_TYPE_SOUNDS);
  EXPECT_FALSE(SoundDirector::is_sound_effects_enabled());
  const std::size_t afterOff = playedEffects.size();
  EXPECT_GT(afterOff, before) << "clicks while the sounds were still on";
  press(game->getMenu()->getPowerupsButton());
  press(game->getPowerups()->getBackButton());
  EXPECT_EQ(playedEffects.size(), afterOff) << "no sound once they are off";
  // Opening the settings is still silent here. The list can grow only once the row's tap has
  // switched the sounds back on, from that tap or from the back button after it.
  toggleFromTheMenu(SETTINGS_TYPE_SOUNDS);
  EXPECT_TRUE(SoundDirector::is_sound_effects_enabled());
  EXPECT_GT(playedEffects.size(), afterOff);
}

TEST_F(SideScreensFlowTest, VibrationSwitchReachesTheKnives) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    // Stored as the opposite of the wanted state, so that the one tap below ends at `on`. In the
    // first round that is off to on, in the second on to off.
    Settings::setStateOn(SETTINGS_TYPE_VIBRATION, !on);
    // Cleared before each round, as in restartTheProgram(), because atMenu() needs a scene that
    // shows its menu and the first round has already played past it.
    Game::getInstance()->setDidSeeMainMenu(false);
    atMenu();
    toggleFromTheMenu(SETTINGS_TYPE_VIBRATION);
    ASSERT_EQ(Settings::getStateOn(SETTINGS_TYPE_VIBRATION), on);
    // Forgets what the device recorded so far, including the round before, so that the count below
    // covers only the lost game.
    host.device->vibrations.clear();
    playFromMenu();
    loseOnce();
    EXPECT_EQ(host.device->vibrations.size(), on ? 1u : 0u) << "a knife bouncing off a knife";
  }
}

TEST_F(SideScreensFlowTest, PowerupsButtonStopsTheMenuFlashOnceOneIsUnlocked) {
  GameScene* game = atMenu();
  press(game->getMenu()->getPowerupsButton());
  EXPECT_FALSE(Powerups::get_powerup_button_stop_blikning()) << "nothing unlocked: nothing to stop";
  press(game->getPowerups()->getBackButton());

  // The same button is pressed before and after this unlock, so the unlocked power-up is the only
  // difference between the two checks.
  PowerupsManager::getInstance()->set_powerup_unlocked(POWERUP_SECOND_CHANCE);
  press(game->getMenu()->getPowerupsButton());
  EXPECT_TRUE(Powerups::get_powerup_button_stop_blikning());
}

}  // namespace
