/*
 * Actions that finish their work in a single update and ignore the time passed to it: they call a
 * stored function, or show, hide, place or detach the target node. The stored arguments are all
 * the state they add, so clone simply creates a new action from them. The actions that touch a
 * node do nothing when they have no target.
 */
#include "engine/actions/ActionsInstant.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
  return createAutoreleased<CallFunc>(std::move(function));
}
bool CallFunc::init(std::function<void()> function) {
  _function = std::move(function);
  return true;
}
CallFunc* CallFunc::clone() const { return create(_function); }
void CallFunc::update(float) {
  if (_function) _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  return createAutoreleased<CallFuncN>(std::move(function));
}
bool CallFuncN::init(std::function<void(Node*)> function) {
  _function = std::move(function);
  return true;
}
CallFuncN* CallFuncN::clone() const { return create(_function); }
void CallFuncN::update(float) {
  // Only the function is checked here, not the target, so the function can be handed a null node.
  if (_function) _function(_target);
}

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }
RemoveSelf* RemoveSelf::clone() const { return create(); }
void RemoveSelf::update(float) {
  if (_target) _target->removeFromParentAndCleanup(true);
}

Show* Show::create() { return createAutoreleased<Show>(); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
  if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
  if (_target) _target->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }
bool Place::init(const Vec2& position) {
  _position = position;
  return true;
}
Place* Place::clone() const { return create(_position); }
void Place::update(float) {
  if (_target) _target->setPosition(_position);
}

}  // namespace engine
