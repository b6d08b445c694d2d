// How the three kinds of button are put together, and how they follow a change of size.
#include <gtest/gtest.h>

#include "ButtonFixture.h"
#include "app/SpaceDirector.h"
#include "engine/base/Director.h"
#include "toolkit/SPButton.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// The button's own sprite is fully transparent and its content child is what shows, which works
// only because the child keeps its own opacity of 255. The child sits in the middle: 120 x 40
// gives (60, 20).
TEST_F(ButtonTest, SizedButtonShowsOnlyItsContentRectangle) {
  SPButton* button = SPButton::createWithSize(Size(120, 40));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getOpacity(), 0);
  EXPECT_EQ(button->getContentSize(), Size(120, 40));
  EXPECT_EQ(button->getTextureRect(), Rect(0, 0, 120, 40));
  engine::Sprite* content = button->getContentSprite();
  EXPECT_EQ(content->getParent(), button);
  EXPECT_EQ(content->getOpacity(), 255) << "an untextured content sprite shows as a solid rectangle";
  EXPECT_EQ(content->getTextureRect(), Rect(0, 0, 120, 40));
  EXPECT_EQ(content->getPosition(), Vec2(60, 20));
  // The cast picks the const getLabel, which only reports; the non-const one would create a label
  // and spoil the check.
  EXPECT_EQ(static_cast<const SPButton*>(button)->getLabel(), nullptr);
}

TEST_F(ButtonTest, TextButtonShowsOnlyItsLabel) {
  SPButton* button = SPButton::createWithTTF(Size(200, 80), "PLAY", "fonts/Dyno Bold.ttf", 30);
  ASSERT_NE(button, nullptr);
  // The content sprite is transparent here, yet it still carries the visible label as its child.
  EXPECT_EQ(button->getContentSprite()->getOpacity(), 0);
  const SPButton* reader = button;
  engine::Label* label = reader->getLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "PLAY");
  EXPECT_EQ(label->getParent(), button->getContentSprite());
  EXPECT_EQ(label->getPosition(), Vec2(100, 40));
  EXPECT_GT(label->getContentSize().width, 0) << "the font was found";
}

TEST_F(ButtonTest, ImageButtonTakesTheImageSize) {
  SPButton* button = SPButton::createWithImage("ui/back.png");
  ASSERT_NE(button, nullptr);
  engine::Sprite* content = button->getContentSprite();
  // Must hold before the next line asks the texture for its size.
  ASSERT_TRUE(content->hasContent()) << "generated resources missing: build the resources target";
  const Size image = content->getTexture()->getContentSize();
  EXPECT_EQ(button->getContentSize(), image);
  EXPECT_EQ(button->getOpacity(), 0);
  EXPECT_EQ(content->getPosition(), Vec2(image.width / 2, image.height / 2));
}

// The first non-const call makes the label and the next returns the same one, so the content
// sprite still has a single child.
TEST_F(ButtonTest, LabelMadeOnDemandOnceInTheDefaultFont) {
  SPButton* button = SPButton::createWithSize(Size(100, 50));
  engine::Label* label = button->getLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(button->getLabel(), label);
  EXPECT_EQ(button->getContentSprite()->getChildrenCount(), 1u);
  EXPECT_EQ(label->getString(), "");
  EXPECT_NE(label->getFontFile().find("Blogger_Sans.otf"), std::string::npos);
  EXPECT_FLOAT_EQ(label->getFontSize(), SpaceDirector::getInstance()->getScaledFontSize(40));
  EXPECT_EQ(label->getPosition(), Vec2(50, 25));
}

// setContentSize and setTextureRect must each bring the content's size and centre along: 60 x 30
// puts the content at (30, 15), 200 x 40 at (100, 20).
TEST_F(ButtonTest, ResizingEitherWayReCentresTheContent) {
  SPButton* button = SPButton::createWithSize(Size(100, 50));
  button->setContentSize(Size(60, 30));
  EXPECT_EQ(button->getTextureRect(), Rect(0, 0, 60, 30));
  EXPECT_EQ(button->getContentSprite()->getTextureRect(), Rect(0, 0, 60, 30));
  EXPECT_EQ(button->getContentSprite()->getPosition(), Vec2(30, 15));

  button->setTextureRect(Rect(0, 0, 200, 40));
  EXPECT_EQ(button->getContentSize(), Size(200, 40));
  EXPECT_EQ(button->getContentSprite()->getContentSize(), Size(200, 40));
  EXPECT_EQ(button->getContentSprite()->getPosition(), Vec2(100, 20));
}

TEST_F(ButtonTest, DestroyedButtonLeavesNoListener) {
  // Later counts are compared with this one, as other listeners may already be registered.
  const std::size_t before = input()->listenerCount();
  {
    // The button registers its listener on creation, before it has a parent. After the frame the
    // handle is its sole owner, so the closing brace destroys it and the listener must go too.
    engine::RefPtr<SPButton> button = SPButton::createWithSize(Size(10, 10));
    EXPECT_EQ(input()->listenerCount(), before + 1);
    frames(1);  // the pool lets go; the handle keeps it
  }
  EXPECT_EQ(input()->listenerCount(), before);
}

}  // namespace
