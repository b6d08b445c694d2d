/*
 * Supplies the hero skeleton to the tests, along with helpers that capture log lines and make
 * temporary folders. The skeleton's JSON is read from disk, while the atlas text and its page
 * image are made in code and joined through a page loader callback. The text and the painted
 * blocks describe the same rectangles, so a change to one needs the same change in the other.
 */
#include "SkeletonFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine::skeleton::testing {

// Without the environment variable the path is relative to the working directory, so the tests
// then have to run from the source root.
std::string fixturePath(const std::string& name) {
  const char* root = std::getenv("TARVIX_SOURCE_DIR");
  return std::string(root ? root : ".") + "/tests/skeleton/data/" + name;
}

// A file that cannot be opened gives an empty string, which heroJson turns into a test failure.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string heroJson() {
  const std::string text = readText(fixturePath("hero.json"));
  EXPECT_FALSE(text.empty()) << "fixture missing: " << fixturePath("hero.json");
  return text;
}

std::string heroAtlasText() {
  return "hero.png\n"
         "size: 64,32\n"
         "format: RGBA8888\n"
         "filter: Linear,Linear\n"
         "repeat: none\n"
         "red\n  rotate: false\n  bounds: 0,0,16,16\n"
         "green\n  rotate: false\n  xy: 16, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n"
         "blue\n  bounds: 32,0,16,16\n  offsets: 0,0,16,16\n"
         "bar\n  rotate: true\n  bounds: 48,0,16,8\n"
         "trim\n  rotate: false\n  bounds: 0,16,8,8\n  offsets: 4,4,16,16\n";
}

Image heroPageImage() {
  Image page(64, 32);
  auto fill = [&](int x0, int y0, int w, int h, Color4B c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) page.setPixel(x, y, c);
  };
  fill(0, 0, 16, 16, kRed);
  fill(16, 0, 16, 16, kGreen);
  fill(32, 0, 16, 16, kBlue);
  // "bar" upright: left half yellow, right half magenta; turned a quarter counter-clockwise its
  // left half lies at the bottom of the stored 8 x 16 block.
  fill(48, 0, 8, 8, kMagenta);
  fill(48, 8, 8, 8, kYellow);
  fill(0, 16, 8, 8, Color4B::WHITE);
  return page;
}

std::shared_ptr<Atlas> heroAtlas() {
  return Atlas::createFromText(heroAtlasText(), [](const std::string& name) -> Texture2D* {
    return name == "hero.png" ? Texture2D::createWithImage(heroPageImage(), "hero.png") : nullptr;
  });
}

std::unique_ptr<SkeletonData> readHero(bool withAtlas, float scale) {
  SkeletonJson reader(withAtlas ? heroAtlas() : nullptr);
  reader.setScale(scale);
  auto data = reader.readSkeletonData(heroJson());
  EXPECT_TRUE(data) << reader.getError();
  return data;
}

// The sink captures this object, so the destructor has to remove it. It sets an empty sink instead
// of restoring an earlier one, so captures should not be nested.
LogCapture::LogCapture() {
  setLogSink([this](LogLevel, const std::string& tag, const std::string& message) {
    _lines.push_back("[" + tag + "] " + message);
  });
}

LogCapture::~LogCapture() { setLogSink({}); }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
std::size_t LogCapture::count(const std::string& fragment) const {
  std::size_t n = 0;
  for (const std::string& line : _lines)
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvix-skel-XXXXXX").string();
  // mkdtemp replaces the X characters in the buffer itself, so afterwards pattern holds the real
  // folder name.
  const char* made = mkdtemp(pattern.data());
  EXPECT_TRUE(made);
  _path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // This overload reports failure through the error code instead of throwing, which matters inside
  // a destructor.
  std::filesystem::remove_all(_path, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  // Binary mode keeps the bytes unchanged, since skeleton files and not just text are written this
  // way.
  std::ofstream out(_path + "/" + name, std::ios::binary);
  out << bytes;
}

}  // namespace engine::skeleton::testing
