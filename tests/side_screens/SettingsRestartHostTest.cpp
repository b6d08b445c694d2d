// The real program run twice on one data directory: a player opens the settings from the menu
// and switches the sounds off; the next launch still has them off, read back from the store
// the program wrote, and shows the switch off (test-output/side_screens/settings_second_launch.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MainSceneFixture.h"
#include "SideScreensFixture.h"
#include "app/SoundDirector.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progression/Settings.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "screens/SettingsCell.h"
#include "screens/SettingsLayer.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPCollectionView.h"

namespace {

// Frames of a run: the splash, the menu built and at rest, then the player's taps.
constexpr int kSettingsTapFrame = 300;
constexpr int kRowTapFrame = 360;
constexpr int kRunFrames = 420;

std::string point(const engine::Vec2& at, int frame) {
  return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + "@" +
         std::to_string(frame);
}

class SettingsRestartHostTest : public MainSceneTest {
 protected:
  /// Where the menu's settings button and the settings screen's sounds row and switch are
  /// on a 540 x 960 screen, found on a main scene run here the way the program runs it.
  void findPlaces() {
    GameScene* game = startMainScene();
    frames(150);
    ASSERT_NE(game->getMenu(), nullptr);
    settingsButton = centreOf(game->getMenu()->getSettingsButton());
    game->didSelect_settings();
    for (SPCollectionViewCell* cell : game->getSettings()->getCollectionView()->getCells()) {
      auto* row = dynamic_cast<SettingsCell*>(cell);
      if (!row || row->getType() != SETTINGS_TYPE_SOUNDS) continue;
      soundsRow = centreOf(row);
      soundsSwitch = row->getToggle()->getWorldPosition();
    }
  }
  /// One headless run of the program on `data`, with the given extra arguments.
  int run(const std::filesystem::path& data, const std::string& arguments) {
    const char* program = std::getenv("TARVIX_BINARY");
    const std::string command = std::string("'") + program + "' --headless --seed 3 --frames " +
                                std::to_string(kRunFrames) + " --data-dir '" + data.string() + "' " +
                                arguments + " > '" + (data.parent_path() / "run.log").string() + "' 2>&1";
    return std::system(command.c_str());
  }
  /// The switch of sounds as the store in `data` has it, read the way a launch reads it.
  bool soundsOnIn(const std::filesystem::path& data) {
    engine::FileUtils::getInstance()->setWritablePath(data.string() + "/");
    engine::UserDefault::destroyInstance();
    SoundDirector::destroyInstance();
    const bool on = SoundDirector::is_sound_effects_enabled();
    engine::FileUtils::getInstance()->setWritablePath(dataDir);
    engine::UserDefault::destroyInstance();
    return on;
  }

  engine::Vec2 settingsButton;
  engine::Vec2 soundsRow;
  engine::Vec2 soundsSwitch;
};

TEST_F(SettingsRestartHostTest, SoundsSwitchedOffStayOffInTheNextLaunch) {
  ASSERT_NE(std::getenv("TARVIX_BINARY"), nullptr);
  findPlaces();
  ASSERT_GT(soundsRow.y, 0);
  const std::filesystem::path folder = std::filesystem::path(dataDir) / "program";
  const std::filesystem::path data = folder / "data";
  std::filesystem::create_directories(data);

  ASSERT_EQ(run(data, "--tap " + point(settingsButton, kSettingsTapFrame) + " --tap " +
                          point(soundsRow, kRowTapFrame)),
            0);
  EXPECT_FALSE(soundsOnIn(data)) << "the first run switched the sounds off";

  const char* output = std::getenv("TARVIX_TEST_OUTPUT");
  const std::filesystem::path kept = std::filesystem::path(output ? output : "test-output") / "side_screens";
  std::filesystem::create_directories(kept);
  const std::string shot = (kept / "settings_second_launch.png").string();
  std::filesystem::remove(shot);
  ASSERT_EQ(run(data, "--tap " + point(settingsButton, kSettingsTapFrame) + " --screenshot " + shot + "@" +
                          std::to_string(kRowTapFrame)),
            0);
  EXPECT_FALSE(soundsOnIn(data)) << "the next launch kept them off";
  engine::Image picture;
  ASSERT_TRUE(engine::Image::loadFile(shot, picture)) << shot;
  const engine::Color4B pill = picture.getPixel(static_cast<int>(soundsSwitch.x),
                                                picture.height - 1 - static_cast<int>(soundsSwitch.y));
  EXPECT_LT(std::abs(pill.g - pill.r), 30) << "the switch shows off (grey, not green)";
  EXPECT_GT(pill.a, 0);
}

}  // namespace
