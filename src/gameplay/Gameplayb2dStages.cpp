// The stage half of the controller: each stage's target from the level table, the boss
// intro, and the end of a stage.
//
// Numbering: `stage` is 1-based and counts targets made; the level table is asked with the
// value of `stage` before the new target, so table stage n is the (n+1)-th target. Table
// stages with n % 5 = 4 are bosses; making the target of table stage 3 (stage becomes 4)
// arms the intro, which then plays in place of the next call and brings the boss in when its
// first animation ends. The definition for the boss is fetched before the intro (the intro
// needs its class) and kept: the intro's call does not fetch again.
#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/BodyBuilder.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/Gameplayb2dTuning.h"
#include "gameplay/Level.h"
#include "progression/ShopManager.h"
#include "progression/StatisticManager.h"

using namespace gameplay_tuning;

namespace {
// Builds a target from the current level record and, once it is finished, plays it out and
// schedules what follows. add_new_target is the way in: it leads to createTarget, or to
// playBossIntro, which calls add_new_target again for the boss. next_level_pending and
// boss_intro_pending carry the state between those calls. createTarget advances `stage` after the
// level has been fetched, so completeTagert already sees the advanced number.
constexpr const char* kTag = "GAMEPLAY";
}  // namespace

// The listed items are matched before the range is looked at, so they keep their type even where
// the boss range includes them. An item outside both the lists and the range is no boss type.
SHOP_BOSS_TYPE Gameplayb2d::get_boss_type(SHOP_ITEM item) {
  switch (item) {
    case 2012: case 2013: case 2016: case 2033: case 2035: case 2036: case 2037: case 2038:
      return SHOP_BOSS_TYPE_RARE;
    case 2020: case 2039: case 2040: case 2041: case 2042: case 2043: case 2044: case 2045:
      return SHOP_BOSS_TYPE_LEGENDARY;
    case 2018:
      return SHOP_BOSS_TYPE_NONE;
    default:
      return (item >= SHOP_ITEM_FIRST_BOSS && item <= SHOP_ITEM_LAST_BOSS) ? SHOP_BOSS_TYPE_NORMAL
                                                                         : SHOP_BOSS_TYPE_NONE;
  }
}

// A level_source, when set, replaces the level table. Either is asked with the current `stage`, so
// the call has to come before createTarget raises it.
level_struct Gameplayb2d::fetchLevel() {
  if (level_source) return level_source(stage, score);
  return Level::get_level_by_id(stage, score);
}

void Gameplayb2d::add_new_target(bool animate) {
  knifes_in_flight = 0;
  if (next_level_pending) level = fetchLevel();
  if (boss_intro_pending) {
    // Both flags must be cleared before the intro starts, because playBossIntro can call back into
    // this method at once when it has no skeleton. With boss_intro_pending still set that would
    // recurse without end; with next_level_pending still set the boss's level would be fetched a
    // second time.
    boss_intro_pending = false;
    next_level_pending = false;
    playBossIntro();
    return;
  }
  next_level_pending = true;
  SoundDirector::playSound(SOUND_TARGET_APPEAR);
  createTarget(animate);
}

