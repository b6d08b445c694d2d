// Damaged-data runs: the real program started on a data folder whose stored documents and
// settings store were damaged from outside (truncated, zeroed, bit-flipped; each run damages
// every file a different way). It must start, say in its log what it repaired, come back with
// the last good state of each, and play (scripted taps, a screenshot).
//
// The data folder is given relative to the program's working directory, as a player typing
// --data-dir would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "progression/PowerupsDataModel.h"
#include "progression/SPUserDefault.h"
#include "progression/ShopDataModel.h"
#include "progression/StatisticDataModel.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Damage {
  const char* name;
  std::function<std::string(std::string)> apply;
};

const Damage kDamages[] = {
    {"truncated", [](std::string s) { return s.substr(0, s.size() / 2); }},
    {"zeroed", [](std::string s) { return std::string(s.size(), '\0'); }},
    {"bit-flipped",
     [](std::string s) {
       for (std::size_t i = 0; i < s.size(); i += 16) s[i] = static_cast<char>(s[i] ^ 0x04);
       return s;
     }},
};

template <class Model>
engine::RefPtr<Model> loadModel() {
  engine::RefPtr<Model> model(new Model());
  model->release();
  return model;
}

// The program's output and exit status; it runs in `folder`.
int runGame(const std::string& folder, const std::vector<std::string>& args, std::string& log) {
  const char* binary = std::getenv("TARVIX_BINARY");
  if (!binary) return -1;
  const std::string logPath = folder + "run.log";
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    std::vector<char*> argv{const_cast<char*>(binary)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  log = readFile(logPath);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class DamagedDataRun : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("TARVIX_BINARY"), nullptr) << "run through ctest: TARVIX_BINARY names the program";
    char pattern[] = "/tmp/tarvix-damaged-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = std::string(pattern) + "/";
    data = folder + "data/";
    std::filesystem::create_directories(data);
  }
  void TearDown() override {
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // Works on the data folder in this process, as the game itself does.
  void useData() {
    engine::FileUtils::getInstance()->setWritablePath(data);
    engine::UserDefault::getInstance()->reopen();
  }

  std::string folder, data;
};

TEST_P(DamagedDataRun, StartsRepairsAndPlays) {
  // A player's state: a bought knife, a boss seen, power-up progress, statistics, apples.
  useData();
  {
    auto shop = loadModel<ShopDataModel>();
    shop->purchase(1005);
    shop->boss_showed(2015);
    auto powerups = loadModel<PowerupsDataModel>();
    powerups->set_current_powerup_xp(37);
    auto statistics = loadModel<StatisticDataModel>();
    statistics->add_knifes_hit(120);
    SPUserDefault::getInstance()->setIntegerForKey("coins", 250);
    // Saved once more, as every later change would: each previous version holds it all.
    shop->save();
    powerups->save();
    statistics->save();
  }
  engine::UserDefault::destroyInstance();

  const std::vector<std::string> files = {ShopDataModel::kFileName, PowerupsDataModel::kFileName,
                                          StatisticDataModel::kFileName, engine::UserDefault::kFileName};
  for (std::size_t i = 0; i < files.size(); ++i) {
    const Damage& damage = kDamages[(i + static_cast<std::size_t>(GetParam())) % std::size(kDamages)];
    SCOPED_TRACE(files[i] + " " + damage.name);
    writeFile(data + files[i], damage.apply(readFile(data + files[i])));
  }

  std::string log;
  // PLAY on the menu, then two throws.
  const int status = runGame(folder,
                             {"--headless", "--offline", "--data-dir", "data", "--frames", "240", "--seed",
                              "5", "--tap", "378,289@120", "--tap", "270,400@190", "--tap", "270,400@215",
                              "--screenshot", folder + "played.png@235"},
                             log);
  ASSERT_EQ(status, 0) << log;
  for (const char* document :
       {ShopDataModel::kFileName, PowerupsDataModel::kFileName, StatisticDataModel::kFileName})
    EXPECT_NE(log.find(std::string(document) + " was damaged; repaired from its previous version"),
              std::string::npos)
        << document << "\n"
        << log;
  EXPECT_NE(log.find("started from its last good copy"), std::string::npos) << log;
  EXPECT_EQ(log.find("starting it empty"), std::string::npos) << log;
  EXPECT_EQ(log.find("cannot write"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(data + "data")) << "the data folder was nested";

  // It played: the frame after two throws is a picture of the game, not an empty screen.
  engine::Image shot;
  ASSERT_TRUE(engine::Image::loadFile(folder + "played.png", shot)) << log;
  std::set<uint32_t> colours;
  for (int y = 0; y < shot.height; y += 7)
    for (int x = 0; x < shot.width; x += 7) {
      const engine::Color4B c = shot.getPixel(x, y);
      colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 20u);
  const char* out = std::getenv("TARVIX_TEST_OUTPUT");
  if (out) {
    std::filesystem::create_directories(std::string(out) + "/reliability");
    std::filesystem::copy_file(
        folder + "played.png",
        std::string(out) + "/reliability/damaged_run_" + std::to_string(GetParam()) + ".png",
        std::filesystem::copy_options::overwrite_existing);
  }

  // What the program left is the last good state, whole on disk again.
  useData();
  auto shop = loadModel<ShopDataModel>();
  EXPECT_TRUE(shop->isPurchased(1005));
  EXPECT_TRUE(shop->isBoss_showed(2015));
  EXPECT_EQ(loadModel<PowerupsDataModel>()->get_current_powerup_xp(), 37);
  EXPECT_GE(loadModel<StatisticDataModel>()->get_knifes_hit(), 120);
  EXPECT_EQ(SPUserDefault::getInstance()->getIntegerForKey("coins", 0), 250);
}

INSTANTIATE_TEST_SUITE_P(EachFileEachWay, DamagedDataRun, ::testing::Values(0, 1, 2));

}  // namespace
