// The standard parts of a full-screen layer: where they go, and that each is made once.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "screens/GameLayer.h"
#include "toolkit/SPButton.h"

namespace {

using engine::Size;
using engine::Vec2;

// The expected sizes follow from the side that limits the box. Where 1.77 times the screen width
// fits the height, the full width is kept: 1080 gives 1911.6, which fits 1920. Otherwise the full
// height is kept and the width is 0.5625 of it: 2048 gives 1152.
struct ContainerCase {
  const char* name;
  Size screen;
  Size container;
};

class ContainerTest : public ScreenTest, public ::testing::WithParamInterface<ContainerCase> {};

// useScreen has to come before create, because the layer takes its content size from the screen it
// is made on.
TEST_P(ContainerTest, ContainerIsTheNineBySixteenBoxOfTheScreen) {
  const ContainerCase& c = GetParam();
  useScreen(c.screen);
  GameLayer* layer = GameLayer::create();
  scene->addChild(layer);
  ASSERT_EQ(layer->getContentSize(), c.screen);

  engine::Sprite* container = layer->getContainer();
  EXPECT_NEAR(container->getContentSize().width, c.container.width, 0.01);
  EXPECT_NEAR(container->getContentSize().height, c.container.height, 0.01);
  EXPECT_EQ(container->getPosition(), Vec2(c.screen.width / 2, c.screen.height / 2));
  EXPECT_EQ(container->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // Fully transparent and without a texture, the container shows nothing itself; other parts take
  // their sizes from it.
  EXPECT_EQ(container->getOpacity(), 0);
  EXPECT_EQ(container->getLocalZOrder(), 1);
  EXPECT_EQ(container->getTexture(), nullptr);
}

// Both limits are covered. 100 x 177 is the edge case: 1.77 times the width equals the height
// exactly, so the width rule must still win. The height rule would give a width of about 99.56.
INSTANTIATE_TEST_SUITE_P(Screens, ContainerTest,
                         ::testing::Values(ContainerCase{"tall_1080x1920", {1080, 1920}, {1080, 1911.6f}},
                                           ContainerCase{"wide_1536x2048", {1536, 2048}, {1152, 2048}},
                                           ContainerCase{"desktop_540x960", {540, 960}, {540, 955.8f}},
                                           ContainerCase{"exactly_fits", {100, 177}, {100, 177}},
                                           ContainerCase{"landscape_960x540", {960, 540}, {303.75f, 540}}),
                         [](const ::testing::TestParamInfo<ContainerCase>& param) {
                           // The case name becomes part of the test name, so it must be unique and
                           // hold nothing but letters, digits and underscores.
                           return std::string(param.param.name);
                         });

// The getters create their part on the first call and return the same pointer afterwards, so a
// getter called just to look also changes the child count.
TEST_F(ScreenTest, EveryPartIsMadeOnceAndOnlyWhenAskedFor) {
  GameLayer* layer = GameLayer::create();
  scene->addChild(layer);
  EXPECT_EQ(layer->getChildrenCount(), 0u) << "a screen that asks for nothing has nothing";

  SPButton* back = layer->getBackButton();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(layer->getBackButton(), back);
  // The back button is sized from the container, which it makes on the way.
  EXPECT_EQ(layer->getChildrenCount(), 2u);

  // Three more parts join the button and the container, which makes five. The second call to each
  // getter must add nothing.
  engine::Sprite* bg = layer->getBg();
  engine::Sprite* header = layer->getHeader();
  engine::Label* title = layer->getTitleLabel();
  EXPECT_EQ(layer->getBg(), bg);
  EXPECT_EQ(layer->getHeader(), header);
  EXPECT_EQ(layer->getTitleLabel(), title);
  EXPECT_EQ(layer->getContainer(), layer->getContainer());
  EXPECT_EQ(layer->getChildrenCount(), 5u);
  for (engine::Node* part : {static_cast<engine::Node*>(back), static_cast<engine::Node*>(bg),
                             static_cast<engine::Node*>(header), static_cast<engine::Node*>(title)})
    EXPECT_EQ(part->getParent(), layer);
}

// The parts share one height, 0.965 of the screen height, which is 926.4 on the default 540 x 960
// screen. Offsets and font sizes scale with the screen, while image widths scale with the
// container.
TEST_F(ScreenTest, PartsLineUpOnTheHeaderLine) {
  GameLayer* layer = GameLayer::create();
  scene->addChild(layer);
  const float W = 540, H = 960;
  const float Y = 0.965f * H;
  EXPECT_FLOAT_EQ(layer->getHeaderUIDefaultPosY(), Y);
  const float w = layer->getContainer()->getContentSize().width;

  engine::Sprite* bg = layer->getBg();
  EXPECT_EQ(bg->getContentSize(), Size(W, H));
  EXPECT_EQ(bg->getPosition(), Vec2(W / 2, H / 2));
  // The stacking order is background 0, header 1, then title and back button 2, so the text and
  // the button are drawn over the header image.
  EXPECT_EQ(bg->getLocalZOrder(), 0);

  engine::Label* title = layer->getTitleLabel();
  EXPECT_EQ(title->getString(), "TITLE X");
  EXPECT_EQ(title->getPosition(), Vec2(W / 2, Y));
  EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0.55f));
  EXPECT_FLOAT_EQ(title->getFontSize(), 0.028f * H);
  EXPECT_EQ(title->getColor(), engine::Color3B::BLACK);
  EXPECT_EQ(title->getLocalZOrder(), 2);
  EXPECT_GT(title->getContentSize().width, 0) << "the title font was found";

  engine::Sprite* header = layer->getHeader();
  ASSERT_TRUE(header->hasContent()) << "generated resources missing: build the resources target";
  EXPECT_NEAR(header->getBoundingBox().size.width, 0.55f * w, 0.01);
  // The header's centre lies above the shared line by 0.235 of its scaled height, so its bounding
  // box is used here and not its content size.
  EXPECT_NEAR(header->getPositionY(), Y + 0.235f * header->getBoundingBox().size.height, 0.01);
  EXPECT_FLOAT_EQ(header->getPositionX(), W / 2);
  EXPECT_EQ(header->getLocalZOrder(), 1);

  SPButton* back = layer->getBackButton();
  // The content size ignores the node's scale, whereas the bounding box includes it. The left
  // margin of 27 points is therefore followed by half the unscaled width, even though the button
  // is drawn 81 points wide.
  const float ownWidth = back->getContentSize().width;
  EXPECT_FLOAT_EQ(back->getPositionX(), 0.05f * W + ownWidth / 2) << "placed by its unscaled width";
  EXPECT_FLOAT_EQ(back->getPositionY(), Y);
  EXPECT_NEAR(back->getBoundingBox().size.width, 0.15f * w, 0.01);
  EXPECT_FLOAT_EQ(back->getTouchAreaScaleX(), 4.5f);
  EXPECT_FLOAT_EQ(back->getTouchAreaScaleY(), 4.5f);
  EXPECT_EQ(back->getLocalZOrder(), 2);
}

// The base class drops the exit callback. A screen whose owner waits for that callback has to
// override animateOnExit and call it.
TEST_F(ScreenTest, BaseAnimationsDoNothingAndNeverCallDone) {
  GameLayer* layer = GameLayer::create();
  scene->addChild(layer);
  bool done = false;
  layer->animateOnEnter();
  layer->animateOnExit([&] { done = true; });
  // Two seconds at 60 frames a second leave time for a delayed callback or action to show up.
  frames(120);
  EXPECT_FALSE(done);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

}  // namespace