void Gameplayb2d::playBossIntro() {
  const SHOP_BOSS_TYPE type = get_boss_type(level.target);
  // These defaults serve a normal boss and also an item that get_boss_type gives no type.
  std::string first = "start";
  std::string second = "start2";
  gSound sound = SOUND_BOSS_FIGHT_HIT;
  if (type == SHOP_BOSS_TYPE_RARE) {
    first = "start_rare";
    second = "end_rare";
    sound = SOUND_BOSS_FIGHT_RARE;
  } else if (type == SHOP_BOSS_TYPE_LEGENDARY) {
    first = "start_legendary";
    second = "end_legendary";
    sound = SOUND_BOSS_FIGHT_LEGENDARY;
  }
  SoundDirector::playSound(sound);

  auto* intro = SpaceDirector::getInstance()->get_spine_skeleton_animation("spine/boss_prepare/", "bos_fight", true,
                                                                          true, 1);
  if (!intro) {
    // Without the intro's picture the fight still has to come.
    ENGINE_LOG_WARN(kTag, "no boss intro skeleton; the boss comes at once");
    add_new_target(true);
    add_knife();
    return;
  }
  intro->clearTracks();
  // Applies a pose so that the bounding box used for the scale has a size.
  intro->update(0);
  const float height = intro->getBoundingBox().size.height;
  if (height > 0) intro->setScale(0.4f * area().height / height);
  intro->setPosition(fieldCentre());
  intro->setTimeScale(1);
  addChild(intro, 12);
  // One listener serves both animations and tells them apart by name: the end of the first brings
  // the boss and a knife while the second is still to play, and the end of the second retires the
  // intro. The names are captured by copy because the locals are gone by then.
  intro->setCompleteListener([this, intro, first, second](engine::skeleton::TrackEntry* entry) {
    if (!entry) return;
    if (entry->getAnimationName() == first) {
      add_new_target(true);
      add_knife();
    } else if (entry->getAnimationName() == second) {
      intro->setVisible(false);
      nodes_to_remove.emplace_back(intro);
    }
  });
  intro->setAnimation(0, first, false);
  intro->addAnimation(0, second, false);
}

void Gameplayb2d::createTarget(bool animate) {
  const engine::Size p = area();
  Target* target = Target::createWithSize(_world.get(), engine::Size(kTargetSize * p.width, kTargetSize * p.width),
                                          level.target_scale, level.target);
  // Leaving here keeps `stage` as it was and tells the delegate nothing. next_level_pending is
  // already set, so the next add_new_target fetches the same stage again.
  if (!target) {
    ENGINE_LOG_WARN(kTag, "no target could be made for item %d", level.target);
    return;
  }
  target->setPosition(fieldCentre());
  target->setTag(kTargetTag);
  // The target asks the controller for the knife size, whatever the item. The callback holds
  // `this`, so it must not be called after the controller is gone.
  target->knife_size = [this](SHOP_ITEM) { return get_knife_size(); };
  addChild(target, 10);
  target->prepare(level.knifes_count);
  knifes_remaining = level.knifes_count;

  const SHOP_ITEM item = target->getItem();
  if (Target::is_boss(item)) {
    SoundDirector::getInstance()->preload_boss_hit_sound(item);
    ShopManager::getInstance()->set_boss_showed(item);
  }
  if (knifes_bar) knifes_bar->prepare(0.05f * p.width, knifes_remaining);

  for (float angle : level.apples) target->add_apples(angle);
  for (float angle : level.obstacles) target->add_obstacle(angle);
  for (const auto& knife : level.knifes)
    for (const auto& [angle, skin] : knife) target->add_knife(angle, skin);

  stage += 1;
  if (stage % 5 == 4) {
    boss_intro_pending = true;
    // The intro's big pages decode during this stage instead of when it starts.
    SpaceDirector::getInstance()->prefetch_spine_pages("bos_fight");
  }

  if (engine::ActionInterval* rotation = level.rotation_action()) target->runAction(rotation);

  targets.emplace_back(target);
  // Starts the rotation bookkeeping afresh; otherwise the first knife to stick would be placed
  // with the previous target's rotation_delta.
  last_rotation = target->getRotation();
  rotation_delta = 0;
  if (delegate) delegate->gameplay_stage_didchange(stage);

  if (animate) {
    // The final scale has to be read before it is set to 0 for the growth.
    const float scale = target->getScaleX();
    // Touches are still off when the first target grows, which selects the 0.35 s; the callback
    // then turns them on, so later targets take 0.5 s.
    const float seconds = touch_enabled ? kTargetGrowSeconds : kFirstTargetGrowSeconds;
    target->setScale(0);
    engine::Action* grow = engine::Sequence::create({
        engine::EaseElasticOut::create(engine::ScaleTo::create(seconds, scale), kTargetGrowPeriod),
        engine::CallFunc::create([this] { touch_enabled = true; }),
    });
    grow->setTag(kScaleInActionTag);
    target->runAction(grow);
  }
}

