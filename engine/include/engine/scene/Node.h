#pragma once
// The scene graph's node: geometry, colour, children, lifecycle, actions and schedules.
//
// Geometry: points, y up, rotation in degrees clockwise. A node's local frame has its origin at
// the bottom-left corner of its content box; the anchor point (a fraction of the content size)
// is the point that sits at `position` in the parent and about which it scales and rotates.
// Nodes that ignore the anchor for their position (layers, scenes) put their bottom-left corner
// at `position` and still scale and rotate about the anchor.
//
// Children draw in (local z order, order of arrival): negative z before the parent's own
// drawing, the rest after. The tree must not be changed while it is being drawn.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
struct Touch;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  /// Subclasses construct with new and finish in init(); most code uses a factory.
  Node();
  static Node* create();
  /// Second construction step; returns false when the node cannot be used.
  virtual bool init();
  ~Node() override;

  // --- children -------------------------------------------------------------------------
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  template <class T>
  T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
  /// The children in drawing order.
  const std::vector<Node*>& getChildren() const;
  std::size_t getChildrenCount() const { return _children.size(); }
  Node* getParent() const { return _parent; }

  /// Removes this node from its parent and cleans it up (stops its actions and schedules).
  virtual void removeFromParent();
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int localZOrder);
  virtual void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return _localZOrder; }
  unsigned long getOrderOfArrival() const { return _orderOfArrival; }

  // --- geometry -------------------------------------------------------------------------
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return _position; }
  float getPositionX() const { return _position.x; }
  float getPositionY() const { return _position.y; }
  void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
  void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return _anchorPoint; }
  Vec2 getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
  }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return _contentSize; }

  virtual void setScale(float scale);
  virtual void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  /// The x scale; meaningful when both scales are equal.
  float getScale() const { return _scaleX; }
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }

  virtual void setRotation(float degrees);
  float getRotation() const { return _rotation; }

  virtual void setVisible(bool visible);
  bool isVisible() const { return _visible; }
  /// True when this node and every ancestor are visible.
  bool isVisibleInTree() const;

  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

  /// The content box in the parent's space (axis-aligned around the transformed box).
  virtual Rect getBoundingBox() const;
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  /// As above, relative to the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  /// Where the node's position lies in world space: through its parent, or as it is without one.
  Vec2 getWorldPosition() const;

  // --- colour ---------------------------------------------------------------------------
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return _opacity; }
  uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return _color; }
  const Color3B& getDisplayedColor() const { return _displayedColor; }
  /// When enabled, this node's displayed opacity (colour) multiplies into its children's.
  virtual void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
  virtual void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // --- identity -------------------------------------------------------------------------
  void setTag(int tag) { _tag = tag; }
  int getTag() const { return _tag; }
  void setName(const std::string& name) { _name = name; }
  const std::string& getName() const { return _name; }

  // --- lifecycle ------------------------------------------------------------------------
  /// Called when the node joins a running scene (after its parent's onEnter). Overrides must
  /// call the base first: it resumes the node's actions, schedules and touch listeners.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  /// Called when the node leaves a running scene. Overrides must call the base.
  virtual void onExit();
  /// Stops every action, schedule and listener of this node and its subtree, for good.
  virtual void cleanup();
  bool isRunning() const { return _running; }
  /// The scene this node is in, or null.
  Scene* getScene() const;

  // --- drawing --------------------------------------------------------------------------
  /// Draws this subtree. `renderer` may be null: the walk then only updates transforms and
  /// colours (logic tests run with no renderer at all).
  virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags);
  /// Emits this node's own drawing commands; `transform` maps content space to the world.
  virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

  // --- actions --------------------------------------------------------------------------
  /// Starts `action` on this node (the action manager keeps it). Returns the action.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;
  std::size_t getNumberOfRunningActionsByTag(int tag) const;

  // --- schedules ------------------------------------------------------------------------
  /// Calls update(dt) every frame while the node runs.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float deltaSeconds);
  void schedule(SchedulerCallback callback, const std::string& key);
  void schedule(SchedulerCallback callback, float interval, const std::string& key);
  void schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(SchedulerCallback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  /// Pauses (resumes) this node's actions, schedules and touch listeners.
  void pause();
  void resume();

  Scheduler* getScheduler() const;
  ActionManager* getActionManager() const;
  EventDispatcher* getEventDispatcher() const;

 protected:
  virtual void setParent(Node* parent) { _parent = parent; }
  /// Sorts children by (z, arrival) when something changed.
  void sortAllChildren() const;
  void insertChild(Node* child, int localZOrder, int tag, const std::string& name);
  void detachChild(std::size_t index, bool cleanup);
  void markTransformDirty() { _transformDirty = true; }

  Vec2 _position;
  Vec2 _anchorPoint;
  Size _contentSize;
  float _scaleX = 1;
  float _scaleY = 1;
  float _rotation = 0;
  bool _visible = true;
  bool _ignoreAnchorPointForPosition = false;

  uint8_t _opacity = 255;
  uint8_t _displayedOpacity = 255;
  Color3B _color;
  Color3B _displayedColor;
  bool _cascadeOpacityEnabled = false;
  bool _cascadeColorEnabled = false;

  int _tag = kInvalidTag;
  std::string _name;
  int _localZOrder = 0;
  unsigned long _orderOfArrival = 0;

  Node* _parent = nullptr;
  mutable std::vector<Node*> _children;
  mutable bool _childrenNeedSort = false;
  bool _running = false;

 private:
  mutable AffineTransform _transform;
  mutable bool _transformDirty = true;
};

}  // namespace engine
