// The application runner, headless: lifecycle calls, fixed frames, screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/app/AppRunner.h"
#include "engine/app/Application.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/nodes/Sprite.h"

namespace engine::testing {
namespace {

// Counts the runner's calls and, at launch, puts up a scene with one green box. The box is 40 by
// 40 and centred on (20, 20), so it covers 0 to 40 on both axes, which the screenshot test relies
// on.
struct CountingApp : Application {
  int attrs = 0, launches = 0, backgrounds = 0, foregrounds = 0;
  // Lets a test report a failed launch even though the scene has already been handed to the
  // director.
  bool launchResult = true;
  void initGLContextAttrs() override { ++attrs; }
  bool applicationDidFinishLaunching() override {
    ++launches;
    Scene* scene = Scene::create();
    Sprite* box = Sprite::create();
    box->setTextureRect(Rect(0, 0, 40, 40));
    box->setColor(Color3B::GREEN);
    box->setPosition(20, 20);  // bottom-left corner of the surface
    scene->addChild(box);
    Director::getInstance()->runWithScene(scene);
    return launchResult;
  }
  void applicationDidEnterBackground() override { ++backgrounds; }
  void applicationWillEnterForeground() override { ++foregrounds; }
};

// The director is shared by the whole process, so it is reset on both sides of each test; exact
// frame totals depend on starting from zero.
class AppRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::getInstance()->reset(); }
  void TearDown() override { Director::getInstance()->reset(); }
};

TEST_F(AppRunnerTest, HeadlessRunDrawsFixedFramesAndSavesScreenshots) {
  CountingApp app;
  // Constructing an application is enough to make it the current instance.
  EXPECT_EQ(Application::getInstance(), &app);
  AppRunnerOptions options;
  options.headless = true;
  options.frameSize = Size(120, 200);
  AppRunner runner(options);
  EXPECT_EQ(runner.run(app, 10), 0);
  EXPECT_EQ(app.attrs, 1);
  EXPECT_EQ(app.launches, 1);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 10u);
  EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(120, 200));

  const std::string path = renderOutputPath("runner_screenshot.png");
  // Clears any image left by an earlier run, so that the load below can only succeed on a newly
  // written one.
  std::filesystem::remove(path);
  ASSERT_TRUE(runner.saveScreenshot(path));
  Image shot;
  ASSERT_TRUE(Image::loadFile(path, shot));
  EXPECT_EQ(shot.width, 120);
  EXPECT_EQ(shot.height, 200);
  // Image rows count from the top, so row 190 of 200 is about 10 points above the bottom, inside
  // the box. Row 10 is near the top, where only the black background shows.
  EXPECT_TRUE(colorNear(shot.getPixel(10, 190), {0, 255, 0, 255})) << "points are y up";
  EXPECT_TRUE(colorNear(shot.getPixel(10, 10), {0, 0, 0, 255}));

  runner.enterBackground();
  // A repeated call changes nothing: the application hears of a change of state once.
  runner.enterBackground();
  runner.enterForeground();
  EXPECT_EQ(app.backgrounds, 1);
  EXPECT_EQ(app.foregrounds, 1);
  // Window y runs down and point y runs up, so 190 becomes 200 - 190 = 10.
  EXPECT_EQ(runner.windowToPoints(10, 190), Vec2(10, 10));

  Director::getInstance()->end();
  EXPECT_FALSE(runner.step()) << "an ended director ends the loop";
  // Closing also takes the renderer away from the director.
  runner.close();
  EXPECT_EQ(Director::getInstance()->getRenderer(), nullptr);
}

TEST_F(AppRunnerTest, FailedLaunchOrNoDrawing) {
  CountingApp failing;
  failing.launchResult = false;
  AppRunnerOptions options;
  options.headless = true;
  options.noDrawing = true;
  AppRunner runner(options);
  // A refused launch makes the result 1 and draws none of the five frames.
  EXPECT_EQ(runner.run(failing, 5), 1);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
  EXPECT_FALSE(runner.saveScreenshot(renderOutputPath("none.png"))) << "the none backend keeps no pixels";
}

