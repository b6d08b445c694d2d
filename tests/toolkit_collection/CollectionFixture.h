#pragma once
// A collection view over a data source described by a table of sections, a recorder of what
// the view reports, and a finger. Touches go through the engine's real dispatcher; time passes
// in fixed 1/60 s frames.
#include <functional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "toolkit/SPCollectionView.h"

/// Names parameterised cases after their `name` field.
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};

struct SectionData {
  SectionData(int items_, engine::Size cell_, float before_ = 0, float after_ = 0, engine::Size header_ = {})
      : items(items_), cell(cell_), before(before_), after(after_), header(header_) {}
  int items = 0;
  engine::Size cell;
  float before = 0;
  float after = 0;
  engine::Size header;  ///< no header when zero
};

/// A data source of plain cells. Records, in order: "select s:i", "will s", "stop s",
/// "visible s:i", "hidden s:i", "delete s:i", "after".
class TableSource : public SPCollectionViewDelegate {
 public:
  int getNumberOfSections(SPCollectionView*) override { return static_cast<int>(sections.size()); }
  int getNumberOfItems(SPCollectionView*, int section) override { return data(section).items; }
  engine::Size getCellSize(SPCollectionView*, int section, int item) override;
  SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) override;
  void willDeleteCell(SPCollectionView*, SPCollectionViewCell* cell) override;
  float getSeperatorBefore(SPCollectionView*, int section) override { return data(section).before; }
  float getSeperatorAfter(SPCollectionView*, int section) override { return data(section).after; }
  void didBecomeVisible(SPCollectionView*, int section, int item) override;
  void didBecomeUnVisible(SPCollectionView*, int section, int item) override;
  void didSelectCell(SPCollectionView* view, SPCollectionViewCell* cell) override;
  void didPageStop(SPCollectionView* view, SPCollectionViewCell* cell, int section) override;
  void willPageStop(SPCollectionView*, SPCollectionViewCell*, int section) override;
  engine::Sprite* getSectionBefore(SPCollectionView*, int section) override;
  void doAfterRealoadData() override { events.push_back("after"); }

  int count(const std::string& event) const;
  /// Forgets the recorded events.
  void clear() { events.clear(); }

  std::vector<SectionData> sections;
  std::vector<std::string> events;
  std::vector<std::pair<int, int>> sizeQueries;
  int created = 0;
  std::function<void(SPCollectionView*, SPCollectionViewCell*)> onSelect;
  std::function<void(SPCollectionView*, int)> onPageStop;

 private:
  const SectionData& data(int section) const { return sections.at(static_cast<std::size_t>(section)); }
};

class CollectionTest : public GameTest {
 protected:
  /// A view of `size` centred at (270, 480), over `source`, reloaded.
  SPCollectionView* addView(SPSCROLLVIEW::DIRECTION direction, engine::Size size);
  /// A horizontal pager of `pages` full-view pages, 400 x 300, showing page 0.
  SPCollectionView* addPager(int pages);
  static engine::Vec2 centre() { return {270, 480}; }

  // The finger (touch id 1).
  void press(engine::Vec2 point);
  void moveBy(engine::Vec2 delta);
  /// `steps` moves of `step`, each after one frame.
  void drag(engine::Vec2 step, int steps);
  void lift();

  /// World position of a cell's anchor.
  static engine::Vec2 worldOf(SPCollectionViewCell* cell);

  TableSource source;
  engine::Vec2 finger;
};
