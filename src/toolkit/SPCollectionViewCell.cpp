/*
 * A cell is a sprite that creates its title label and select background on first request, then
 * lays them out again from its current content size whenever updateContent() runs. The view's
 * layout pass writes the indices before that call, so overrides can rely on them. Each animation
 * runs an eased action with an optional callback behind it.
 */
#include "toolkit/SPCollectionViewCell.h"

#include <utility>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/actions/ActionsMotion.h"
#include "toolkit/SPCollectionViewTuning.h"

using namespace sp_collection;

namespace {

/// The action followed by a call of `done` when it is set.
engine::FiniteTimeAction* thenCall(engine::ActionInterval* action, std::function<void()> done) {
  return engine::Sequence::create({action, engine::CallFunc::create([done = std::move(done)] {
                                     // Calling an empty std::function throws, so callers may pass
                                     // none only because of this test.
                                     if (done) done();
                                   })});
}

}  // namespace

SPCollectionViewCell* SPCollectionViewCell::create() {
  return engine::createAutoreleased<SPCollectionViewCell>();
}

engine::Vec2 SPCollectionViewCell::centre() const {
  return engine::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

// Reads the fields rather than the getters, which would create the missing children. The content
// size must be set beforehand.
void SPCollectionViewCell::updateContent() {
  setOpacity(0);
  if (_titleLabel) _titleLabel->setPosition(centre());
  if (_selectBackground) {
    _selectBackground->setTextureRect(engine::Rect(engine::Vec2::ZERO, getContentSize()));
    _selectBackground->setPosition(centre());
  }
}

bool SPCollectionViewCell::isFirstInSection() { return _itemIndex == 0; }

// With 5 items, index 4 gives true; so do the initial values, since -1 + 1 == 0.
bool SPCollectionViewCell::isLastInSection() { return _itemIndex + 1 == _itemsInSection; }

// A label supplied through setTitleLabel() is returned as it is, without being positioned or added
// as a child here.
engine::Label* SPCollectionViewCell::getTitleLabel() {
  if (_titleLabel) return _titleLabel.get();
  _titleLabel = engine::Label::createWithSystemFont("", "", kTitleFontSize, engine::TextHAlignment::CENTER);
  if (!_titleLabel) return nullptr;
  _titleLabel->setPosition(centre());
  addChild(_titleLabel.get());
  return _titleLabel.get();
}

engine::Sprite* SPCollectionViewCell::getSelectBackground() {
  if (_selectBackground) return _selectBackground.get();
  _selectBackground = engine::Sprite::create();
  _selectBackground->setOpacity(0);
  _selectBackground->setTextureRect(engine::Rect(engine::Vec2::ZERO, getContentSize()));
  _selectBackground->setPosition(centre());
  addChild(_selectBackground.get());
  return _selectBackground.get();
}

void SPCollectionViewCell::animationAppearCell(std::function<void()> done) {
  // ScaleTo starts from the current scale, so the cell must be shrunk first for the growth to
  // show.
  setScale(0);
  runAction(
      thenCall(engine::EaseElasticOut::create(engine::ScaleTo::create(kAppearSeconds, 1), kAppearPeriod),
               std::move(done)));
}

void SPCollectionViewCell::animateMoveCell(engine::Vec2 target, std::function<void()> done) {
  runAction(
      thenCall(engine::EaseElasticInOut::create(engine::MoveTo::create(kMoveSeconds, target), kMovePeriod),
               std::move(done)));
}

// The cell stays in its parent at scale 0; removing it is left to `done` or the caller.
void SPCollectionViewCell::animateDeleteCell(std::function<void()> done) {
  runAction(thenCall(engine::EaseIn::create(engine::ScaleTo::create(kDeleteSeconds, 0), kDeleteRate),
                     std::move(done)));
}
