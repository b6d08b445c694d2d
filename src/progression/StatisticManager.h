#pragma once
// The statistics as the game counts them: pending counters in memory that gameplay code adds
// to directly, folded into the stored document (StatisticDataModel) at a few moments (after a
// game over, a continue, a free gift) and reset. Counts pending when the process ends without
// a save are lost, on purpose: an abandoned game does not count.
#include <map>
#include <memory>

#include "progression/ShopTypes.h"

class StatisticDataModel;

class StatisticManager {
 public:
  /// Created on first use (start-up), with the counters at 0 and the document loaded.
  static const std::shared_ptr<StatisticManager>& getInstance();

  StatisticManager();
  StatisticManager(const StatisticManager&) = delete;
  StatisticManager& operator=(const StatisticManager&) = delete;
  virtual ~StatisticManager();

  /// Loads the document from its file (again, when called a second time).
  void preload();

  /// Pending kills of `boss` += n.
  void add_boss_kill(SHOP_ITEM boss, int n);

  /// Adds every pending counter to the document, in the order games, knives hit, apples,
  /// stages, bosses, free gifts, continues (each addition saves), resets them, then hands the
  /// pending boss kills over and clears them.
  void save_all_statistic();

  StatisticDataModel* getDataModel() const { return _model.get(); }

  // Pending counters; gameplay code adds to them.
  int games = 0;
  int knifes_hit = 0;
  int apples = 0;
  int stages = 0;
  int bosses = 0;
  int free_gifts = 0;
  int continues = 0;
  std::map<SHOP_ITEM, int> boss_kills;

 private:
  std::unique_ptr<StatisticDataModel> _model;
};
