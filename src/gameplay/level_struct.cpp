/*
 * Turns a stage's rotation segments into eased engine actions and joins them into one endless
 * action for the target. add_segment stores the numbers and the action side by side;
 * rotation_action reads the actions alone and leaves them unchanged.
 */
#include "gameplay/level_struct.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Log.h"

engine::ActionInterval* level_segment_action(const level_segment& segment) {
  using namespace engine;
  ActionInterval* turn = RotateBy::create(segment.duration, segment.angle);
  switch (segment.easing) {
    case LEVEL_EASE_IN_OUT: return EaseInOut::create(turn, segment.rate);
    case LEVEL_EASE_IN: return EaseIn::create(turn, segment.rate);
    case LEVEL_EASE_OUT: return EaseOut::create(turn, segment.rate);
    case LEVEL_EASE_BACK_IN: return EaseBackIn::create(turn);
    case LEVEL_EASE_QUARTIC_OUT: return EaseQuarticActionOut::create(turn);
    case LEVEL_EASE_ELASTIC_IN: return EaseElasticIn::create(turn, 0.3f);
    case LEVEL_EASE_BOUNCE_IN_OUT: return EaseBounceInOut::create(turn);
    case LEVEL_EASE_BOUNCE_IN: return EaseBounceIn::create(turn);
    case LEVEL_EASE_BACK_IN_OUT: return EaseBackInOut::create(turn);
    case LEVEL_EASE_ELASTIC_OUT: return EaseElasticOut::create(turn, segment.rate);
    default:
      ENGINE_LOG_WARN("LEVEL", "unknown easing %d; turning linearly", segment.easing);
      return turn;
  }
}

void level_struct::add_segment(float angle, float duration, int easing, float rate) {
  const level_segment segment{angle, duration, easing, rate};
  // Both lists grow together, so segments[i] describes actions[i].
  segments.push_back(segment);
  actions.emplace_back(level_segment_action(segment));
}

// Each knife gets a map of its own, so two knives at the same angle stay two entries.
void level_struct::add_knife(float angle) { knifes.push_back({{angle, SHOP_ITEM_DEFAULT_KNIFE}}); }

engine::ActionInterval* level_struct::rotation_action() const {
  std::vector<engine::FiniteTimeAction*> steps;
  // Clones keep the stored actions out of the running sequence, so each call yields an independent
  // rotation. Turns are relative: +90 over 2 s, then -45 over 1 s, repeats every 3 s and gains 45
  // degrees each time.
  for (const auto& action : actions)
    if (action) steps.push_back(action->clone());
  if (steps.empty()) return nullptr;
  return engine::RepeatForever::create(engine::Sequence::create(steps));
}
