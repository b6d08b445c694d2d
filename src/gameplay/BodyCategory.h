#pragma once
// The collision categories of the play field and the mask each object carries. Two fixtures
// touch only when each one's mask holds the other's category, so these numbers decide which
// contacts the hit rules ever see: apples and obstacles never report against the target they
// sit on, and nothing has the side walls in its mask, so the walls stop nothing.
#include <cstdint>

enum BODY_CATEGORY : std::uint16_t {
  BODY_CATEGORY_KNIFE = 1,
  BODY_CATEGORY_TARGET = 2,
  BODY_CATEGORY_WALL = 4,
  BODY_CATEGORY_DEBRIS = 8,
  BODY_CATEGORY_APPLE = 16,
  BODY_CATEGORY_OBSTACLE = 32,
};

/// Knives meet the target, each other, debris, apples and obstacles.
inline constexpr std::uint16_t BODY_MASK_KNIFE = BODY_CATEGORY_KNIFE | BODY_CATEGORY_TARGET |
                                                 BODY_CATEGORY_DEBRIS | BODY_CATEGORY_APPLE |
                                                 BODY_CATEGORY_OBSTACLE;  // 59
/// The target meets knives and debris.
inline constexpr std::uint16_t BODY_MASK_TARGET = BODY_CATEGORY_KNIFE | BODY_CATEGORY_DEBRIS;  // 9
/// A side wall lists everything, but no other mask lists walls.
inline constexpr std::uint16_t BODY_MASK_WALL = 0xFFFF;
/// Debris meets knives, the target, other debris and apples.
inline constexpr std::uint16_t BODY_MASK_DEBRIS = BODY_CATEGORY_KNIFE | BODY_CATEGORY_TARGET |
                                                  BODY_CATEGORY_DEBRIS | BODY_CATEGORY_APPLE;  // 27
/// Apples and obstacles meet knives, the target (which does not meet them back) and debris.
inline constexpr std::uint16_t BODY_MASK_APPLE =
    BODY_CATEGORY_KNIFE | BODY_CATEGORY_TARGET | BODY_CATEGORY_DEBRIS;  // 11
inline constexpr std::uint16_t BODY_MASK_OBSTACLE = BODY_MASK_APPLE;    // 11

static_assert(BODY_MASK_KNIFE == 59 && BODY_MASK_TARGET == 9 && BODY_MASK_DEBRIS == 27 &&
              BODY_MASK_APPLE == 11);
