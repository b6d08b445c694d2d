// Layout (W x H the screen, C the container, Y the header line): the title and its icon side
// by side at Y - 0.01 C.h; the hint at Y - 0.0685 C.h; the XP bar 0.55 C.w wide at
// Y - 0.11 C.h. The list is 0.8 C.w wide and the screen's height, its rows 0.115 C.h high,
// with room for the header above the first row and 0.14 C.h below the last.
//
// The header's reaction: with s how far the list is scrolled up, the bar and the level are
// gone after 0.025 C.h, the hint after 0.05 C.h, the title and its icon after 0.1 C.h. With e
// how far it is pulled down, a = e / (0.5 C.h) up to 1 grows the bar to 0.65 C.w and lowers it
// by 0.07 C.h, and grows the hint by a quarter and lowers it by 0.04 C.h.
#include "screens/PowerupsLayer.h"

#include <algorithm>
#include <string>

#include "app/Game.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "screens/NodeScaling.h"
#include "screens/PowerupsLayerCell.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPCollectionView.h"
#include "toolkit/XpBar.h"

namespace {
const engine::Color3B kBackgroundColour(2, 27, 35);
constexpr uint8_t kBackgroundOpacity = 242;
const engine::Color3B kBackArrowColour(252, 178, 62);
constexpr float kBackButtonLeft = 0.03f;    ///< of C.width
constexpr float kBackButtonDrop = 0.0075f;  ///< of H, below the header line
constexpr float kBackButtonTouchArea = 1.5f;
constexpr int kBackButtonZ = 4;

constexpr const char* kFont = "fonts/Dyno Bold.ttf";
constexpr const char* kTitleText = "POWER-UPS";
constexpr const char* kTitleIconImage = "powerups/upgrades_icon.png";
constexpr float kTitleFontSize = 0.035f;   ///< of C.height
constexpr float kTitleDrop = 0.01f;        ///< of C.height, below the header line
constexpr float kTitleIconWidth = 0.065f;  ///< of C.width
constexpr float kTitleGap = 0.02f;         ///< of C.width
constexpr int kTitleZ = 5;

constexpr float kBarWidth = 0.55f;      ///< of C.width
constexpr float kBarDrop = 0.11f;       ///< of C.height, below the header line
constexpr float kLevelFontSize = 0.6f;  ///< of the bar's height
constexpr float kLevelX = 0.55f;        ///< of the bar's width
constexpr int kBarZ = 4;

constexpr const char* kHintText = "DEFEAT BOSSES TO GAIN XP";
constexpr float kHintFontSize = 0.0215f;  ///< of C.height
constexpr float kHintDrop = 0.0685f;      ///< of C.height, below the header line
constexpr int kHintZ = 4;

constexpr float kListWidth = 0.8f;    ///< of C.width
constexpr float kRowHeight = 0.115f;  ///< of C.height
constexpr float kListMargin = 0.14f;  ///< of C.height, below the header and after the last row
constexpr int kListZ = 2;

// How far the list moves (of C.height) before a part of the header is gone.
constexpr float kBarFadeDistance = 0.025f;
constexpr float kTitleFadeDistance = 0.1f;
constexpr float kHintFadeDistance = 0.05f;
// The pull-down.
constexpr float kPullFull = 0.5f;       ///< of C.height: the largest look
constexpr float kBarGrowth = 0.1f;      ///< of C.width, added to the bar's width
constexpr float kBarPullDrop = 0.07f;   ///< of C.height
constexpr float kHintGrowth = 0.25f;    ///< added to the hint's scale
constexpr float kHintPullDrop = 0.04f;  ///< of C.height

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
uint8_t fadeAfter(float moved, float distance) {
  return static_cast<uint8_t>(255.0f * (1.0f - clamp01(moved / distance)));
}
}  // namespace

PowerupsLayer* PowerupsLayer::create() { return engine::createAutoreleased<PowerupsLayer>(); }

float PowerupsLayer::xpPercentage(int xp, int requirement) {
  if (requirement <= 0) return xp > 0 ? 100.0f : 0.0f;
  return std::clamp(100.0f * static_cast<float>(xp) / static_cast<float>(requirement), 0.0f, 100.0f);
}

void PowerupsLayer::animateOnEnter() {
  setTouchBlock(true);
  const engine::Size screen = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  if (SPButton* back = getBackButton()) {
    back->setLocalZOrder(kBackButtonZ);
    back->setPosition(back->getPositionX() - box.width * kBackButtonLeft,
                      getHeaderUIDefaultPosY() - screen.height * kBackButtonDrop);
    back->getContentSprite()->setColor(kBackArrowColour);
    back->setTouchAreaScale(kBackButtonTouchArea);
  }
  engine::Sprite* bg = getBg();
  bg->setColor(kBackgroundColour);
  bg->setOpacity(kBackgroundOpacity);

  buildHeader();
  buildList();
  buildXpBar();
}

void PowerupsLayer::buildHeader() {
  const engine::Size screen = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  const float Y = getHeaderUIDefaultPosY();
  const engine::Vec2 titlePoint(screen.width * 0.5f, Y - box.height * kTitleDrop);

  _title = engine::Label::createWithTTF(kTitleText, kFont, box.height * kTitleFontSize);
  _title->setPosition(titlePoint);
  addChild(_title, kTitleZ);
  _titleIcon = engine::Sprite::create(kTitleIconImage);
  scaleToWidth(_titleIcon, box.width * kTitleIconWidth);
  _titleIcon->setPosition(titlePoint);
  addChild(_titleIcon, kTitleZ);
  Game::align_x_side_by_side(_titleIcon, _title, box.width * kTitleGap);

  _hintLabel = engine::Label::createWithTTF(kHintText, kFont, box.height * kHintFontSize);
  _hintLabel->setColor(engine::Color3B::WHITE);
  _hintLabel->setPosition(screen.width * 0.5f, Y - box.height * kHintDrop);
  addChild(_hintLabel, kHintZ);
}

