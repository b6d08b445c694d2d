/*
 * Gives each test a clean director with one running scene, and checks after the final reset that
 * the autorelease pool holds nothing.
 */
#include "EngineFixture.h"

#include "engine/base/AutoreleasePool.h"

namespace engine::testing {

void EngineTest::SetUp() {
  auto& director = Director::getInstance();
  director->reset();
  director->setOpenGLView(View::create("test", Size(540, 960)));
  scene = Scene::create();
  director->runWithScene(scene);
  frames(1);  // the scene enters
}

void EngineTest::TearDown() {
  Director::getInstance()->reset();
  EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

}  // namespace engine::testing
