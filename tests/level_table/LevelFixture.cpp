/*
 * Puts each level test on a temporary directory of its own, with a fixed random seed and known
 * session values, and turns a level's knives into plain angles to compare. SetUp moves the
 * writable path before it reopens the settings store and drops the shop singleton, so both start
 * from the new directory. TearDown lets go of both before it deletes that directory.
 */
#include "LevelFixture.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "app/Game.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "progression/SPUserDefault.h"
#include "progression/ShopManager.h"

void LevelTest::SetUp() {
  // mkdtemp replaces the X's in place, so this must be a writable array; afterwards it holds the
  // real path.
  char pattern[] = "/tmp/tarvix-level-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";
  engine::FileUtils::getInstance()->setWritablePath(dataDir);
  engine::UserDefault::getInstance()->reopen();
  ShopManager::destroyInstance();
  engine::seedRandom(20240611u);
  newGame(3);
}

void LevelTest::TearDown() {
  engine::AutoreleasePool::current().drain();
  ShopManager::destroyInstance();
  engine::UserDefault::getInstance()->close();
  // With an error code passed in, a failed removal does not throw out of TearDown.
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}

void LevelTest::newGame(int cooldown) {
  const auto& game = Game::getInstance();
  game->setApple_cooldown(cooldown);
  game->setRandom_target_rolled(-1);
  game->setLast_pattern(0);
}

void LevelTest::setBestScore(int score) {
  SPUserDefault::getInstance()->setIntegerForKey("score_0", score);
}

void LevelTest::defeat(std::initializer_list<int> bosses) {
  for (int boss : bosses) ShopManager::getInstance()->set_boss_completed(boss);
}

int LevelTest::appleCooldown() const { return Game::getInstance()->getApple_cooldown(); }
int LevelTest::lastPattern() const { return Game::getInstance()->getLast_pattern(); }

std::vector<float> knifeAngles(const level_struct& level) {
  std::vector<float> angles;
  for (const auto& knife : level.knifes) {
    EXPECT_EQ(knife.size(), 1u);
    for (const auto& [angle, skin] : knife) {
      EXPECT_EQ(skin, 1032);
      angles.push_back(angle);
    }
  }
  return angles;
}

// A multiset keeps duplicates, so two knives at the same angle still show up as two in a
// comparison.
std::multiset<int> degrees(const std::vector<float>& angles) {
  std::multiset<int> whole;
  for (float angle : angles) {
    EXPECT_FLOAT_EQ(angle, std::round(angle));
    whole.insert(static_cast<int>(std::lround(angle)));
  }
  return whole;
}

// Zero counts as positive, so the result can be used as a factor.
int sign(float value) { return value < 0 ? -1 : 1; }