// What the host hands on with deliver() reaches the game as window input would: a press the
// host's filter keeps brings no move or end, one finger at a time, and a back key the host
// took is not released to the game either.
TEST_F(AppRunnerTest, DeliveredInputTakesTheWindowInputsWay) {
  CountingApp app;
  AppRunnerOptions options;
  options.headless = true;
  options.noDrawing = true;
  options.frameSize = Size(120, 200);
  AppRunner runner(options);
  // Launching and stepping by hand, instead of calling run, leaves the test in control between
  // frames.
  ASSERT_TRUE(runner.launch(app));
  ASSERT_TRUE(runner.step());

  std::vector<std::string> seen;
  auto* touches = EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [&seen](Touch* touch, void*) {
    seen.push_back("began " + std::to_string(int(touch->getLocation().x)));
    return true;
  };
  touches->onTouchMoved = [&seen](Touch* touch, void*) {
    seen.push_back("moved " + std::to_string(int(touch->getLocation().x)));
  };
  touches->onTouchEnded = [&seen](Touch* touch, void*) {
    seen.push_back("ended " + std::to_string(int(touch->getLocation().x)));
  };
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyPressed = [&seen](KeyCode, void*) { seen.push_back("back pressed"); };
  keys->onKeyReleased = [&seen](KeyCode, void*) { seen.push_back("back released"); };
  auto* dispatcher = Director::getInstance()->getEventDispatcher();
  dispatcher->addEventListenerWithFixedPriority(touches, 1);
  dispatcher->addEventListenerWithFixedPriority(keys, 2);

  bool hostTakesBack = false;
  // The first function tells whether the host keeps a touch that begins at the given point, here
  // beyond x 100; the second tells whether it takes the back key.
  runner.setHostInputFilter(
      {[](const Vec2& point) { return point.x > 100; }, [&hostTakesBack] { return hostTakesBack; }});
  using Kind = RunnerInput::Kind;
  // The press at 20 is ignored because the finger from 10 is still down. The move to 50 comes
  // after that finger was lifted at 40. The press at 110 belongs to the host, so the move to 60
  // and the end at 70 are dropped too, although both lie on the game's side.
  const std::vector<RunnerInput> script = {
      {Kind::TouchBegan, {10, 10}}, {Kind::TouchBegan, {20, 10}}, {Kind::TouchMoved, {30, 10}},
      {Kind::TouchEnded, {40, 10}}, {Kind::TouchMoved, {50, 10}}, {Kind::TouchBegan, {110, 10}},
      {Kind::TouchMoved, {60, 10}}, {Kind::TouchEnded, {70, 10}}, {Kind::BackPressed, {}},
      {Kind::BackReleased, {}},
  };
  for (const RunnerInput& input : script) runner.deliver(input);
  // The filter reads this variable by reference, so the change holds from the next input on, and
  // the second pair of back events leaves no entry.
  hostTakesBack = true;
  runner.deliver({Kind::BackPressed, {}});
  runner.deliver({Kind::BackReleased, {}});
  // Lifecycle changes take the same route and reach the application's own callbacks.
  runner.deliver({Kind::Background, {}});
  runner.deliver({Kind::Foreground, {}});

  EXPECT_EQ(seen,
            (std::vector<std::string>{"began 10", "moved 30", "ended 40", "back pressed", "back released"}));
  EXPECT_EQ(app.backgrounds, 1);
  EXPECT_EQ(app.foregrounds, 1);
  // The callbacks refer to the local `seen`, and no node's clean-up would drop these listeners, so
  // they are removed before it goes out of scope.
  dispatcher->removeEventListener(touches);
  dispatcher->removeEventListener(keys);
}

}  // namespace
}  // namespace engine::testing
