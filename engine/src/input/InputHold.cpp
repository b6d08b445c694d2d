/*
 * Takes at most one hold on the dispatcher's input per object and gives it back once. The
 * generation stored by hold() shows whether the dispatcher has cleared its holds since.
 */
#include "engine/input/InputHold.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine {
namespace {
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
}  // namespace

void InputHold::hold() {
  if (isHolding()) return;
  EventDispatcher* input = dispatcher();
  if (!input) return;
  input->holdInput();
  _holding = true;
  _generation = input->getInputHoldGeneration();
}

void InputHold::release() {
  const bool counts = isHolding();
  _holding = false;
  // A hold from an older generation is no longer counted, so releasing it would take away someone
  // else's.
  if (counts) dispatcher()->releaseInput();
}

bool InputHold::isHolding() const {
  if (!_holding) return false;
  EventDispatcher* input = dispatcher();
  return input && input->getInputHoldGeneration() == _generation;
}

}  // namespace engine
