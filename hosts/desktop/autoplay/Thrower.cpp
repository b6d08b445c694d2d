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
  const long waited = frame - _readySince;
  if (waited > 2 * _settings.patienceFrames) {
    tuning.margin = 0;
    tuning.uncertaintyWeight = 0;
  } else if (waited > _settings.patienceFrames) {
    tuning.margin *= 0.5f;
    tuning.uncertaintyWeight *= 0.5f;
  }
  const ThrowPlan plan = planThrow(view, _flightFrames, tuning);
  const bool aimAtKnife = aim == Aim::AtKnife && !view.blocked.empty();
  const bool go = aimAtKnife ? plan.gap < kHitWithin : plan.clear;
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
