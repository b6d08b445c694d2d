/*
 * Sets up a director, an offscreen backend and a renderer around a test, takes them down again,
 * and supplies helpers for textures, colours and output files. A frame flows one way: the director
 * steps, the backend's surface is copied into `pixels`, and the colour lookup and PNG saving read
 * that copy. Both therefore show the state at the last frame() call, not later changes to the
 * scene.
 */
#include "RenderFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/View.h"
#include "engine/render/TextureCache.h"

namespace engine::testing {

void RenderTest::SetUp() {
  auto& director = Director::getInstance();
  director->reset();
  director->setOpenGLView(View::create("render test", Size(kWidth, kHeight)));
  backend = RenderBackend::createOffscreen(kWidth, kHeight);
  ASSERT_TRUE(backend);
  installRenderBackend(&renderer, backend.get());
  scene = Scene::create();
  director->runWithScene(scene);
  director->stepFixedFrames(1);
}

void RenderTest::TearDown() {
  Director::getInstance()->reset();
  TextureCache::getInstance()->removeAllTextures();
  backend.reset();
  // An object still in the pool here would outlive its test and be released during a later one.
  EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

const Image& RenderTest::frame() {
  Director::getInstance()->stepFixedFrames(1);
  backend->readPixels(pixels);
  return pixels;
}

// Rows are stored from the top down, so y is flipped: with a height of 200, y = 150 reads row 49.
Color4B RenderTest::at(float x, float y) const { return pixels.getPixel(int(x), int(kHeight - 1 - y)); }

std::string RenderTest::outputPath(const std::string& name) { return renderOutputPath(name); }

std::string renderOutputPath(const std::string& name) {
  const char* root = std::getenv("TARVIX_TEST_OUTPUT");
  const std::filesystem::path dir = std::filesystem::path(root ? root : "test-output") / "render";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

void RenderTest::keep(const std::string& name) const { pixels.savePng(outputPath(name + ".png")); }

Texture2D* makeTwoToneTexture(int w, int h, const Color4B& left, const Color4B& right) {
  Image image(w, h);
  // With an odd width the right part is the wider one: for w = 5, columns 0 and 1 are left and 2
  // to 4 are right.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, x < w / 2 ? left : right);
  return Texture2D::createWithImage(std::move(image));
}

::testing::AssertionResult colorNear(const Color4B& a, const Color4B& e, int tolerance) {
  const auto near = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
  if (near(a.r, e.r) && near(a.g, e.g) && near(a.b, e.b) && near(a.a, e.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b)
                                       << ", " << int(a.a) << "), expected (" << int(e.r) << ", "
                                       << int(e.g) << ", " << int(e.b) << ", " << int(e.a) << ")";
}

}  // namespace engine::testing
