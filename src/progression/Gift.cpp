/*
 * Works out the free gift's wait and payout from the number of gifts collected so far, which it
 * reads from SPUserDefault and does not write back.
 */
#include "progression/Gift.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "progression/SPUserDefault.h"

namespace {

constexpr std::array<int, 4> kIntervals = {180, 1800, 7200, 28800};
constexpr int kFirstGiftMin = 146;
constexpr int kFirstGiftMax = 149;
constexpr int kLaterGiftMin = 101;
constexpr int kLaterGiftMax = 151;

}  // namespace

int Gift::get_gift_index() {
  const int index = SPUserDefault::getInstance()->getIntegerForKey(kCountKey, 0);
  if (index < 0) {
    ENGINE_LOG_WARN("Gift", "stored gift index %d is negative; reading it as 0", index);
    return 0;
  }
  return index;
}

int Gift::get_gift_interval(int index) {
  // Clamping both ends keeps the array access in range: index 2 gives 7200, while index 9 gives
  // the last entry, 28800.
  if (index <= 0) return kIntervals.front();
  if (index >= static_cast<int>(kIntervals.size())) return kIntervals.back();
  return kIntervals[static_cast<std::size_t>(index)];
}

int Gift::get_gift_interval() { return get_gift_interval(get_gift_index()); }

int Gift::get_gift_amount(int index) {
  // A negative index passed in directly is paid like the first gift.
  if (index <= 0) return engine::randomInt(kFirstGiftMin, kFirstGiftMax);
  return engine::randomInt(kLaterGiftMin, kLaterGiftMax);
}
