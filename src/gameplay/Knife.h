#pragma once
// A knife: the one waiting at the bottom, one in flight, one stuck in the target, or one
// pre-stuck there by the stage. Its body starts static and as a sensor (a waiting knife must
// not stop anything); the throw makes it solid, dynamic and a bullet, a pre-stuck knife is
// made solid by the target that places it.
#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <vector>

#include "gameplay/SPPhysicsSprite.h"
#include "progression/ShopTypes.h"

class Knife : public SPPhysicsSprite {
 public:
  /// Stores the world (not owned) and the requested size; the picture and the body come with
  /// prepare. Autoreleased; null when the sprite cannot be initialised.
  static Knife* createWithSize(b2World* world, engine::Size size);

  /// The picture of `skin` (the random-knife marker resolved) at the requested width, and the
  /// body: a centred box of (0.2 w, 0.65 h) / 32 half extents, static, sensor, category knife.
  void prepare(SHOP_ITEM skin);
  /// Shows the knife selected in the shop (random mode resolved); the body stays as it is.
  void refresh_skin_by_selected_in_shop();

  /// "knifes/knife_N.png" with N = skin - 1000 for 1000 <= skin < 2000; empty otherwise.
  static std::string get_knife_name(SHOP_ITEM skin);
  /// The skin a knife shows: `skin` itself, or for the random-knife marker one of the owned
  /// knives drawn uniformly with the shared generator. An owned list that is somehow empty,
  /// or a skin that names no knife, gives the default knife.
  static SHOP_ITEM resolve_skin(SHOP_ITEM skin);
  static SHOP_ITEM resolve_skin(SHOP_ITEM skin, const std::vector<SHOP_ITEM>& owned);
  /// Where random mode learns the owned knives; the shop state by default. Tests install
  /// their own; an empty function restores the default.
  static void setOwnedKnivesProvider(std::function<std::vector<SHOP_ITEM>()> provider);

  virtual bool getMust_be_deleted() const { return must_be_deleted; }
  virtual void setMust_be_deleted(bool value) { must_be_deleted = value; }
  virtual bool getIs_in_target() const { return is_in_target; }
  virtual void setIs_in_target(bool value) { is_in_target = value; }
  virtual bool getIs_shooted() const { return is_shooted; }
  virtual void setIs_shooted(bool value) { is_shooted = value; }
  virtual bool getColide_enemy() const { return colide_enemy; }
  virtual void setColide_enemy(bool value) { colide_enemy = value; }

  b2World* getWorld() const { return world; }
  const engine::Size& getSize() const { return size; }
  /// The skin the picture shows now (after resolving random mode).
  SHOP_ITEM getSkin() const { return skin; }

 protected:
  friend class BodyBuilder;  // its factory fills in the world and the size

  /// Shows `resolved`'s image at the requested width.
  void showSkin(SHOP_ITEM resolved);

  b2World* world = nullptr;
  engine::Size size;
  SHOP_ITEM skin = SHOP_ITEM_DEFAULT_KNIFE;
  bool must_be_deleted = false;
  bool is_in_target = false;
  bool is_shooted = false;
  bool colide_enemy = false;
};
