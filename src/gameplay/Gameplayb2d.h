#pragma once
// The game itself: a physics layer holding the knife that waits to be thrown, throwing it on
// a tap, turning every contact into a rule (stick, bounce off a knife, slice an apple),
// keeping the score and the knife count, and deciding when a stage is over and when the game
// is lost. Its stage half makes each stage's target from the level table, plays the boss
// intros and the boss-defeat sequence with its XP bar.
//
// The owner creates it, calls game_prepare() and one of the two preparations, routes taps to
// onTouchBegan and listens through Gameplayb2dDelegate. Each game is a new controller.
//
// Files: Gameplayb2d.cpp (start, throw, frame, losing and resuming), Gameplayb2dCollisions.cpp
// (the hit rules and their effects), Gameplayb2dStages.cpp (targets, boss intro, stage
// completion), Gameplayb2dBossDefeat.cpp (the boss-defeat sequence).
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "gameplay/Gameplayb2dDelegate.h"
#include "gameplay/HitPart.h"
#include "gameplay/Knife.h"
#include "gameplay/KnifesBar.h"
#include "gameplay/LevelsBar.h"
#include "gameplay/SPPhysicsLayer.h"
#include "gameplay/Target.h"
#include "gameplay/level_struct.h"
#include "progression/ShopTypes.h"

namespace engine {
struct Touch;
}

class PowerupUnlockedPopup;
class XpBar;
struct BossDefeatRecord;

class Gameplayb2d : public SPPhysicsLayer {
 public:
  /// Tags on the play field. A knife of the player's is loose while it waits or flies, and
  /// takes the target's stuck-knife tag when it sticks.
  static constexpr int kLeftWallTag = 2;
  static constexpr int kRightWallTag = 3;
  static constexpr int kLooseKnifeTag = 4;
  static constexpr int kTargetTag = 5;
  static constexpr int kStuckKnifeTag = Target::kStuckKnifeTag;
  static constexpr int kAppleTag = Target::kAppleTag;
  static constexpr int kObstacleTag = Target::kObstacleTag;

  static Gameplayb2d* create();
  bool init() override;
  ~Gameplayb2d() override;

  // --- start -----------------------------------------------------------------------------
  /// Gravity, the stage bar, the knife bar, the side walls and the per-frame update.
  void game_prepare();
  /// The knife rises into the middle under the menu.
  void game_prepare_with_main_menu();
  /// The first target at once and a knife ready to throw (a restart).
  void game_prepare_without_main_menu();
  /// is_started: stage completions and new targets run from now on.
  void game_start();
  /// The menu's play: the knife goes down to its place and the first target grows in.
  void game_start_from_main_menu();

  // --- taps ------------------------------------------------------------------------------
  /// Throws when the game is not lost and taps are enabled. Always claims the touch.
  virtual bool onTouchBegan(engine::Touch* touch, void* event);
  virtual void onTouchMoved(engine::Touch* touch, void* event);
  virtual void onTouchEnded(engine::Touch* touch, void* event);

  // --- knives ----------------------------------------------------------------------------
  /// Throws the waiting knife straight up, unless in the cooldown or there is none.
  void shoot_knife();
  /// Brings in the next knife, unless one is waiting, the stage is done, no knife is left
  /// to throw or the game is lost.
  void add_knife();
  /// (0.1 P.width, 0.1 P.height).
  engine::Size get_knife_size();
  /// (0, -0.05 P.height).
  engine::Vec2 getNormalGravity();
  /// Every knife shows the knife selected in the shop.
  void refresh_skin_knife();

  // --- losing and resuming ---------------------------------------------------------------
  /// The thrown knife struck a knife: the second chance, or the target's recoil and the loss
  /// report 0.3 s later.
  void game_over();
  /// The game really ends: the target, its rim and the bars fade away.
  void hide_target_on_gameover();
  /// A continue: the failed knife and the knives in flight come back, the target turns again.
  void game_continue_watched();
  /// The second chance's end: as a continue, but the target never stopped.
  void after_second_chance();

  // --- stages ----------------------------------------------------------------------------
  /// The boss intro when one is due, else the next stage's target (scaled in when `animate`).
  void add_new_target(bool animate);
  /// Finishes the current stage: burst, fly-off, statistics, stage bar, then the next stage
  /// or the boss-defeat sequence. The argument is not used.
  void completeTagert(bool unused);
  /// The class of a boss by its item; SHOP_BOSS_TYPE_NONE for 2018 and every other item.
  static SHOP_BOSS_TYPE get_boss_type(SHOP_ITEM item);

  virtual int getScore() const { return score; }
  virtual void setScore(int value) { score = value; }
  /// The current target: the last one made, or null.
  Target* getLastTarget() const { return targets.empty() ? nullptr : targets.back().get(); }

