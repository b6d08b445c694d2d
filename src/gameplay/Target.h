#pragma once
// The round target that spins in the play field and takes the knives: a wooden log, or a
// boss. The sprite itself is invisible; what shows is its skeleton child ("trunk_brake" with
// the item's skin). Its static circle body follows the sprite, so it turns with the rotation
// the stage runs on it.
//
// It owns the rim objects of its stage (apples, obstacles, stuck knives) as children and
// keeps them in its lists; its owner removes them when the stage is over.
//
// Rim angles are compass angles in degrees: 0 at the top, growing clockwise. The point at rim
// angle a and distance r from the centre is (W/2 + r sin a, H/2 + r cos a) in target space.
#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SoundTypes.h"
#include "engine/base/Ref.h"
#include "gameplay/Apple.h"
#include "gameplay/Knife.h"
#include "gameplay/Obstacle.h"
#include "gameplay/SPPhysicsSprite.h"
#include "progression/ShopTypes.h"

namespace engine::skeleton {
class SkeletonAnimation;
}  // namespace engine::skeleton

class Target : public SPPhysicsSprite {
 public:
  /// Tags of the rim objects among the target's children: a knife stuck in the target (the
  /// player's or one placed by the stage), an apple, a knife obstacle.
  static constexpr int kStuckKnifeTag = 6;
  static constexpr int kAppleTag = 7;
  static constexpr int kObstacleTag = 8;
  /// Tag of the actions that throw a knife off the rim (one knife flies once).
  static constexpr int kKnifeFlyActionTag = 3301;
  /// The boss whose hits throw every stuck knife off at once.
  static constexpr SHOP_ITEM kBalloonBoss = 2039;

  /// Stores the world (not owned), the size, the level's scale and the item. Autoreleased;
  /// null when the sprite cannot be initialised.
  static Target* createWithSize(b2World* world, engine::Size size, float scale, SHOP_ITEM item);

  /// The picture (skeleton child, skin of the item, "idle" looping), the body, and
  /// `knifes_left` = `knifeCount`.
  void prepare(int knifeCount);

  /// One apple at rim angle `angle`, just outside the rim; golden by the golden-apple power-up.
  void add_apples(float angle);
  /// One knife obstacle at rim angle `angle`, centred on the rim, behind the target.
  void add_obstacle(float angle);
  /// One pre-stuck knife of `skin` at rim angle `angle`, its tip pointing into the target.
  void add_knife(float angle, SHOP_ITEM skin);

  /// knifes_left = max(0, knifes_left + delta).
  void decrease_knifes_count(int delta);
  /// The reaction to a stuck knife. `second_half`: fewer than half of the stage's knives
  /// remain to be thrown.
  void hit_effect(bool second_half);
  /// Sends every stuck knife flying straight outward off the rim (each knife only once).
  void knifes_fly_animation();
  /// The burst at the end of the stage: death animation, rotation stopped, knives thrown off,
  /// obstacles and apples jumping down off the screen.
  void complete_animation();

  /// "target_N" with N = item - 2000.
  static std::string get_spine_skin(SHOP_ITEM item);
  /// A boss's own death animation ("target_N"); for a log "destroy" or "destroy2", even odds.
  static std::string get_spine_death_animation(SHOP_ITEM item);
  static bool is_boss(SHOP_ITEM item) { return item >= SHOP_ITEM_FIRST_BOSS && item <= SHOP_ITEM_LAST_BOSS; }

  /// Called by the controller every frame; nothing to do.
  void update_target(float dt);

  virtual bool getMust_be_deleted() const { return must_be_deleted; }
  virtual void setMust_be_deleted(bool value) { must_be_deleted = value; }

  b2World* getWorld() const { return world; }
  /// The square size after prepare applied the scale.
  const engine::Size& getSize() const { return size; }
  float getScaleFactor() const { return scale; }
  SHOP_ITEM getItem() const { return item; }
  engine::skeleton::SkeletonAnimation* getAnimation() const { return animation.get(); }

  /// The size of a knife of a skin; set by the stage controller. Unset, a knife is sized as
  /// the game sizes its knives against a target of half the play width.
  std::function<engine::Size(SHOP_ITEM)> knife_size;
  /// Set by the stage controller when the stage is complete.
  bool completed = false;
  /// Set by the gameplay controller once it has removed the rim objects.
  bool rim_cleared = false;
  /// Knives still needed to complete the stage.
  int knifes_left = 0;
  /// Rim objects, in order of arrival.
  std::vector<engine::RefPtr<Knife>> knifes;
  std::vector<engine::RefPtr<Apple>> apples;
  std::vector<engine::RefPtr<Obstacle>> obstacles;
  /// The target has switched to its second idle animation.
  bool second_phase = false;
  /// Hit effects played.
  int hits = 0;

 protected:
  friend class BodyBuilder;  // its factory fills in the world and the size

  /// Target-space point at rim angle `angle` (degrees), `distance` from the centre.
  engine::Vec2 rimPoint(float angle, float distance) const;
  /// Builds the skeleton child; false (logged) when the skeleton cannot be had.
  bool preparePicture();
  void prepareBody();
  /// The boss 2039's reactions: its knives fly off, and the first three hits animate.
  void balloonHit();
  /// The phase-change sound of the bosses that have one.
  static gSound stateSound(SHOP_ITEM item);

  b2World* world = nullptr;
  engine::Size size;
  float scale = 1.0f;
  SHOP_ITEM item = -1;
  bool must_be_deleted = false;
  engine::RefPtr<engine::skeleton::SkeletonAnimation> animation;
};
