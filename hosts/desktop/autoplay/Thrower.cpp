#include "Thrower.h"

#include <algorithm>

#include "ScreenReader.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/Target.h"

namespace tarvix::autoplay {
namespace {
constexpr int kLongestFlight = 40;
/// Aiming at a knife, the landing point must be this close to it (degrees).
constexpr float kHitWithin = 3.0f;
}  // namespace

Thrower::Thrower(ThrowerSettings settings) : _settings(settings), _flightFrames(settings.flightFrames) {}

void Thrower::watch(const Target* target) {
  if (target != _watched) {
    _watched = target;
    _lastRotation = target ? target->getRotation() : 0;
    _spin = 0;
    _spinChange = 0;
    return;
  }
  if (!target) return;
  const float spin = target->getRotation() - _lastRotation;
  _spinChange = spin - _spin;
  _spin = spin;
  _lastRotation = target->getRotation();
}

bool Thrower::step(long frame, Gameplayb2d* gameplay, const engine::Vec2& tapPoint, Aim aim,
                   std::vector<engine::RunnerInput>& out) {
  const Target* target = gameplay ? gameplay->getLastTarget() : nullptr;
  watch(target);
  if (_throwTarget) {
    if (target != _throwTarget || !gameplay || gameplay->is_game_over) {
      _throwTarget = nullptr;
    } else if (target->knifes.size() > _stuckBefore) {
      _flightFrames = std::clamp(int(frame - _throwFrame), 1, kLongestFlight);
      _throwTarget = nullptr;
    }
  }
  if (!knifeReady(gameplay)) {
    _readySince = -1;
    return false;
  }
  if (_readySince < 0) _readySince = frame;

  RimView view;
  view.rotation = target->getRotation();
  view.spinPerFrame = _spin;
  view.spinChange = _spinChange;
  view.blocked = blockedAngles(target);
  ThrowTuning tuning = _settings.tuning;
  // A crowded rim has no gap as wide as the margin: then most of the widest one it has.
  tuning.margin = std::min(tuning.margin, _settings.crowdedShare * widestHalfGap(view.blocked));
  const long waited = frame - _readySince;
  if (waited > _settings.patienceFrames) tuning.uncertaintyWeight *= 0.5f;
  const ThrowPlan plan = planThrow(view, _flightFrames, tuning);
  const bool aimAtKnife = aim == Aim::AtKnife && !view.blocked.empty();
  if (waited == 0) _bestGap = 0;
  _bestGap = std::max(_bestGap, plan.gap);
  // Long patience: the rim may never bring a wide gap round (a still or rocking target), so
  // a gap as good as the best one seen while waiting will do.
  const bool good = plan.clear || (waited > 2 * _settings.patienceFrames && plan.gap >= 0.9f * _bestGap);
  const bool go = aimAtKnife ? plan.gap < kHitWithin : good;
  if (!go) return false;
  out.push_back({engine::RunnerInput::Kind::TouchBegan, tapPoint});
  out.push_back({engine::RunnerInput::Kind::TouchEnded, tapPoint});
  _throwTarget = target;
  _stuckBefore = target->knifes.size();
  _throwFrame = frame;
  _readySince = -1;
  return true;
}

}  // namespace tarvix::autoplay
