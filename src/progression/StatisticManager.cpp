/*
 * Collects play counts in memory and hands them to the data model on each save; the constructor
 * creates that model, so a save can follow at once.
 */
#include "progression/StatisticManager.h"

#include "progression/StatisticDataModel.h"

const std::shared_ptr<StatisticManager>& StatisticManager::getInstance() {
  static const std::shared_ptr<StatisticManager> instance = std::make_shared<StatisticManager>();
  return instance;
}

StatisticManager::StatisticManager() { preload(); }

StatisticManager::~StatisticManager() = default;

// A second call destroys the earlier model, so pointers taken from getDataModel() before it
// dangle.
void StatisticManager::preload() { _model = std::make_unique<StatisticDataModel>(); }

// A boss not yet in the map starts at 0: adding 2, then 3, leaves 5.
void StatisticManager::add_boss_kill(SHOP_ITEM boss, int n) { boss_kills[boss] += n; }

void StatisticManager::save_all_statistic() {
  _model->add_games(games);
  games = 0;
  _model->add_knifes_hit(knifes_hit);
  knifes_hit = 0;
  _model->add_apples(apples);
  apples = 0;
  _model->add_stages(stages);
  stages = 0;
  _model->add_bosses(bosses);
  bosses = 0;
  _model->add_free_gift_count(free_gifts);
  free_gifts = 0;
  _model->add_continue_count(continues);
  continues = 0;
  _model->add_boss_kill(boss_kills);
  // Left filled, the map would hand the same kills over again at the next save.
  boss_kills.clear();
}
