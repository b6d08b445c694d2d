/*
 * Gives each test its own temporary directory and a freshly reset director, and clears both away
 * afterwards. The writable path is set before the settings store reopens, so the store is looked
 * up in the new directory.
 */
#include "SessionFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

void SessionTest::SetUp() {
  // mkdtemp overwrites the X characters in place, so this must be a writable array, not a pointer
  // to a literal.
  char pattern[] = "/tmp/tarvix-session-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dataDir = std::string(pattern) + "/";
  engine::FileUtils::getInstance()->setWritablePath(dataDir);
  engine::UserDefault::getInstance()->reopen();

  auto& director = engine::Director::getInstance();
  director->reset();
  director->setOpenGLView(engine::View::create("test", engine::Size(540, 960)));
  scene = engine::Scene::create();
  director->runWithScene(scene);
  frames(1);  // the scene enters
}

void SessionTest::TearDown() {
  engine::Director::getInstance()->reset();
  EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
