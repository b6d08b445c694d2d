// The boss-defeat sequence: the defeat skeleton plays, its events bring the XP bar in
// ("show_xp"), fill it with the boss's XP ("load_xp") and close it ("fade"); a power-up whose
// requirement is reached is completed and announced by the unlocked popup, whose OK button
// then ends the sequence. When the end animation is over the next stage comes.
//
// Double XP: rolled once per defeated boss. When it acted and the first addition left the bar
// below full, the power-ups skeleton's "bonus_duble_xp" plays and its "add_xp" event adds the
// same XP again. A completion on the first addition drops the second one (the power-up is
// then guaranteed for the next boss). The close waits for a fill still running when "fade"
// comes, but never for that event: artwork without it would hold the sequence for ever, so
// once "fade" is due the second addition is made at once.
//
// The record of one sequence is owned by the controller; the skeletons' listeners hold it
// weakly, so a controller that goes away mid-sequence frees everything.
#include <algorithm>

#include "app/SoundDirector.h"
#include "app/SpaceDirector.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gameplay/Gameplayb2d.h"
#include "gameplay/Gameplayb2dTuning.h"
#include "progression/Powerups.h"
#include "progression/PowerupsManager.h"
#include "screens/PowerupUnlockedPopup.h"
#include "toolkit/SPButton.h"
#include "toolkit/XpBar.h"

using namespace gameplay_tuning;
using engine::skeleton::SkeletonAnimation;

namespace {
constexpr const char* kTag = "GAMEPLAY";
constexpr int kXpBarZOrder = 13;
constexpr int kDoubleXpZOrder = 14;
}  // namespace

struct BossDefeatRecord {
  SHOP_BOSS_TYPE type = SHOP_BOSS_TYPE_NONE;
  engine::RefPtr<SkeletonAnimation> skeleton;
  std::string defeat, end, idle;
  /// The double-XP power-up acted for this boss, with its skeleton.
  bool double_xp = false;
  engine::RefPtr<SkeletonAnimation> double_skeleton;
  /// The boss's XP, added once or twice.
  int xp = 0;
  /// XP is being added (between "load_xp" and the end of the last fill).
  bool filling = false;
  /// "fade" came while the bar was still filling.
  bool fade_pending = false;
  /// The second addition of double XP waits for the power-ups skeleton's "add_xp" event.
  bool waiting_for_add_xp = false;
  bool second_added = false;
  bool closed = false;
  bool ended = false;
};

float Gameplayb2d::xpPercentage(int xp) const {
  const int requirement = Powerups::get_powerup_requarement();
  if (requirement <= 0) return 100;
  const int percent = static_cast<int>(static_cast<float>(xp) / static_cast<float>(requirement) * 100.0f);
  return static_cast<float>(std::clamp(percent, 0, 100));
}