void PowerupsLayer::buildList() {
  const engine::Size screen = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  _collectionView = SPCollectionView::createWithSize(engine::Size(box.width * kListWidth, screen.height));
  if (!_collectionView) return;
  _collectionView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  _collectionView->setPosition(screen.width * 0.5f, screen.height * 0.5f);
  _collectionView->setDirection(SPSCROLLVIEW::VERTICAL);
  _collectionView->clippingEnabled = false;
  _collectionView->setCollectionViewDelegate(this);
  _collectionView->setScollViewContainerDelegate(this);
  _collectionView->setScrollViewEventsDelegate(this);
  _collectionView->setScaleCellonTouch(false);
  _collectionView->setCellsVisibilityControl(false);
  addChild(_collectionView, kListZ);
  _collectionView->reloadData();
}

void PowerupsLayer::buildXpBar() {
  const engine::Size screen = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  _xpBar = XpBar::create();
  if (!_xpBar) return;
  _xpBar->setPosition(screen.width * 0.5f, getHeaderUIDefaultPosY() - box.height * kBarDrop);
  scaleToWidth(_xpBar, box.width * kBarWidth);
  addChild(_xpBar, kBarZ);
  const std::shared_ptr<PowerupsManager>& powerups = PowerupsManager::getInstance();
  _xpBar->setPercentage(xpPercentage(powerups->get_current_powerup_xp(), Powerups::get_powerup_requarement()),
                        false, nullptr);

  const engine::Size bar = _xpBar->getContentSize();
  _levelLabel =
      engine::Label::createWithTTF("LEVEL " + std::to_string(powerups->get_powerup_completed_count() + 1),
                                   kFont, bar.height * kLevelFontSize);
  _levelLabel->setColor(engine::Color3B::WHITE);
  _levelLabel->setPosition(bar.width * kLevelX, bar.height * 0.5f);
  _xpBar->addChild(_levelLabel);
}

int PowerupsLayer::getNumberOfSections(SPCollectionView*) { return 1; }

int PowerupsLayer::getNumberOfItems(SPCollectionView*, int) {
  return static_cast<int>(Powerups::get_all_powerup_list_for_layer().size());
}

engine::Size PowerupsLayer::getCellSize(SPCollectionView* view, int, int) {
  return engine::Size(view->getContentSize().width, getContainer()->getContentSize().height * kRowHeight);
}

float PowerupsLayer::getSeperatorBefore(SPCollectionView*, int) {
  return getContentSize().height - getHeaderUIDefaultPosY() +
         getContainer()->getContentSize().height * kListMargin;
}

float PowerupsLayer::getSeperatorAfter(SPCollectionView*, int) {
  return getContainer()->getContentSize().height * kListMargin;
}

SPCollectionViewCell* PowerupsLayer::getCellItem(SPCollectionView* view, int section, int item) {
  auto* cell = dynamic_cast<PowerupsLayerCell*>(view->dequeCellItem(section, item));
  if (!cell) {
    cell = PowerupsLayerCell::create();
    view->addCell(cell, section, item);
  }
  const std::vector<POWERUP_TYPE> list = Powerups::get_all_powerup_list_for_layer();
  if (item >= 0 && item < static_cast<int>(list.size())) cell->setType(list[static_cast<std::size_t>(item)]);
  return cell;
}

void PowerupsLayer::setHeaderOpacity(uint8_t barAndLevel, uint8_t title, uint8_t hint) {
  if (_xpBar) {
    _xpBar->setOpacity(barAndLevel);
    _xpBar->getLeadFill()->setOpacity(barAndLevel);
    _xpBar->getTrailFill()->setOpacity(barAndLevel);
  }
  if (_levelLabel) _levelLabel->setOpacity(barAndLevel);
  if (_title) _title->setOpacity(title);
  if (_titleIcon) _titleIcon->setOpacity(title);
  if (_hintLabel) _hintLabel->setOpacity(hint);
}

void PowerupsLayer::didScrollViewContainerSetPosition(SPScrollView* view, engine::Vec2 position) {
  const float scrolled = position.y - view->getContentSize().height;
  // At or below the start every part shows whole: a list that jumps back in one frame leaves
  // no part half faded.
  const float s = std::max(scrolled, 0.0f);
  const float h = getContainer()->getContentSize().height;
  setHeaderOpacity(fadeAfter(s, h * kBarFadeDistance), fadeAfter(s, h * kTitleFadeDistance),
                   fadeAfter(s, h * kHintFadeDistance));
}

void PowerupsLayer::didDragTop(SPScrollView*, float distance) {
  const engine::Size box = getContainer()->getContentSize();
  const float Y = getHeaderUIDefaultPosY();
  if (distance > 0) {
    const float a = clamp01(distance / (box.height * kPullFull));
    if (_xpBar) {
      scaleToWidth(_xpBar, (kBarWidth + kBarGrowth * a) * box.width);
      _xpBar->setPositionY(Y - box.height * kBarDrop - kBarPullDrop * a * box.height);
    }
    if (_hintLabel) {
      _hintLabel->setScale(1.0f + kHintGrowth * a);
      _hintLabel->setPositionY(Y - box.height * kHintDrop - kHintPullDrop * a * box.height);
    }
  }
  setHeaderOpacity(255, 255, 255);
}
