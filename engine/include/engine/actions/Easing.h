#pragma once
// The standard easing curves as pure functions of progress t in [0, 1].
// Every curve maps 0 to 0 and 1 to 1; back and elastic curves overshoot in between.
namespace engine::easing {

/// t^rate.
float rateIn(float t, float rate);
/// t^(1/rate).
float rateOut(float t, float rate);
/// The in curve on the first half, the mirrored in curve on the second.
float rateInOut(float t, float rate);

/// Overshoot of the back curves.
inline constexpr float kBackOvershoot = 1.70158f;
float backIn(float t);
float backOut(float t);
float backInOut(float t);

float quarticIn(float t);
float quarticOut(float t);
float quarticInOut(float t);

/// Elastic curves; `period` is the oscillation period as a fraction of the action.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

/// Four parabolic bounces, the last one landing at 1.
float bounceOut(float t);
float bounceIn(float t);
float bounceInOut(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

}  // namespace engine::easing