void Gameplayb2d::runBossDefeat(SHOP_BOSS_TYPE type) {
  if (type == SHOP_BOSS_TYPE_NONE) {
    new_target_pending = true;
    return;
  }
  auto record = std::make_shared<BossDefeatRecord>();
  record->type = type;
  gSound sound = SOUND_BOSS_DEFEATED;
  if (type == SHOP_BOSS_TYPE_RARE) {
    record->defeat = "bos_defited_rare";
    sound = SOUND_BOSS_DEFEATED_RARE;
  } else if (type == SHOP_BOSS_TYPE_LEGENDARY) {
    record->defeat = "bos_defited_legendary";
    sound = SOUND_BOSS_DEFEATED_LEGENDARY;
  } else {
    record->defeat = "bos_defited";
  }
  record->end = record->defeat + "_end";
  record->idle = record->defeat + "_idle";
  SoundDirector::playSound(sound);

  const engine::Size p = area();
  SkeletonAnimation* skeleton =
      SpaceDirector::getInstance()->get_spine_skeleton_animation("spine/boss_prepare/", "bos_fight", true, true, 1);
  if (!skeleton) {
    ENGINE_LOG_WARN(kTag, "no boss defeat skeleton; the next stage comes at once");
    new_target_pending = true;
    return;
  }
  record->skeleton = skeleton;
  addChild(skeleton, 12);

  if (PowerupsManager::getInstance()->is_powerup_unlocked(POWERUP_DOUBLE_XP) &&
      Powerups::roll_powerup_chance(POWERUP_DOUBLE_XP)) {
    record->double_xp = true;
    if (auto* beams = SpaceDirector::getInstance()->get_spine_skeleton_animation("spine/powerups/", "power_ups", true,
                                                                                true, 1)) {
      beams->clearTracks();
      beams->setSkin("beems_on");
      beams->update(0);
      beams->setVisible(false);
      const float width = beams->getBoundingBox().size.width;
      if (width > 0) beams->setScale(0.7f * p.width / width);
      addChild(beams, kDoubleXpZOrder);
      record->double_skeleton = beams;
    }
  }

  skeleton->clearTracks();
  skeleton->update(0);
  const float height = skeleton->getBoundingBox().size.height;
  if (height > 0) skeleton->setScale(0.4f * p.height / height);
  skeleton->setPosition(fieldCentre());
  skeleton->setTimeScale(1);
  std::weak_ptr<BossDefeatRecord> weak = record;
  skeleton->setEventListener([this, weak](engine::skeleton::TrackEntry*, const engine::skeleton::Event& event) {
    auto r = weak.lock();
    if (!r || !event.data) return;
    const std::string& name = event.getName();
    if (name == "show_xp") {
      showXpBar(r);
    } else if (name == "load_xp") {
      loadXp(r);
    } else if (name == "fade" && !powerup_popup) {
      if (!r->filling) {
        closeBossDefeat(r);
        return;
      }
      r->fade_pending = true;
      if (r->waiting_for_add_xp) addSecondXp(r, false);
    }
  });
  skeleton->setCompleteListener([this, weak](engine::skeleton::TrackEntry* entry) {
    auto r = weak.lock();
    if (!r || !entry || entry->getAnimationName() != r->end) return;
    new_target_pending = true;
    nodes_to_remove.emplace_back(r->skeleton.get());
    if (r->double_skeleton) nodes_to_remove.emplace_back(r->double_skeleton.get());
    std::erase(_bossDefeats, r);
  });
  _bossDefeats.push_back(record);
  skeleton->setAnimation(0, record->defeat, false);
  skeleton->addAnimation(0, record->idle, true);
}

void Gameplayb2d::showXpBar(const std::shared_ptr<BossDefeatRecord>& record) {
  if (xp_bar) return;
  XpBar* bar = XpBar::create();
  if (!bar) {
    ENGINE_LOG_WARN(kTag, "no XP bar; the boss's XP is not shown");
    return;
  }
  const engine::Size p = area();
  const float k = record->type == SHOP_BOSS_TYPE_NORMAL ? kXpBarOffsetNormal : kXpBarOffsetSpecial;
  xp_bar = bar;
  bar->setPosition(engine::Vec2(getContentSize().width / 2, record->skeleton->getPositionY() - k * p.height));
  bar->setScale(0);
  addChild(bar, kXpBarZOrder);
  bar->setPercentage(xpPercentage(PowerupsManager::getInstance()->get_current_powerup_xp()), false, {});
  SoundDirector::playSound(SOUND_XP_BAR_POP);
  const float width = bar->getContentSize().width;
  if (width > 0)
    bar->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.2f, kXpBarWidth * p.width / width), 0.7f));
}

void Gameplayb2d::loadXp(const std::shared_ptr<BossDefeatRecord>& record) {
  if (!xp_bar || record->filling || record->xp > 0) return;
  const engine::Size p = area();
  record->xp = Powerups::get_xp_by_boss(record->type, stage);
  record->filling = true;
  const int xp = PowerupsManager::getInstance()->add_powerup_xp(record->xp);
  SoundDirector::playSound(SOUND_XP_BAR_FILL);
  const float width = xp_bar->getContentSize().width;
  if (width > 0) {
    xp_bar->runAction(engine::Sequence::create({
        engine::EaseOut::create(engine::ScaleTo::create(0.1f, kXpBarPulseWidth * p.width / width), 2.2f),
        engine::EaseIn::create(engine::ScaleTo::create(0.1f, kXpBarWidth * p.width / width), 2.2f),
    }));
  }
  std::weak_ptr<BossDefeatRecord> weak = record;
  xp_bar->setPercentage(xpPercentage(xp), true, [this, weak] {
    if (auto r = weak.lock()) afterXpFill(r, true);
  });
}

void Gameplayb2d::afterXpFill(const std::shared_ptr<BossDefeatRecord>& record, bool firstAddition) {
  if (PowerupsManager::getInstance()->is_powerup_requarement_reached()) {
    completePowerup(record, firstAddition && record->double_xp);
  } else if (firstAddition && record->double_xp) {
    addDoubleXp(record);
    return;
  }
  record->filling = false;
  if (record->fade_pending && !powerup_popup) closeBossDefeat(record);
}

