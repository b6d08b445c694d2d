#pragma once
// The numbers of the collection view's cells and pages, with their units. The scrolling itself
// is tuned in SPScrollViewTuning.h.
namespace sp_collection {

// --- taps, swipes and pages ------------------------------------------------------------------
/// A finger that travels further than this fraction of the screen's width from where it went
/// down no longer presses a cell or a touchable sprite.
inline constexpr float kTapSlop = 0.025f;
/// A release turns the page when 2 x the travel (points) / the screen's density (dots per
/// inch) is more than this (a travel of more than 0.15 inch at 160 dpi) ...
inline constexpr float kSwipeMeasure = 0.3f;
/// ... and the finger was down for less than this many seconds of game time.
inline constexpr float kSwipeSeconds = 0.4f;
/// The density used when the host does not know the screen's.
inline constexpr int kFallbackDpi = 160;
/// The page animation: each frame the progress p becomes (p + 0.001)^(1/1.4); at 0.99 the page
/// has stopped (the nineteenth frame).
inline constexpr float kPageProgressStep = 0.001f;
inline constexpr float kPageEasePower = 1.4f;
inline constexpr float kPageStopProgress = 0.99f;

// --- cells ----------------------------------------------------------------------------------
/// Seconds between two visibility checks (40 a second instead of every frame).
inline constexpr float kVisibilityInterval = 0.025f;
inline constexpr const char* kVisibilityKey = "visibilityUpdate";
/// Scales of a pressed and a released cell when no delegate chooses them.
inline constexpr float kSelectedCellScale = 0.95f;
inline constexpr float kUnselectedCellScale = 1.0f;
/// The elastic release: seconds, elastic period, action tag.
inline constexpr float kElasticReleaseSeconds = 0.5f;
inline constexpr float kElasticReleasePeriod = 0.95f;
inline constexpr int kElasticReleaseTag = 10;
/// Cell animations: seconds and ease parameter.
inline constexpr float kAppearSeconds = 0.55f;
inline constexpr float kAppearPeriod = 1.0f;
inline constexpr float kMoveSeconds = 0.7f;
inline constexpr float kMovePeriod = 1.4f;
inline constexpr float kDeleteSeconds = 0.25f;
inline constexpr float kDeleteRate = 1.5f;
/// Font size of a cell's title label.
inline constexpr float kTitleFontSize = 100.0f;

}  // namespace sp_collection
