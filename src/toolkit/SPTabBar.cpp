// A tab is hit when the touch's start lies in its content box (times its scale) centred on its
// world position. Like the button, a hidden bar (or a bar in a hidden parent) takes no touches.
#include "toolkit/SPTabBar.h"

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

SPTabBarItem* SPTabBarItem::create() { return engine::createAutoreleased<SPTabBarItem>(); }

SPTabBar* SPTabBar::createWithSize(const engine::Size& size) {
  auto* bar = new SPTabBar();
  if (!bar->initWithSize(size)) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

// The listener's lambda holds a bare pointer to this bar, so it has to be unregistered before the
// bar is gone.
SPTabBar::~SPTabBar() { getEventDispatcher()->removeEventListenersForTarget(this); }

bool SPTabBar::initWithSize(const engine::Size& size) {
  if (!engine::Sprite::init()) return false;
  setTextureRect(engine::Rect(0, 0, size.width, size.height));
  setOpacity(0);
  _listener = engine::EventListenerTouchOneByOne::create();
  _listener->setSwallowTouches(true);
  _listener->onTouchBegan = [this](engine::Touch* touch, void*) { return onTouchBegan(touch); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
  return true;
}

void SPTabBar::configure() {
  // setAllItems() can list tabs that are not children of this bar, so the parent is checked before
  // removal.
  for (const auto& item : _items)
    if (item->getParent() == this) removeChild(item.get(), true);
  _items.clear();
  if (!_delegate) return;
  const int count = _delegate->numberOfItems(this);
  if (count <= 0) return;
  const engine::Size bar = getContentSize();
  // Three tabs in an unscaled bar 300 wide get 100 each, with centres at 50, 150 and 250.
  const float width = bar.width * getScaleX() / static_cast<float>(count);
  const float height = bar.height * getScaleY();
  for (int i = 0; i < count; ++i) {
    SPTabBarItem* item = _delegate->itemAtIndex(this, i);
    if (!item) {
      ENGINE_LOG_WARN("SPTabBar", "no item at index %d; its place stays empty", i);
      // Later tabs keep their own index, so after a gap a tab's position in the list is lower than
      // its index.
      continue;
    }
    item->setTextureRect(engine::Rect(0, 0, width, height));
    item->setPosition(width * 0.5f + width * static_cast<float>(i), height * 0.5f);
    item->setIndex(i);
    // A tab that still has a parent is detached before it joins the bar.
    if (item->getParent()) item->removeFromParentAndCleanup(false);
    addChild(item);
    _items.emplace_back(item);
  }
}

SPTabBarItem* SPTabBar::getItemByIndex(int index) const {
  // Compares stored indices, not list positions; among duplicates the first in the list wins.
  for (const auto& item : _items)
    if (item->getIndex() == index) return item.get();
  return nullptr;
}

void SPTabBar::selectItemByIndex(int index) {
  if (_delegate) _delegate->didSelectItem(this, getItemByIndex(index));
}

void SPTabBar::changeItemByIndex(int index) {
  if (_delegate) _delegate->didChangeItem(this, getItemByIndex(index));
}

std::vector<SPTabBarItem*> SPTabBar::getAllItems() const {
  std::vector<SPTabBarItem*> items;
  for (const auto& item : _items) items.push_back(item.get());
  return items;
}

// Replaces the list alone: no tab is added to the bar, placed or given an index here, yet touches
// are tested against the new list.
void SPTabBar::setAllItems(const std::vector<SPTabBarItem*>& items) {
  _items.assign(items.begin(), items.end());
}

// Returning true claims the touch, and the listener swallows it; a touch that hits no tab returns
// false and is not claimed.
bool SPTabBar::onTouchBegan(engine::Touch* touch) {
  if (!isVisibleInTree()) return false;
  const engine::Vec2 start = touch->getStartLocation();
  engine::RefPtr<SPTabBar> keep(this);  // the delegate may remove the bar
  for (const auto& item : _items) {
    const engine::Vec2 centre = convertToWorldSpace(item->getPosition());
    const float w = item->getContentSize().width * item->getScaleX();
    const float h = item->getContentSize().height * item->getScaleY();
    if (!engine::Rect(centre.x - w * 0.5f, centre.y - h * 0.5f, w, h).containsPoint(start)) continue;
    // The loop must not go on after this call: the delegate may run configure(), which empties the
    // list being walked.
    selectItemByIndex(item->getIndex());
    return true;
  }
  return false;
}