void Gameplayb2d::addDoubleXp(const std::shared_ptr<BossDefeatRecord>& record) {
  SkeletonAnimation* beams = record->double_skeleton.get();
  if (!beams || record->fade_pending) {
    // Nothing to wait for, or "fade" has come already and no other event will end the fill.
    addSecondXp(record, !record->fade_pending);
    return;
  }
  record->waiting_for_add_xp = true;
  beams->setVisible(true);
  if (xp_bar) beams->setPosition(xp_bar->getPosition());
  std::weak_ptr<BossDefeatRecord> weak = record;
  beams->setEventListener([this, weak](engine::skeleton::TrackEntry*, const engine::skeleton::Event& event) {
    if (!event.data || event.getName() != "add_xp") return;
    if (auto r = weak.lock()) addSecondXp(r, true);
  });
  beams->setCompleteListener([beams](engine::skeleton::TrackEntry* entry) {
    if (entry && entry->getAnimationName() == "bonus_duble_xp") beams->setVisible(false);
  });
  beams->setAnimation(0, "bonus_duble_xp", false);
}

void Gameplayb2d::addSecondXp(const std::shared_ptr<BossDefeatRecord>& record, bool animated) {
  if (record->second_added) return;
  record->second_added = true;
  record->waiting_for_add_xp = false;
  const int xp = PowerupsManager::getInstance()->add_powerup_xp(record->xp);
  SoundDirector::playSound(SOUND_DOUBLE_XP);
  if (!xp_bar) {
    afterXpFill(record, false);
    return;
  }
  std::weak_ptr<BossDefeatRecord> weak = record;
  xp_bar->setPercentage(xpPercentage(xp), animated, [this, weak] {
    if (auto r = weak.lock()) afterXpFill(r, false);
  });
}

void Gameplayb2d::completePowerup(const std::shared_ptr<BossDefeatRecord>& record, bool doubleXpWasDue) {
  const PowerupCompletion completion = PowerupsManager::getInstance()->complete_powerup_in_progress(doubleXpWasDue);
  PowerupUnlockedPopup* popup = PowerupUnlockedPopup::create();
  if (!popup) {
    ENGINE_LOG_WARN(kTag, "no unlocked popup for power-up %d", static_cast<int>(completion.powerup));
    return;
  }
  const engine::Size& size = getContentSize();
  popup->animateOnEnter(engine::Vec2(size.width / 2, size.height / 2 + 0.3f * area().height), completion.powerup,
                        completion.upgraded);
  addChild(popup, kPopupZOrder);
  powerup_popup = popup;
  std::weak_ptr<BossDefeatRecord> weak = record;
  if (SPButton* ok = popup->getOkButton()) {
    ok->setVoidTouchDownCallback([this, weak] {
      auto r = weak.lock();
      if (!r) return;
      endBossDefeat(r);
      closeBossDefeat(r);
    });
  } else {
    // A popup without its button could never be dismissed: the sequence ends at once, and
    // the popup goes with it in the next frame (the power-up is completed all the same).
    endBossDefeat(record);
    closeBossDefeat(record);
  }
}

void Gameplayb2d::closeBossDefeat(const std::shared_ptr<BossDefeatRecord>& record) {
  if (record->closed) return;
  record->closed = true;
  if (xp_bar) {
    xp_bar->stopAllActions();
    xp_bar->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.26f),
        engine::EaseIn::create(engine::ScaleTo::create(0.15f, 0), 1.7f),
        engine::RemoveSelf::create(),
    }));
    xp_bar = nullptr;
  }
  if (!record->ended) {
    std::weak_ptr<BossDefeatRecord> weak = record;
    runAction(engine::Sequence::create({
        engine::DelayTime::create(0.2f),
        engine::CallFunc::create([this, weak] {
          if (auto r = weak.lock()) endBossDefeat(r);
        }),
    }));
  }
}

void Gameplayb2d::endBossDefeat(const std::shared_ptr<BossDefeatRecord>& record) {
  if (record->ended) return;
  record->ended = true;
  SoundDirector::playSound(SOUND_BOSS_DEFEATED_END);
  record->skeleton->setAnimation(0, record->end, false);
  if (powerup_popup) {
    // Usually called from the popup's own button: the popup goes at the next frame.
    powerup_popup->setVisible(false);
    nodes_to_remove.emplace_back(powerup_popup);
    powerup_popup = nullptr;
  }
}
