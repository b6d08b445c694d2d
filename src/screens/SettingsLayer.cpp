// Layout (W x H the screen, C the container, Y the header line): the title at Y - 0.05 C.h;
// the switch list is a C.w 0.65 x C.h 0.5 view centred 0.135 C.h above the middle of the
// screen (at 0.595 H when it holds one row, as on a tablet), its rows 0.175 of the view high
// from its top. The list never scrolls; the rows have no press effect of their own.
#include "screens/SettingsLayer.h"

#include "app/SoundDirector.h"
#include "platform/PlatformManager.h"
#include "progression/Settings.h"
#include "screens/NodeScaling.h"
#include "screens/SettingsCell.h"
#include "toolkit/SPButton.h"
#include "toolkit/SPCollectionView.h"

namespace {
const engine::Color3B kBackgroundColour(2, 27, 35);
const engine::Color3B kBackArrowColour(252, 178, 62);
constexpr float kBackButtonLeft = 0.03f;    ///< of C.width
constexpr float kBackButtonDrop = 0.0075f;  ///< of H, below the header line
constexpr int kBackButtonZ = 4;

constexpr const char* kTitleText = "SETTINGS";
constexpr const char* kTitleFont = "fonts/Dyno Bold.ttf";
constexpr float kTitleFontSize = 0.035f;  ///< of C.height
constexpr float kTitleDrop = 0.05f;       ///< of C.height, below the header line
constexpr const char* kLineImage = "shop/short_line.png";
constexpr float kLineHeight = 0.0045f;  ///< of C.height
constexpr float kLineGap = 0.65f;       ///< of a line's width, beyond the title's half width

constexpr float kListWidth = 0.65f;    ///< of C.width
constexpr float kListHeight = 0.5f;    ///< of C.height
constexpr float kListRaise = 0.135f;   ///< of C.height, above the screen's middle
constexpr float kSingleRowY = 0.595f;  ///< of H
constexpr int kListZ = 2;
constexpr float kRowHeight = 0.175f;  ///< of the view's height
constexpr float kGapBefore = 0.065f;  ///< of a row's height
constexpr float kGapAfter = 0.1f;     ///< of a row's height
}  // namespace

SettingsLayer* SettingsLayer::create() { return engine::createAutoreleased<SettingsLayer>(); }

void SettingsLayer::setRewardCallback(RewardCallback callback) {
  _social.setRewardCallback(std::move(callback));
}

void SettingsLayer::animateOnEnter(bool social) {
  setTouchBlock(true);
  const engine::Size screen = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  if (SPButton* back = getBackButton()) {
    back->setLocalZOrder(kBackButtonZ);
    back->setPosition(back->getPositionX() - box.width * kBackButtonLeft,
                      getHeaderUIDefaultPosY() - screen.height * kBackButtonDrop);
    back->getContentSprite()->setColor(kBackArrowColour);
  }
  engine::Sprite* bg = getBg();
  bg->setColor(kBackgroundColour);
  bg->setOpacity(255);

  buildTitle();
  if (social) _social.build(this);
  buildList();
}

void SettingsLayer::buildTitle() {
  const engine::Size screen = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  const float y = getHeaderUIDefaultPosY() - box.height * kTitleDrop;
  _title = engine::Label::createWithTTF(kTitleText, kTitleFont, box.height * kTitleFontSize,
                                        engine::TextHAlignment::CENTER);
  _title->setPosition(screen.width * 0.5f, y);
  addChild(_title);

  const float halfTitle = _title->getContentSize().width * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    auto* line = engine::Sprite::create(kLineImage);
    scaleToHeight(line, box.height * kLineHeight);
    const float distance = halfTitle + kLineGap * line->getBoundingBox().size.width;
    line->setPosition(screen.width * 0.5f + side * distance, y);
    addChild(line);
  }
}

void SettingsLayer::buildList() {
  const engine::Size screen = getContentSize();
  const engine::Size box = getContainer()->getContentSize();
  _collectionView =
      SPCollectionView::createWithSize(engine::Size(box.width * kListWidth, box.height * kListHeight));
  if (!_collectionView) return;
  _collectionView->setOpacity(0);
  _collectionView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  const bool oneRow = Settings::getItems().size() == 1;
  _collectionView->setPosition(screen.width * 0.5f, oneRow ? screen.height * kSingleRowY
                                                           : screen.height * 0.5f + box.height * kListRaise);
  _collectionView->setCollectionViewDelegate(this);
  _collectionView->setScaleCellonTouch(true);
  _collectionView->setScrollEnabled(false);
  _collectionView->clippingEnabled = false;
  addChild(_collectionView, kListZ);
  // The second reload lays the rows out on the container the first one sized.
  _collectionView->reloadData();
  _collectionView->reloadData();
  _collectionView->scrollToTop();
}

int SettingsLayer::getNumberOfSections(SPCollectionView*) { return 1; }

int SettingsLayer::getNumberOfItems(SPCollectionView*, int) {
  return static_cast<int>(Settings::getItems().size());
}

engine::Size SettingsLayer::getCellSize(SPCollectionView* view, int, int) {
  const engine::Size size = view->getContentSize();
  return engine::Size(size.width, size.height * kRowHeight);
}

float SettingsLayer::getSeperatorBefore(SPCollectionView* view, int section) {
  return getCellSize(view, section, 0).height * kGapBefore;
}

float SettingsLayer::getSeperatorAfter(SPCollectionView* view, int section) {
  return getCellSize(view, section, 0).height * kGapAfter;
}

SPCollectionViewCell* SettingsLayer::getCellItem(SPCollectionView* view, int section, int item) {
  auto* cell = dynamic_cast<SettingsCell*>(view->dequeCellItem(section, item));
  if (!cell) {
    cell = SettingsCell::create();
    view->addCell(cell, section, item);
  }
  const std::vector<settings_type> items = Settings::getItems();
  if (item >= 0 && item < static_cast<int>(items.size())) {
    const settings_type type = items[static_cast<std::size_t>(item)];
    cell->setType(type);
    if (type == SETTINGS_TYPE_SOUNDS || type == SETTINGS_TYPE_VIBRATION)
      cell->setForceDisableScaleOnTouch(true);
  }
  return cell;
}

void SettingsLayer::didSelectCell(SPCollectionView*, SPCollectionViewCell* selected) {
  auto* cell = dynamic_cast<SettingsCell*>(selected);
  if (!cell) return;
  const settings_type type = cell->getType();
  if (_delegate) _delegate->settings_did_change(type);
  if (type == SETTINGS_TYPE_VIBRATION && Settings::getStateOn(SETTINGS_TYPE_VIBRATION))
    PlatformManager::vibrate();
  SoundDirector::playSound(SOUND_BUTTON_CLICK);
  cell->changeState(true);
}
