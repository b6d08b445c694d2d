#pragma once
// The publisher's other games, behind `promo_type`. Entries 4 to 6 are incomplete on purpose
// (no scheme and no store id): those games were never released on every store.
#include "platform/PlatformManager.h"

struct PromoEntry {
  const char* storeLink;
  const char* appScheme;
  long storeId;
};

/// The entry for `promotion`; an out-of-range value gets an entry with empty strings.
const PromoEntry& promoEntry(promo_type promotion);
