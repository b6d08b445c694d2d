// Text: where it is drawn, how big it is, when it is rendered again, and fonts that fail.
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/render/Texture2D.h"

namespace engine::testing {
namespace {

// Checks text in two ways: by dark pixels on a white surface, for place and alignment, and by
// getRenderCount() and the texture, for when glyphs are rendered. Sizes come straight from the
// label, so tests about size or render count need no frame.
class LabelRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Director::getInstance()->setClearColor(Color4B::WHITE);
  }
  /// Pixels darker than mid grey inside (or outside) a point rectangle.
  int darkPixels(const Rect& area, bool inside) const {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // The pixel's centre in points, with the row flipped because image rows run downwards. The
        // half keeps the point off whole-number box edges, where inside and outside would be
        // ambiguous.
        const Vec2 point(x + 0.5f, kHeight - 1 - y + 0.5f);
        if (area.containsPoint(point) != inside) continue;
        const Color4B c = pixels.getPixel(x, y);
        // All three channels must be dark, so the pale fringe of smoothed glyphs is not counted on
        // either side of the box.
        if (c.r < 128 && c.g < 128 && c.b < 128) ++count;
      }
    return count;
  }
};

TEST_F(LabelRenderTest, DarkTextAppearsOnlyInsideItsBox) {
  Label* label = Label::createWithSystemFont("Hello", "Arial", 24);
  ASSERT_TRUE(label);
  label->setTextColor(Color4B::BLACK);
  label->setPosition(100, 100);
  scene->addChild(label);
  frame();
  keep("label_hello");
  const Rect box = label->getBoundingBox();
  EXPECT_GT(box.size.width, 30);
  EXPECT_GT(box.size.height, 20);
  EXPECT_GT(darkPixels(box, true), 40);
  EXPECT_EQ(darkPixels(box, false), 0);
}

TEST_F(LabelRenderTest, ContentSizeGrowsWithTextAndLines) {
  Label* label = Label::createWithSystemFont("Hi", "", 20);
  const Size one = label->getContentSize();
  label->setString("Hi there, longer");
  const Size longer = label->getContentSize();
  EXPECT_GT(longer.width, one.width * 3);
  // The new text has a descender and the old one has none, yet the height stays: it follows the
  // number of lines, not the glyphs in them.
  EXPECT_FLOAT_EQ(longer.height, one.height);

  label->setString("Hi there, longer\nsecond");
  const Size two = label->getContentSize();
  EXPECT_EQ(label->getStringNumLines(), 2);
  EXPECT_FLOAT_EQ(two.width, longer.width) << "the widest line sets the width";
  // Less than double is accepted, since a second line may add a little less than the first.
  EXPECT_GT(two.height, one.height * 1.8f);

  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size::ZERO);
  EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelRenderTest, SizeIsInPointsAndGlyphsInDevicePixels) {
  Label* sd = Label::createWithSystemFont("Scale", "", 20);
  const Size sdSize = sd->getContentSize();
  // The first label is made and measured before the scale changes, so its size and texture stand
  // for scale 1.
  Director::getInstance()->setContentScaleFactor(2);
  Label* hd = Label::createWithSystemFont("Scale", "", 20);
  EXPECT_NEAR(hd->getContentSize().width, sdSize.width, 2);
  EXPECT_NEAR(hd->getContentSize().height, sdSize.height, 2);
  ASSERT_TRUE(hd->getTexture());
  // Twice the pixels for the same points, less two for rounding: if the first texture is 50 pixels
  // wide, this one needs at least 98.
  EXPECT_GE(hd->getTexture()->getPixelsWide(), sd->getTexture()->getPixelsWide() * 2 - 2);
}

TEST_F(LabelRenderTest, LinesAlignWithinTheWidestLine) {
  struct Case {
    TextHAlignment alignment;
    const char* name;
  };
  const Case cases[] = {{TextHAlignment::LEFT, "left"}, {TextHAlignment::CENTER, "centre"},
                        {TextHAlignment::RIGHT, "right"}};
  std::vector<float> shortLineCentres;
  for (const Case& c : cases) {
    // The wide first line fixes the box, so only the short second line moves with the alignment.
    Label* label = Label::createWithSystemFont("WWWWWWWW\nii", "", 20, c.alignment);
    label->setTextColor(Color4B::BLACK);
    label->setPosition(100, 100);
    scene->addChild(label);
    frame();
    keep(std::string("label_align_") + c.name);
    // The short line is the lower half of the box: find the middle of its dark pixels.
    const Rect box = label->getBoundingBox();
    float sum = 0;
    int count = 0;
    // Starts two rows below the middle of the box, to keep clear of the first line's lowest
    // pixels.
    for (int y = int(kHeight - box.getMidY()) + 2; y < int(kHeight - box.getMinY()); ++y)
      for (int x = 0; x < kWidth; ++x)
        if (pixels.getPixel(x, y).r < 128) {
          sum += float(x);
          ++count;
        }
    // Also guards the division below.
    ASSERT_GT(count, 0) << c.name;
    shortLineCentres.push_back(sum / float(count));
    // Otherwise the next alignment would be drawn over this one and both would be counted.
    label->removeFromParent();
  }
  EXPECT_LT(shortLineCentres[0] + 20, shortLineCentres[1]);
  // Centred text has its middle at the label's own x, 100.
  EXPECT_NEAR(shortLineCentres[1], 100, 4);
  EXPECT_LT(shortLineCentres[1] + 20, shortLineCentres[2]);
}