void Gameplayb2d::completeTagert(bool) {
  // The handle keeps the target alive to the end of this method, whatever the calls below do to
  // the list.
  const engine::RefPtr<Target> target = getLastTarget();
  if (!target) return;
  const engine::Size p = area();
  const engine::Size& size = getContentSize();
  const SHOP_ITEM item = target->getItem();
  const bool boss = Target::is_boss(item);

  // `stage` already counts the finished target, so the next one is stage + 1.
  if (delegate) delegate->gameplay_complete_stage(stage + 1);
  const auto& statistics = StatisticManager::getInstance();
  if (boss) {
    ShopManager::getInstance()->set_boss_completed(item);
    statistics->bosses += 1;
    statistics->add_boss_kill(item, 1);
  }
  statistics->stages += 1;

  if (auto* burst = SpaceDirector::getInstance()->get_spine_skeleton_animation("spine/explosion/", "explosion", true,
                                                                              true, 1)) {
    burst->update(0);
    const float height = burst->getBoundingBox().size.height;
    if (height > 0) burst->setScale(0.19f * p.height / height);
    // Burst and target are both children of the controller, so the position needs no conversion.
    burst->setPosition(target->getPosition());
    addChild(burst, 11);
    burst->setCompleteListener([this, burst](engine::skeleton::TrackEntry* entry) {
      if (!entry || entry->getAnimationName() != "explode") return;
      burst->setVisible(false);
      nodes_to_remove.emplace_back(burst);
    });
    burst->setAnimation(0, "explode", false);
  }

  if (levels_bar) {
    // The remainder 4 means that a boss comes next, and the bar moves to its boss item after a
    // delay. In the other cases the remainder is the position: finishing the boss of table stage 4
    // leaves `stage` at 5, which puts the bar back to 0.
    if (stage % 5 == 4) {
      LevelsBar* bar = levels_bar;
      runAction(engine::Sequence::create({
          engine::DelayTime::create(kBossBarDelay),
          engine::CallFunc::create([bar] { bar->set_current_level(LevelsBar::kBossPosition, true); }),
      }));
    } else {
      levels_bar->set_current_level(stage % 5, true);
    }
  }

  target->completed = true;
  for (const auto& apple : target->apples) BodyBuilder::disableBody(apple.get());
  for (const auto& knife : target->knifes) BodyBuilder::disableBody(knife.get());
  // A bump still running would pull the target back towards the field's centre against the fall
  // below.
  target->stopActionByTag(kBumpActionTag);
  target->complete_animation();

  SHOP_BOSS_TYPE type = SHOP_BOSS_TYPE_NONE;
  // The callbacks that use this raw pointer belong to actions run by the target itself.
  Target* doomed = target.get();
  if (boss) {
    SoundDirector::playSound(SOUND_HIT_LAST_SPECIAL);
    // A boss stays where it is for a second and is then marked for deletion; an ordinary target is
    // marked when its fall ends.
    target->runAction(engine::Sequence::create({
        engine::DelayTime::create(kBossRemoveDelay),
        engine::CallFunc::create([doomed] { doomed->setMust_be_deleted(true); }),
    }));
    type = get_boss_type(item);
  } else {
    SoundDirector::playSound(SOUND_HIT_LAST);
    target->runAction(engine::Sequence::create({
        engine::EaseInOut::create(engine::JumpTo::create(kLogFallSeconds,
                                                         engine::Vec2(target->getPositionX(), -size.height / 2),
                                                         kLogFallHeight * p.height, 1),
                                  kLogFallRate),
        engine::CallFunc::create([doomed] { doomed->setMust_be_deleted(true); }),
    }));
  }
  // This runs on the controller, so it does not depend on the target's life. At 0.65 s it comes
  // before the target is marked, at 0.95 s for a log and 1 s for a boss, so the old target can
  // still be present when runBossDefeat starts. Ordinary stages pass through it too, with
  // SHOP_BOSS_TYPE_NONE.
  runAction(engine::Sequence::create({
      engine::DelayTime::create(kDefeatSequenceDelay),
      engine::CallFunc::create([this, type] { runBossDefeat(type); }),
  }));
}