  void update(float dt) override;
  void collisionContactDidBegin(SPPhysicsSprite* a, SPPhysicsSprite* b, engine::Vec2 point,
                                SPPhysicsContact contact) override;
  void collisionContactDidEnd(SPPhysicsSprite* a, SPPhysicsSprite* b, engine::Vec2 point,
                              SPPhysicsContact contact) override;

  /// Where the next stage's definition comes from; the level table when empty. Tests give
  /// fixed stages here.
  std::function<level_struct(int stage, int score)> level_source;

  // --- state (read by the owner and by tests) --------------------------------------------
  Gameplayb2dDelegate* delegate = nullptr;  // not owned
  level_struct level;
  LevelsBar* levels_bar = nullptr;  // children, owned by the tree
  KnifesBar* knifes_bar = nullptr;
  bool is_game_over = false;
  bool is_started = false;
  bool complete_pending = false;
  bool new_target_pending = false;
  bool can_shoot = true;
  bool touch_enabled = false;
  /// Kept for the owner, which sets them.
  bool continue_offered = false;
  bool extra_continue_used = false;
  bool second_chance_used = false;
  /// 1-based number of the stage being played.
  int stage = 0;
  int knifes_remaining = 0;
  float combo_timer = 0;
  int combo = 0;
  int max_combo = 6;
  /// The current target's rotation change during the last frame (previous - current).
  float rotation_delta = 0;
  float last_rotation = 0;
  float hit_rotation = 0;
  float shoot_cooldown = 0;
  int knifes_in_flight = 0;
  int score = 0;
  /// The waiting knife and the player's knives thrown and stuck.
  std::vector<engine::RefPtr<Knife>> knifes;
  /// This game's targets; the last one is the current target.
  std::vector<engine::RefPtr<Target>> targets;
  std::vector<engine::RefPtr<HitPart>> hit_parts;
  /// Removed from their parents at the next update.
  std::vector<engine::RefPtr<engine::Node>> nodes_to_remove;

  bool next_level_pending = true;
  bool boss_intro_pending = false;
  /// The XP bar and the popup of the running boss-defeat sequence (children).
  XpBar* xp_bar = nullptr;
  PowerupUnlockedPopup* powerup_popup = nullptr;

 protected:
  /// The play area's size (P) and the play field's centre.
  engine::Size area();
  engine::Vec2 fieldCentre();
  void addSideWalls();
  /// Frame steps 6 to 8: targets, debris and knives to clear.
  void updateTargets();
  void updateDebris();
  void removeDeletedKnives();
  void removeNode(SPPhysicsSprite* sprite);
  /// Both resumes: the failed knife and the knives still flying come back.
  void giveKnivesBack();
  /// The waiting knife, or null.
  Knife* waitingKnife() const;
  /// A new knife sliding into the throwing place, whatever the guards of add_knife say.
  Knife* spawnKnife();

  // Collisions (Gameplayb2dCollisions.cpp).
  void handleContact(SPPhysicsSprite* a, SPPhysicsSprite* b, engine::Vec2 point, bool begin);
  void knifeBounced(Knife* knife, engine::Vec2 point);
  void appleSliced(Apple* apple, Knife* knife);
  void knifeSticks(Knife* knife, Target* target, engine::Vec2 point);
  void hit_target_effect(engine::Vec2 point, Knife* knife, Target* target);
  void hit_apple_effect(engine::Vec2 point, Apple* apple, Knife* knife, bool golden);
  /// Second half of a stage: fewer than half of its knives remain to be thrown.
  bool isSecondHalf() const;

  // Stages (Gameplayb2dStages.cpp, Gameplayb2dBossDefeat.cpp).
  level_struct fetchLevel();
  void playBossIntro();
  void createTarget(bool animate);
  void runBossDefeat(SHOP_BOSS_TYPE type);
  void showXpBar(const std::shared_ptr<BossDefeatRecord>& record);
  void loadXp(const std::shared_ptr<BossDefeatRecord>& record);
  void afterXpFill(const std::shared_ptr<BossDefeatRecord>& record, bool firstAddition);
  void addDoubleXp(const std::shared_ptr<BossDefeatRecord>& record);
  /// The double-XP addition, once; not animated when the sequence must close now.
  void addSecondXp(const std::shared_ptr<BossDefeatRecord>& record, bool animated);
  void completePowerup(const std::shared_ptr<BossDefeatRecord>& record, bool doubleXpWasDue);
  void closeBossDefeat(const std::shared_ptr<BossDefeatRecord>& record);
  void endBossDefeat(const std::shared_ptr<BossDefeatRecord>& record);
  float xpPercentage(int xp) const;

  /// Sequences still running; dropped when they end or the controller goes.
  std::vector<std::shared_ptr<BossDefeatRecord>> _bossDefeats;
};
