// One offscreen frame of a pager in mid-turn with its page dots, kept as
// test-output/toolkit/pager.png and checked by pixels: the two pages in view are drawn inside
// the pager's rectangle only, and the dot of the current page is the active one.
#include <gtest/gtest.h>

#include "CollectionFixture.h"
#include "FrameCapture.h"
#include "toolkit/SPPageControl.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::Vec2;

const Color3B kBackground(40, 62, 84);
const Color3B kPageColours[] = {{240, 140, 40}, {20, 170, 160}, {150, 80, 210}, {90, 190, 70}};
const Color3B kInactiveDot(0, 0, 0);
const Color3B kActiveDot(15, 147, 140);

Color4B opaque(const Color3B& c) { return Color4B(c.r, c.g, c.b, 255); }

/// A page: a coloured card with a row of three light tiles on it.
class CardCell : public SPCollectionViewCell {
 public:
  static CardCell* create() { return engine::createAutoreleased<CardCell>(); }
  void updateContent() override {
    SPCollectionViewCell::updateContent();
    removeAllChildren();
    const Size size = getContentSize();
    engine::Sprite* card = engine::Sprite::create();
    card->setTextureRect(engine::Rect(0, 0, size.width - 20, size.height - 20));
    card->setColor(kPageColours[getSectionIndex() % 4]);
    card->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(card);
    for (int i = 0; i < 3; ++i) {
      engine::Sprite* tile = engine::Sprite::create();
      tile->setTextureRect(engine::Rect(0, 0, 80, 80));
      tile->setColor(Color3B(245, 240, 230));
      tile->setPosition(size.width * (0.25f + 0.25f * static_cast<float>(i)), size.height * 0.62f);
      addChild(tile);
    }
  }
};

class CardSource : public TableSource {
 public:
  SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) override {
    SPCollectionViewCell* cell = view->dequeCellItem(section, item);
    if (!cell) {
      cell = CardCell::create();
      view->addCell(cell, section, item);
    }
    return cell;
  }
};

class CollectionPagerRenderTest : public CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    requireResources();
    ASSERT_TRUE(capture.attach(static_cast<int>(kWidth), static_cast<int>(kHeight)));
  }
  FrameCapture capture;
  CardSource cards;
};

TEST_F(CollectionPagerRenderTest, PagerInMidTurnWithItsDots) {
  engine::Sprite* background = engine::Sprite::create();
  background->setTextureRect(engine::Rect(0, 0, kWidth, kHeight));
  background->setColor(kBackground);
  background->setPosition(kWidth * 0.5f, kHeight * 0.5f);
  scene->addChild(background);

  // A 400 x 300 pager spanning x 70..470, y 370..670.
  cards.sections.assign(4, SectionData{1, Size(400, 300)});
  SPCollectionView* pager = SPCollectionView::createWithSize(Size(400, 300));
  pager->setDirection(SPSCROLLVIEW::HORIZONTAL);
  pager->setPaging(true);
  pager->setCellsVisibilityControl(false);
  pager->setCollectionViewDelegate(&cards);
  pager->setPosition(270, 520);
  scene->addChild(pager);
  pager->reloadData();
  pager->set_next_page(pager->getCellAt(1, 0), true);

  SPPageControl* dots = SPPageControl::create(18, 14, 4, kInactiveDot, kActiveDot);
  ASSERT_NE(dots, nullptr);
  dots->setPosition(270, 330);
  scene->addChild(dots);
  dots->setActiveDot(2, false);

  pager->set_next_page(pager->getCellAt(2, 0), false);  // turning from page 1 to page 2
  for (int i = 0; i < 6; ++i) capture.frame();
  const float offset = pager->getPage_moving_offset();
  ASSERT_GT(offset, 0.3f);
  ASSERT_LT(offset, 0.6f);
  const std::string path = capture.keep("toolkit", "pager.png");
  EXPECT_FALSE(path.empty());

  // Page 1's card now starts left of the view and page 2's card right of page 1's.
  const float page1Left = 70 - 400 * offset;  // the page's left edge on screen
  const float page2Left = page1Left + 400;
  EXPECT_TRUE(colourNear(capture.at(page2Left - 20, 400), opaque(kPageColours[1]))) << "page 1 in view";
  EXPECT_TRUE(colourNear(capture.at(page2Left + 20, 400), opaque(kPageColours[2]))) << "page 2 in view";
  EXPECT_TRUE(colourNear(capture.at(page2Left + 5, 400), opaque(kBackground))) << "the gap between the cards";
  EXPECT_TRUE(colourNear(capture.at(465, 400), opaque(kPageColours[2])));
  // Clipped at the pager's edges: page 2 continues right of the view but is not drawn there,
  // nor is page 1 left of it.
  EXPECT_TRUE(colourNear(capture.at(480, 400), opaque(kBackground)));
  EXPECT_TRUE(colourNear(capture.at(60, 400), opaque(kBackground)));

  // The dots: 4 x 18 wide with 3 gaps of 14, the third one active.
  EXPECT_FLOAT_EQ(dots->getContentSize().width, 4 * 18 + 3 * 14);
  for (int i = 0; i < 4; ++i) {
    const Vec2 at = dots->convertToWorldSpace(dots->getIndocatorDotByIndex(i)->getPosition());
    const Color4B pixel = capture.at(at.x, at.y);
    EXPECT_TRUE(colourNear(pixel, opaque(i == 2 ? kActiveDot : kInactiveDot), 8)) << "dot " << i;
  }
  EXPECT_TRUE(colourNear(capture.at(dots->convertToWorldSpace(Vec2(18 + 7, 9)).x, 330), opaque(kBackground)))
      << "between the dots";
}

}  // namespace
