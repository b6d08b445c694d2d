// Selecting a knife: only knife ids change the selection; the delegate hears every request.
#include <vector>

#include "ShopStateFixture.h"

namespace {

// Keeps each notification in order, repeats included, so the test can compare the whole sequence.
// The manager is given a plain pointer to it.
class RecordingDelegate : public ShopManagerDelegate {
 public:
  void shop_item_selected_didchange(SHOP_ITEM item) override { heard.push_back(item); }
  std::vector<SHOP_ITEM> heard;
};

struct SelectCase {
  SHOP_ITEM requested;
  SHOP_ITEM selectedAfter;  // starting from 1100
};

}  // namespace

TEST_F(ShopStateTest, OnlyKnifeIdsChangeTheSelectionButEveryRequestIsReported) {
  ShopManager& manager = shop();
  RecordingDelegate delegate;
  manager.setDelegate(&delegate);
  ASSERT_EQ(manager.getDelegate(), &delegate);

  const std::vector<SelectCase> cases{
      {1005, 1005}, {1999, 1999}, {1000, 1000}, {2012, 1100}, {2000, 1100},
      {999, 1100},  {0, 1100},    {-1, 1100},   {2045, 1100}, {1998, 1998},
  };
  std::vector<SHOP_ITEM> requested;
  for (const SelectCase& c : cases) {
    // Going back to 1100 before each request makes a refusal visible as 1100 remaining selected.
    // This call is reported too, hence two entries per case.
    manager.set_item_selected(1100);
    manager.set_item_selected(c.requested);
    requested.insert(requested.end(), {1100, c.requested});
    // Ids 1000 to 1999 are accepted without a check for ownership, as 1998 shows, while 999 and
    // 2000 are refused. Asking for targets returns the same knife, but asking for all returns 0.
    EXPECT_EQ(manager.get_item_selected(SHOP_ITEMS_KNIFES), c.selectedAfter) << c.requested;
    EXPECT_EQ(manager.get_item_selected(SHOP_ITEMS_TARGETS), c.selectedAfter) << c.requested;
    EXPECT_EQ(manager.get_item_selected(SHOP_ITEMS_ALL), 0) << c.requested;
    EXPECT_EQ(storedSelection(), c.selectedAfter) << c.requested;
  }
  EXPECT_EQ(delegate.heard, requested);

  // The delegate is local to this test, so the manager must let go of it before it is destroyed.
  // Selection still works and is stored without it.
  manager.setDelegate(nullptr);
  manager.set_item_selected(1090);
  EXPECT_EQ(delegate.heard.size(), requested.size());
  EXPECT_EQ(reload().get_item_selected(SHOP_ITEMS_KNIFES), 1090);
}

TEST_F(ShopStateTest, NoDelegateUntilOneIsSet) {
  EXPECT_EQ(shop().getDelegate(), nullptr);
  shop().set_item_selected(1005);  // must not need a listener
  EXPECT_EQ(shop().get_item_selected(SHOP_ITEMS_KNIFES), 1005);
}
