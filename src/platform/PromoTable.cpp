/*
 * Turns a promo_type into its table entry by using the enumerator's number as an array index, with
 * a fallback entry for numbers outside the table.
 */
#include "platform/PromoTable.h"

#include <iterator>

#include "engine/base/Log.h"

namespace {

// The order must follow promo_type: PROMO_TYPE_9 reads the tenth row, so moving a row changes
// which game a value stands for.
constexpr PromoEntry kPromotions[] = {
    {"https://tarvix.example/games/tile-tumble", "tiletumble://", 310001},
    {"https://tarvix.example/games/paper-glider", "paperglider://", 310002},
    {"https://tarvix.example/games/orbit-hop", "orbithop://", 310003},
    {"https://tarvix.example/games/juice-stack", "juicestack://", 310004},
    {"https://tarvix.example/games/color-drift", "", 0},
    {"https://tarvix.example/games/rope-runner", "", 0},
    {"https://tarvix.example/games/brick-bounce", "", 0},
    {"https://tarvix.example/games/pin-pop", "pinpop://", 310008},
    {"https://tarvix.example/games/slice-rush", "slicerush://", 310009},
    {"https://tarvix.example/games/arrow-spin", "arrowspin://", 310010},
};

constexpr PromoEntry kNoPromotion{"", "", 0};

}  // namespace

const PromoEntry& promoEntry(promo_type promotion) {
  const int index = static_cast<int>(promotion);
  if (index < 0 || index >= static_cast<int>(std::size(kPromotions))) {
    ENGINE_LOG_WARN("Platform", "no promotion %d", index);
    // Both returns refer to constants that live as long as the program, so a caller may keep the
    // reference.
    return kNoPromotion;
  }
  return kPromotions[index];
}
