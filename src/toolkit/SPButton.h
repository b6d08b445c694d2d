#pragma once
// The one tappable control of the game.
//
// The button's own quad is invisible (opacity 0); everything the player sees hangs off the
// content sprite, which the button keeps centred and shrinks by `pressScale` while a finger
// is on it. Nothing animates over time: pressing is an immediate change of scale.
//
// Touch behaviour (the decisions live in `isTouchingButton` and `SPButton::hitRectFor`, so
// they can be tested without drawing):
//
//   began    refused when inactive, outside the hit rectangle, or when the button or any
//            ancestor is hidden; otherwise pressed look, touch-begin callback, claimed
//   moved    (only when pressScale != 1) inside: pressed look + inside callback;
//            outside: resting look + outside callback
//   ended /  resting look; inside: the void tap callback (after switching off when
//   cancelled unactive-after-touch is set, and the click sound when effects are on), or
//            else the bool tap callback. At most one tap callback per touch.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class EventListenerTouchOneByOne;
struct Touch;
}  // namespace engine

class SPButton : public engine::Sprite {
 public:
  /// A button whose content sprite is a plain rectangle of `size` in its colour.
  static SPButton* createWithSize(const engine::Size& size);
  /// A button of `size` showing only a TrueType label (the content sprite is transparent).
  static SPButton* createWithTTF(const engine::Size& size, const std::string& text,
                                 const std::string& fontFile, float fontSize);
  /// A button showing the image; its size is the image's.
  static SPButton* createWithImage(const std::string& imagePath);

  /// Registers the button's touch listener; most code uses a create function instead.
  SPButton();
  ~SPButton() override;

  /// Where a button's hit rectangle lies, in world points. `anchorWorld` is the world
  /// position of the anchor point, `box` the bounding-box size in the parent's space.
  /// The box is scaled by `touchScale` about the anchor point.
  static engine::Rect hitRectFor(const engine::Vec2& anchorWorld, const engine::Size& box,
                                 const engine::Vec2& anchor, float touchScaleX, float touchScaleY);

  // --- geometry and look ------------------------------------------------------------------
  /// The sprite that carries every visual; created empty on first call.
  engine::Sprite* getContentSprite();
  /// Stores the size and re-lays the button out (see reloadContentSize).
  void setContentSize(const engine::Size& size) override;
  /// Texture rectangle (0, 0, size) for the button and its content sprite; content sprite
  /// placed at half the button's bounding box.
  void reloadContentSize();
  /// The content sprite's resting scale on both axes, or on one.
  void setContentScale(float scale);
  void setContentScaleX(float scale);
  void setContentScaleY(float scale);
  float getContentScale() const { return _contentScale; }
  float getContentScaleX() const { return _contentScaleX; }
  float getContentScaleY() const { return _contentScaleY; }
  /// Scale of the hit rectangle relative to the bounding box (screens use 1.5 for small
  /// buttons).
  void setTouchAreaScale(float scale);
  void setTouchAreaScaleX(float scale);
  void setTouchAreaScaleY(float scale);
  float getTouchAreaScaleX() const { return _touchAreaScaleX; }
  float getTouchAreaScaleY() const { return _touchAreaScaleY; }
  /// The label, created on first call (empty text, the default button font at a scaled
  /// size of 40) and centred on the content sprite. The const overload only reads.
  engine::Label* getLabel();

  // --- state ------------------------------------------------------------------------------
  bool isActive() const { return _active; }
  virtual bool getUnactiveAfterTouch() const;
  virtual void setUnactiveAfterTouch(bool value);
  virtual bool getActive() const;
  virtual void setActive(bool active);
  virtual engine::Label* getLabel() const;
  virtual void setLabel(engine::Label* label);

  const std::string& getClickSound() const { return _clickSound; }
  void setClickSound(std::string path) { _clickSound.swap(path); }

  // --- callbacks (each setter replaces the stored function) -------------------------------
  void setTouchBeginCallback(std::function<void()> callback);
  /// The tap callback that nearly every screen uses.
  void setVoidTouchDownCallback(std::function<void()> callback);
  /// A second tap callback; its result is ignored. Used only when no void callback is set.
  void setBoolTouchDownCallback(std::function<bool()> callback);
  /// Called on every move while the finger is inside (outside), with the button.
  void setTouchInsideCallback(std::function<void(engine::Ref*)> callback);
  void setTouchOutsideCallback(std::function<void(engine::Ref*)> callback);

  /// Whether `worldPoint` lies in the hit rectangle. A button without a parent is never hit.
  bool isTouchingButton(const engine::Vec2& worldPoint) const;

  /// Factor applied to the content scale while pressed; screens write 1 to switch the
  /// press effect (and the inside/outside callbacks) off.
  float pressScale = 0.9f;

 protected:
  virtual bool onTouchBegan(engine::Touch* touch, void* event);
  virtual void onTouchMoved(engine::Touch* touch, void* event);
  virtual void onTouchEnded(engine::Touch* touch, void* event);

  /// The first two construction steps shared by the create functions.
  bool initWithButtonSize(const engine::Size& size);
  /// What createWithImage does to its new button: the image as content, sized to it. False
  /// when the image cannot be loaded. For buttons of a derived class.
  bool initWithImage(const std::string& imagePath);
  void applyPressedLook(bool pressed);
  bool isShownInTree() const;

  engine::RefPtr<engine::Sprite> _contentSprite;
  engine::Size _buttonSize;
  float _touchAreaScaleX = 1;
  float _touchAreaScaleY = 1;
  float _contentScale = 1;
  float _contentScaleX = 1;
  float _contentScaleY = 1;
  std::function<void()> _touchBeginCallback;
  std::function<void()> _voidTouchDownCallback;
  std::function<bool()> _boolTouchDownCallback;
  std::function<void(engine::Ref*)> _touchOutsideCallback;
  std::function<void(engine::Ref*)> _touchInsideCallback;
  std::string _clickSound;
  bool _unactiveAfterTouch = false;
  bool _active = true;
  engine::Label* _label = nullptr;  // a child of the content sprite, owned by the tree

 private:
  engine::EventListenerTouchOneByOne* _listener = nullptr;  // kept by the dispatcher
};
