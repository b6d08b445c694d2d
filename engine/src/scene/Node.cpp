/*
 * Implements the scene tree: each node holds references to its children, a transform relative to
 * its parent, and colour and opacity that can cascade downwards. Entering and leaving the running
 * state spreads through the tree and resumes or pauses the node's schedules, actions and event
 * listeners, which live in managers owned by the director and are keyed by the node. Drawing walks
 * the tree from visit, multiplying transforms on the way down. Sorting and the local transform are
 * lazy: changes only set a flag, and the next reader does the work.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Every insertion and reorder takes the next number, so equal z orders keep arrival order.
unsigned long gNextOrderOfArrival = 1;
}  // namespace

Node::Node() = default;

Node::~Node() {
  // A node freed without clean-up must not leave callbacks that point at it. While the
  // director tears its parts down, one of them may already be gone.
  const auto& director = Director::getInstance();
  if (Scheduler* scheduler = director->getScheduler()) scheduler->unscheduleAllForTarget(this);
  if (EventDispatcher* dispatcher = director->getEventDispatcher())
    dispatcher->removeEventListenersForTarget(this);
  // A child that someone else still references outlives this node, so its parent pointer must be
  // cleared before the list's reference is released.
  for (Node* child : _children) {
    child->_parent = nullptr;
    child->release();
  }
}

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

// --- children ---------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
  ENGINE_ASSERT(child, "addChild(nullptr): check the factory's result before adding it");
  insertChild(child, localZOrder, child->_tag, child->_name);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  ENGINE_ASSERT(child, "addChild(nullptr): check the factory's result before adding it");
  insertChild(child, localZOrder, tag, child->_name);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  ENGINE_ASSERT(child, "addChild(nullptr): check the factory's result before adding it");
  insertChild(child, localZOrder, child->_tag, name);
}

void Node::insertChild(Node* child, int localZOrder, int tag, const std::string& name) {
  ENGINE_ASSERT(child->_parent == nullptr, "the node already has a parent: remove it first");
  ENGINE_ASSERT(child != this, "a node cannot be its own child");
  // The list stores plain pointers; this is the reference it owns, given back in detachChild or
  // the destructor.
  child->retain();
  child->_tag = tag;
  child->_name = name;
  child->_localZOrder = localZOrder;
  child->_orderOfArrival = gNextOrderOfArrival++;
  child->setParent(this);
  _children.push_back(child);
  _childrenNeedSort = true;
  // Displayed values are stored, not computed when drawing, so they must be brought in line with
  // the new parent here.
  child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
  child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
  // Under a running parent the child enters at once; otherwise it waits for the parent's own
  // onEnter.
  if (_running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

Node* Node::getChildByTag(int tag) const {
  // Looks at direct children only and returns the first match in the list's current order, which
  // may not be sorted yet.
  for (Node* child : _children)
    if (child->_tag == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : _children)
    if (child->_name == name) return child;
  return nullptr;
}

// Returns the live list, not a copy. Code that runs callbacks while walking it must copy it first,
// as onEnter does, since a callback can change it.
const std::vector<Node*>& Node::getChildren() const {
  sortAllChildren();
  return _children;
}

void Node::sortAllChildren() const {
  if (!_childrenNeedSort) return;
  std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
    return a->_localZOrder < b->_localZOrder ||
           (a->_localZOrder == b->_localZOrder && a->_orderOfArrival < b->_orderOfArrival);
  });
  _childrenNeedSort = false;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanupNode) {
  if (_parent) _parent->removeChild(this, cleanupNode);
}

void Node::removeChild(Node* child, bool cleanupChild) {
  auto it = std::find(_children.begin(), _children.end(), child);
  // A node that is not a child here is ignored.
  if (it == _children.end()) return;
  detachChild(static_cast<std::size_t>(it - _children.begin()), cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeChildByName(const std::string& name, bool cleanupChild) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanupChild);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Takes the last child until none is left, so a child added by an exit callback during the loop is
// removed too.
void Node::removeAllChildrenWithCleanup(bool cleanupChildren) {
  while (!_children.empty()) detachChild(_children.size() - 1, cleanupChildren);
}

void Node::detachChild(std::size_t index, bool cleanupChild) {
  Node* child = _children[index];
  // Keep the child alive through its exit callbacks, which may drop other references.
  child->retain();
  if (_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Clean-up follows the exit callbacks, so whatever they schedule or start is removed as well.
  if (cleanupChild) child->cleanup();
  // onExit may have changed the list; find the child again.
  auto it = std::find(_children.begin(), _children.end(), child);
  // If an exit callback already removed the child, the list's reference went with that inner call,
  // and only the guard reference taken above is left to release.
  if (it != _children.end()) {
    _children.erase(it);
    child->setParent(nullptr);
    child->release();
  }
  child->release();
}

void Node::reorderChild(Node* child, int localZOrder) {
  ENGINE_ASSERT(child && child->_parent == this, "reorderChild: the node is not a child of this node");
  child->_localZOrder = localZOrder;
  // A new arrival number moves the child behind its siblings of equal z order, so it is drawn
  // after them even when its z order did not change.
  child->_orderOfArrival = gNextOrderOfArrival++;
  _childrenNeedSort = true;
}

void Node::setLocalZOrder(int localZOrder) {
  if (_parent) {
    // Goes through the parent because its list must be marked for sorting; without a parent there
    // is no list to sort.
    _parent->reorderChild(this, localZOrder);
  } else {
    _localZOrder = localZOrder;
  }
}

// --- geometry ---------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
  _position = position;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  _anchorPoint = anchor;
  markTransformDirty();
}

void Node::setContentSize(const Size& size) {
  _contentSize = size;
  markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
  _scaleX = scaleX;
  _scaleY = scaleY;
  markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees) {
  _rotation = degrees;
  markTransformDirty();
}

void Node::setVisible(bool visible) { _visible = visible; }

bool Node::isVisibleInTree() const {
  // One hidden ancestor is enough to hide the node, since visit skips the whole subtree below it.
  for (const Node* node = this; node; node = node->_parent)
    if (!node->_visible) return false;
  return true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  _ignoreAnchorPointForPosition = ignore;
  markTransformDirty();
}

AffineTransform Node::getNodeToParentTransform() const {
  if (_transformDirty) {
    const Vec2 anchor = getAnchorPointInPoints();
    // Scale and rotate about the anchor; the anchor lands on the position, or on position +
    // anchor when the anchor is ignored for placement.
    const Vec2 pivot = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    // The rightmost factor applies first: the anchor moves to the origin, then scaling, rotation,
    // and the move to the pivot. With an anchor point of (50, 25), position (200, 100) and no
    // scale or rotation, the node's origin lands at (150, 75), or at (200, 100) when the anchor is
    // ignored.
    _transform = AffineTransform::translation(pivot.x, pivot.y) * AffineTransform::rotation(_rotation) *
                 AffineTransform::scaling(_scaleX, _scaleY) *
                 AffineTransform::translation(-anchor.x, -anchor.y);
    _transformDirty = false;
  }
  return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform transform = getNodeToParentTransform();
  // Each ancestor is multiplied on the left, so the point passes through the nearest parent first.
  // The product is not stored, and the cost grows with the depth of the tree.
  for (const Node* node = _parent; node; node = node->_parent)
    transform = node->getNodeToParentTransform() * transform;
  return transform;
}

// The box is in the parent's space and covers this node's content size only, not its children.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(Vec2::ZERO, _contentSize));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

// A position is given in the parent's space, so the parent does the conversion.
Vec2 Node::getWorldPosition() const { return _parent ? _parent->convertToWorldSpace(_position) : _position; }

// Here and in convertToWorldSpaceAR node points are measured from the anchor point instead of the
// node's origin.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

// --- colour -----------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
  _opacity = opacity;
  // A parent that does not cascade counts as fully opaque, so the node's own value is shown
  // unchanged.
  const uint8_t parentOpacity =
      (_parent && _parent->_cascadeOpacityEnabled) ? _parent->_displayedOpacity : 255;
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is an int, so it cannot overflow a byte before the division, which rounds down:
  // 200 under a parent at 128 gives 25600 / 255 = 100.
  _displayedOpacity = static_cast<uint8_t>(_opacity * parentOpacity / 255);
  const uint8_t passed = _cascadeOpacityEnabled ? _displayedOpacity : 255;
  // With cascading off the children still get a call, with 255, which removes the influence of
  // this node and everything above it.
  for (Node* child : _children) child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
  _color = color;
  const Color3B parentColor =
      (_parent && _parent->_cascadeColorEnabled) ? _parent->_displayedColor : Color3B::WHITE;
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  // Each channel is scaled like opacity, so a white parent leaves the colour as it is and a black
  // one turns it black.
  _displayedColor = Color3B(static_cast<uint8_t>(_color.r * parentColor.r / 255),
                            static_cast<uint8_t>(_color.g * parentColor.g / 255),
                            static_cast<uint8_t>(_color.b * parentColor.b / 255));
  const Color3B passed = _cascadeColorEnabled ? _displayedColor : Color3B::WHITE;
  for (Node* child : _children) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  _cascadeOpacityEnabled = enabled;
  // The node's own displayed value does not depend on this flag; only what it passes down changes.
  const uint8_t passed = enabled ? _displayedOpacity : 255;
  for (Node* child : _children) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
  _cascadeColorEnabled = enabled;
  const Color3B passed = enabled ? _displayedColor : Color3B::WHITE;
  for (Node* child : _children) child->updateDisplayedColor(passed);
}

// --- lifecycle --------------------------------------------------------------------------

void Node::onEnter() {
  _running = true;
  resume();
  // A copy: a child's onEnter may add or remove siblings.
  const std::vector<Node*> children = getChildren();
  for (Node* child : children) {
    // A sibling's callback may have taken this child out, or removed and added it again, in which
    // case insertChild already made it enter. The two checks prevent a wrong or second onEnter.
    if (child->_parent == this && !child->_running) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  const std::vector<Node*> children = getChildren();
  for (Node* child : children)
    if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  const std::vector<Node*> children = getChildren();
  for (Node* child : children)
    if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
  pause();
  // Cleared before the children exit, so a child added by one of their callbacks does not enter a
  // node that is leaving.
  _running = false;
  const std::vector<Node*> children = getChildren();
  for (Node* child : children) {
    if (child->_parent == this && child->_running) child->onExit();
  }
}

// Ends the actions, schedules and listeners of the whole subtree. Removing a node without clean-up
// leaves them paused by onExit instead, and they resume when the node enters again.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  getEventDispatcher()->removeEventListenersForTarget(this);
  const std::vector<Node*> children = _children;
  for (Node* child : children) child->cleanup();
}

Scene* Node::getScene() const {
  const Node* node = this;
  while (node->_parent) node = node->_parent;
  // The topmost node need not be a scene; for a detached subtree the cast gives null. A scene
  // returns itself.
  return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- drawing ----------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
  if (!_visible) return;
  // The parent's transform stands on the left, so the node's own transform applies first.
  const AffineTransform transform = parentTransform * getNodeToParentTransform();
  sortAllChildren();
  std::size_t i = 0;
  // Children with negative z order go behind the node. For z orders -1, 0 and 3 the drawing order
  // is -1, the node itself, 0, 3; the index carries over, so no child is visited twice.
  for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
    _children[i]->visit(renderer, transform, parentFlags);
  // A null renderer still walks the visible tree but draws nothing.
  if (renderer) draw(renderer, transform, parentFlags);
  for (; i < _children.size(); ++i) _children[i]->visit(renderer, transform, parentFlags);
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

// --- actions ----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  ENGINE_ASSERT(action, "runAction(nullptr): the action's factory failed");
  // On a node that is not running the action is added paused, and resume in onEnter starts it. The
  // schedule methods below pass the same flag.
  getActionManager()->addAction(action, this, !_running);
  return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
  return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

std::size_t Node::getNumberOfRunningActionsByTag(int tag) const {
  return getActionManager()->getNumberOfRunningActionsByTag(this, tag);
}

// --- schedules --------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  // The lambda holds a plain pointer to the node and no reference, which is why the destructor
  // must unschedule it.
  getScheduler()->scheduleUpdate(this, priority, !_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(SchedulerCallback callback, const std::string& key) {
  schedule(std::move(callback), 0, kRepeatForever, 0, key);
}

void Node::schedule(SchedulerCallback callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  getScheduler()->schedule(std::move(callback), this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(SchedulerCallback callback, float delay, const std::string& key) {
  // A repeat count of 0 means no repetition after the first call.
  schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, const_cast<Node*>(this)); }

// Affects this node only. The children keep running unless they are paused too, as happens when
// onExit goes through the tree.
void Node::pause() {
  getScheduler()->pauseTarget(this);
  getActionManager()->pauseTarget(this);
  getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
  getScheduler()->resumeTarget(this);
  getActionManager()->resumeTarget(this);
  getEventDispatcher()->resumeEventListenersForTarget(this);
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

}  // namespace engine
