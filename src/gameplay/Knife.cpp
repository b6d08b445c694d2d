/*
 * Turns a skin number into a picture and gives the knife its body. Both prepare and the shop
 * refresh pass the skin through resolve_skin first, so showSkin receives either a number in the
 * knife range or the default. A random marker is drawn anew on each such call, and the result is
 * what the skin field keeps.
 */
#include "gameplay/Knife.h"

#include <cstdio>
#include <random>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "gameplay/BodyBuilder.h"
#include "gameplay/BodyCategory.h"
#include "progression/ShopManager.h"

namespace {

constexpr const char* kTag = "KNIFE";

// The function-local static is built on first use, so a provider can be installed before or after
// other statics are initialised.
std::function<std::vector<SHOP_ITEM>()>& ownedKnivesProvider() {
  static std::function<std::vector<SHOP_ITEM>()> provider;
  return provider;
}

std::vector<SHOP_ITEM> ownedKnives() {
  if (ownedKnivesProvider()) return ownedKnivesProvider()();
  return ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_KNIFES, -1);
}

bool namesKnife(SHOP_ITEM skin) { return skin >= 1000 && skin < 2000; }

}  // namespace

Knife* Knife::createWithSize(b2World* world, engine::Size size) {
  return BodyBuilder::create<Knife>(world, size);
}

std::string Knife::get_knife_name(SHOP_ITEM skin) {
  if (!namesKnife(skin)) return {};
  char name[32];
  // Skin 1007 gives "knifes/knife_7.png".
  std::snprintf(name, sizeof name, "knife_%i", skin - 1000);
  char path[64];
  std::snprintf(path, sizeof path, "%s%s.png", "knifes/", name);
  return path;
}

void Knife::setOwnedKnivesProvider(std::function<std::vector<SHOP_ITEM>()> provider) {
  ownedKnivesProvider() = std::move(provider);
}

SHOP_ITEM Knife::resolve_skin(SHOP_ITEM skin) {
  // Just the random marker needs the owned list, so other skins leave the provider and the shop
  // unasked.
  if (skin != SHOP_ITEM_RANDOM_KNIFE) return resolve_skin(skin, {});
  return resolve_skin(skin, ownedKnives());
}

SHOP_ITEM Knife::resolve_skin(SHOP_ITEM skin, const std::vector<SHOP_ITEM>& owned) {
  if (skin == SHOP_ITEM_RANDOM_KNIFE) {
    if (owned.empty()) {
      // The shop state always owns the default knife; an empty list means damaged data,
      // and indexing it would read past the end.
      ENGINE_LOG_WARN(kTag, "random knife with no owned knives; showing the default knife");
      return SHOP_ITEM_DEFAULT_KNIFE;
    }
    // Both bounds are inclusive: three owned knives give indices 0 to 2.
    std::uniform_int_distribution<std::size_t> pick(0, owned.size() - 1);
    skin = owned[pick(engine::randomEngine())];
  }
  // Drawn skins are checked too, so an owned list holding the marker itself still ends in the
  // default.
  if (!namesKnife(skin) || skin == SHOP_ITEM_RANDOM_KNIFE) {
    ENGINE_LOG_WARN(kTag, "skin %i is no knife; showing the default knife", skin);
    return SHOP_ITEM_DEFAULT_KNIFE;
  }
  return skin;
}

void Knife::showSkin(SHOP_ITEM resolved) {
  skin = resolved;
  BodyBuilder::showImageAtWidth(this, get_knife_name(resolved), size.width, size);
}

void Knife::prepare(SHOP_ITEM requested) {
  showSkin(resolve_skin(requested));
  if (body) return;  // prepared before: the picture changes, the body stays
  b2Body* made = BodyBuilder::createBody(this, world, b2_staticBody);
  if (!made) return;
  BodyFixtureSpec fixture;
  fixture.friction = 0.5f;
  fixture.restitution = 0.2f;
  fixture.density = 0.5f;
  fixture.sensor = true;
  fixture.category = BODY_CATEGORY_KNIFE;
  fixture.mask = BODY_MASK_KNIFE;
  // The box uses the requested size, not the picture's, so changing skins leaves the collision
  // shape valid for the same size.
  BodyBuilder::addBox(this, made, 0.2f * size.width / kPixelsPerMeter,
                      0.65f * size.height / kPixelsPerMeter, fixture);
  body_follows_sprite = true;
}

void Knife::refresh_skin_by_selected_in_shop() {
  showSkin(resolve_skin(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_KNIFES)));
}