TEST_F(LabelRenderTest, RendersAgainOnlyWhenSomethingChanges) {
  Label* label = Label::createWithSystemFont("same", "", 18);
  // Creation has already rendered the text, so later counts are compared with this one and not
  // with zero.
  const unsigned first = label->getRenderCount();
  label->setString("same");
  label->setFontSize(18);
  scene->addChild(label);
  frame();
  frame();
  EXPECT_EQ(label->getRenderCount(), first);
  label->setString("other");
  // No frame lies between the setter and this check: the text is rendered in the setter itself.
  EXPECT_EQ(label->getRenderCount(), first + 1);
  label->setFontSize(30);
  EXPECT_EQ(label->getRenderCount(), first + 2);
}

TEST_F(LabelRenderTest, APreparedTextIsShownLaterWithoutRenderingAndLooksTheSame) {
  Label* plain = Label::createWithSystemFont("STAGE 7", "", 18);
  Label* label = Label::createWithSystemFont("STAGE 6", "", 18);
  label->prepareString("STAGE 7");
  // Read after preparing, so that the render done there is not charged to setString().
  const unsigned prepared = label->getRenderCount();
  EXPECT_EQ(label->getContentSize().width, Label::createWithSystemFont("STAGE 6", "", 18)->getContentSize().width)
      << "preparing shows nothing yet";
  label->setString("STAGE 7");
  EXPECT_EQ(label->getRenderCount(), prepared) << "shown without rendering";
  EXPECT_EQ(label->getContentSize().width, plain->getContentSize().width);
  ASSERT_TRUE(label->getTexture() && plain->getTexture());
  EXPECT_EQ(label->getTexture()->getImage().pixels, plain->getTexture()->getImage().pixels);

  // Prepared for another size, or replaced by another text: rendered as usual.
  label->prepareString("STAGE 8");
  // The text was prepared at 18, so it is no use at 24. The count is read after this call, which
  // renders too.
  label->setFontSize(24);
  const unsigned resized = label->getRenderCount();
  label->setString("STAGE 8");
  EXPECT_EQ(label->getRenderCount(), resized + 1);
  label->prepareString("STAGE 9");
  // Only one prepared text is kept: this one pushes out "STAGE 9", which must then be rendered
  // when it is set.
  label->prepareString("STAGE 10");
  const unsigned replaced = label->getRenderCount();
  label->setString("STAGE 9");
  EXPECT_EQ(label->getRenderCount(), replaced + 1);
}

TEST_F(LabelRenderTest, ColourAndOpacityTintTheText) {
  Director::getInstance()->setClearColor(Color4B::BLACK);
  Label* label = Label::createWithSystemFont("\xE2\x96\x88\xE2\x96\x88", "", 40);  // full blocks
  label->setColor(Color3B(0, 255, 0));
  label->setTextColor(Color4B(255, 255, 255, 255));
  label->setOpacity(128);
  label->setPosition(100, 100);
  scene->addChild(label);
  frame();
  keep("label_tinted");
  // The tint leaves only green, and opacity 128 over black gives 255 * 128 / 255 = 128. Over the
  // white set in SetUp() red and blue would show as well, hence the black clear colour.
  EXPECT_TRUE(colorNear(at(100, 100), {0, 128, 0, 255}, 4));
}

TEST_F(LabelRenderTest, MissingFontLogsOnceAndShowsNothing) {
  std::vector<std::string> lines;
  // The sink holds a reference to the local lines, so it must be taken out before the test
  // returns.
  setLogSink([&](LogLevel, const std::string& tag, const std::string& message) {
    if (tag == "FONT") lines.push_back(message);
  });
  Label* label = Label::createWithTTF("text", "/no/such/font.ttf", 20);
  ASSERT_TRUE(label);
  label->setString("more text");
  scene->addChild(label);
  frame();
  setLogSink({});
  // Creation, a new text and a frame each had a chance to complain, but one line is all that may
  // appear.
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(label->getContentSize(), Size::ZERO);
  EXPECT_EQ(label->getString(), "more text");
  EXPECT_EQ(renderer.getQuadCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
