#pragma once
// The gameplay controller's numbers in one place. Lengths are fractions of the play area
// (P, the 9:16 container) or of the controller's size (W x H); durations in seconds; angles
// in degrees. Box2D quantities are as the hit rules write them (impulses already divided by
// 32 where the rule says so).
#include "engine/math/Color.h"

namespace gameplay_tuning {

/// Every frame hands the physics layer this much time, whatever the engine measured.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// --- throwing --------------------------------------------------------------------------
/// Time after a throw before the next one is accepted.
inline constexpr float kShootCooldown = 0.05f;
/// A new knife appears here (fraction of P.height below the middle) and slides up to the
/// throwing place.
inline constexpr float kKnifeSpawnY = -0.4f;
inline constexpr float kKnifeWaitY = -0.3f;
inline constexpr float kKnifeSlideSeconds = 0.3f;
inline constexpr float kKnifeSlideRate = 2.5f;
/// The throw: upward impulse = P.height x mass x this / 32.
inline constexpr float kThrowImpulse = 1.5f;
/// Knife size as fractions of P (width, height).
inline constexpr float kKnifeWidth = 0.1f;
inline constexpr float kKnifeHeight = 0.1f;
/// World gravity = (0, -this x P.height), in Box2D units as written (not divided by 32).
inline constexpr float kGravity = 0.05f;

// --- combo and score -------------------------------------------------------------------
/// A hit within this long of the previous one chains the combo.
inline constexpr float kComboWindow = 1.0f;
inline constexpr int kMaxCombo = 6;

// --- the play field --------------------------------------------------------------------
/// The target's centre, above the middle of the layer by this fraction of P.height.
inline constexpr float kTargetY = 0.15f;
/// Target side, fraction of P.width.
inline constexpr float kTargetSize = 0.5f;
/// Action tags.
inline constexpr int kBumpActionTag = 11224;
inline constexpr int kScaleInActionTag = 22445;
/// The hit bump: up to this height, then back.
inline constexpr float kBumpY = 0.16f;
inline constexpr float kBumpUpSeconds = 0.06f;
inline constexpr float kBumpBackSeconds = 0.035f;
inline constexpr float kBumpRate = 1.85f;
inline constexpr engine::Color3B kDebrisColor{246, 204, 122};
/// Debris further than this fraction of P.width outside the layer is removed.
inline constexpr float kDebrisMargin = 0.1f;
/// A thrown knife that has not stuck, this far (fraction of P.height) below the layer, is
/// thrown away.
inline constexpr float kFallenKnifeMargin = 0.2f;

// --- losing ----------------------------------------------------------------------------
/// Delay between the bounce and the loss report.
inline constexpr float kGameOverReportDelay = 0.3f;
/// Delay between the bounce and the second chance's animation.
inline constexpr float kSecondChanceDelay = 0.3f;

// --- stages ----------------------------------------------------------------------------
/// The first target of a game grows in this long; later ones in kTargetGrowSeconds.
inline constexpr float kFirstTargetGrowSeconds = 0.35f;
inline constexpr float kTargetGrowSeconds = 0.5f;
inline constexpr float kTargetGrowPeriod = 0.6f;
/// After the boss stage's predecessor, the stage bar moves to its boss item this late.
inline constexpr float kBossBarDelay = 0.6f;
/// Between the burst and the boss-defeat sequence (or the next target).
inline constexpr float kDefeatSequenceDelay = 0.65f;
/// A boss target is removed this long after its burst.
inline constexpr float kBossRemoveDelay = 1.0f;
/// The log flies down off the screen.
inline constexpr float kLogFallSeconds = 0.95f;
inline constexpr float kLogFallHeight = 0.5f;
inline constexpr float kLogFallRate = 1.3f;

// --- the boss-defeat sequence ----------------------------------------------------------
/// The XP bar's width as a fraction of P.width, and its pulse.
inline constexpr float kXpBarWidth = 0.47f;
inline constexpr float kXpBarPulseWidth = 0.5f;
/// The XP bar sits this fraction of P.height below the defeat skeleton: a normal boss, and
/// the rare and legendary ones.
inline constexpr float kXpBarOffsetNormal = 0.135f;
inline constexpr float kXpBarOffsetSpecial = 0.165f;
inline constexpr int kPopupZOrder = 999;

}  // namespace gameplay_tuning
