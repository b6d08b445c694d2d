#pragma once
// Tabs side by side, each an equal share of the bar's width, with touches on them reported
// through a delegate. The bar is transparent and swallows the touches that land on a tab.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/nodes/Sprite.h"
#include "toolkit/SPTabBarItem.h"

class SPTabBar;

class SPTabBarDelegate {
 public:
  virtual ~SPTabBarDelegate() = default;
  virtual int numberOfItems(SPTabBar* bar) { return 0; }
  virtual SPTabBarItem* itemAtIndex(SPTabBar* bar, int index) { return nullptr; }
  /// A finger went down on `item` (null when no item has that index).
  virtual void didSelectItem(SPTabBar* bar, SPTabBarItem* item) {}
  virtual void didChangeItem(SPTabBar* bar, SPTabBarItem* item) {}
};

class SPTabBar : public engine::Sprite {
 public:
  static SPTabBar* createWithSize(const engine::Size& size);

  SPTabBar() = default;
  ~SPTabBar() override;
  bool initWithSize(const engine::Size& size);

  void setTabBarDelegate(SPTabBarDelegate* delegate) { _delegate = delegate; }
  SPTabBarDelegate* getTabBarDelegate() const { return _delegate; }

  /// Asks the delegate for its items and lays them out left to right, item i at index i. The
  /// items of an earlier configure() are taken off first. Without a delegate nothing is laid out.
  void configure();
  /// The item of index `index`, or null.
  SPTabBarItem* getItemByIndex(int index) const;
  /// didSelectItem (didChangeItem) with the item of index `index`, or null.
  void selectItemByIndex(int index);
  void changeItemByIndex(int index);
  std::vector<SPTabBarItem*> getAllItems() const;
  void setAllItems(const std::vector<SPTabBarItem*>& items);

 private:
  bool onTouchBegan(engine::Touch* touch);

  SPTabBarDelegate* _delegate = nullptr;
  std::vector<engine::RefPtr<SPTabBarItem>> _items;
  engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};
