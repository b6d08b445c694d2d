#pragma once
// Every number that shapes how the toolkit's lists move, in one place with its unit.
//
// "Per frame" values are applied once per frame of the engine's scheduler, whatever the
// frame's duration: the lists were tuned at 60 frames a second and move the same way in
// every frame. Only the spring back scales with the frame's duration.
namespace sp_scroll {

// --- touch clocks -------------------------------------------------------------------------
/// Seconds the touch clocks (TimeCurrent, PreviousPointDelta) advance each frame.
inline constexpr float kTouchClockStep = 0.016f;
/// A finger resting longer than this (seconds of touch clock) after its last move stops the
/// content dead on release: 3 frames of rest still coast (0.048), 4 do not (0.064).
inline constexpr float kCoastWindow = 0.05f;
/// A release past an end gives the content 3.75 times its inertia when the last move came
/// earlier than this (seconds after the touch began).
inline constexpr float kOverscrollFlickTime = 1.0f;

// --- inertia ------------------------------------------------------------------------------
/// Inertia after a move: 2 x the move (points) + (0.5 - seconds since the touch began).
inline constexpr float kMoveInertiaGain = 2.0f;
inline constexpr float kMoveInertiaBias = 0.5f;
/// A release inside the range multiplies the inertia by 20 ...
inline constexpr float kFlickBoost = 20.0f;
/// ... and caps it at these many screen heights (both use the screen's height).
inline constexpr float kMaxVerticalInertiaScreens = 2.0f;
inline constexpr float kMaxHorizontalInertiaScreens = 1.5f;
/// A release past an end (outside the two cases that only spring back).
inline constexpr float kOverscrollReleaseBoost = 3.75f;
/// The content coasts this fraction of the inertia each frame; the inertia shrinks by it.
inline constexpr float kCoastStepPerFrame = 0.035f;
/// Past an end the inertia is first multiplied by this and the step by kOverscrollStepBoost:
/// the inertia falls to 0.645 of itself a frame while the content moves 0.105 of it.
inline constexpr float kOverscrollInertiaDamping = 0.75f;
inline constexpr float kOverscrollStepBoost = 3.0f;
/// Inertia at or below this (points) stops.
inline constexpr float kInertiaStop = 2.0f;

// --- rubber band and spring back ------------------------------------------------------------
/// Content past an end shows 1000 x clamp(0.00035 x overscroll) points: 0.35 of the control
/// node's overscroll, never more than 1000 points.
inline constexpr float kRubberBandRate = 0.00035f;
inline constexpr float kRubberBandMax = 1000.0f;
/// The spring back starts once the coasting step (points a frame) is this small ...
inline constexpr float kSpringStartStep = 2.0f;
/// ... and moves the control node by the content's distance from the limit times this rate
/// (per second) times the frame's duration, never further than the limit.
inline constexpr float kSpringRate = 22.5f;
/// Closer than this (points) the control node is put on the limit: the spring is done.
inline constexpr float kSpringSnap = 0.01f;

// --- the hidden control node and the indicator ----------------------------------------------
inline constexpr int kControlNodeZOrder = 100;
/// Side of the control node's square, as a fraction of the view's width.
inline constexpr float kControlNodeSide = 0.25f;
inline constexpr const char* kIndicatorImage = "scroll_indicator.png";
/// Thickness of the indicator, as a fraction of the screen's width.
inline constexpr float kIndicatorThickness = 0.015f;
/// Its centre sits this many thicknesses left of the view's right edge.
inline constexpr float kIndicatorInset = 0.52f;
/// Its travel: top at 0.99 of the view's height, bottom at 0.01.
inline constexpr float kIndicatorMargin = 0.01f;
inline constexpr float kIndicatorTravel = 0.98f;
/// Seconds a still indicator waits before it fades (the first time; 0.2 after it showed
/// again), and how long the fade takes.
inline constexpr float kIndicatorFirstIdle = 2.0f;
inline constexpr float kIndicatorIdleAgain = 0.2f;
inline constexpr float kIndicatorFadeSeconds = 0.2f;
inline constexpr int kIndicatorFadeTag = 1;

}  // namespace sp_scroll
