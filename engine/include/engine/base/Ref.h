#pragma once
// Reference counting for engine objects (nodes, actions, textures).
//
// An object starts with one reference owned by whoever called `new`. Factories hand that
// reference to the current frame's autorelease pool, so a freshly created object lives until
// the end of the frame unless something (a parent node, an action manager, a RefPtr) retains
// it. The pool is drained by the director at the end of every frame.
#include <cstdint>
#include <utility>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  /// Drops one reference; deletes the object when none is left.
  void release();
  /// Hands one reference to the current autorelease pool. Returns this, for chaining.
  Ref* autorelease();

  unsigned getReferenceCount() const { return _referenceCount; }

 protected:
  Ref() = default;

 private:
  unsigned _referenceCount = 1;
};

/// A counted handle: keeps the object alive while the handle holds it.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : _object(object) {
    if (_object) _object->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other._object) {}
  RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(const RefPtr& other) {
    RefPtr(other).swap(*this);
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    RefPtr(std::move(other)).swap(*this);
    return *this;
  }
  RefPtr& operator=(T* object) {
    RefPtr(object).swap(*this);
    return *this;
  }

  void reset() {
    if (_object) std::exchange(_object, nullptr)->release();
  }
  void swap(RefPtr& other) noexcept { std::swap(_object, other._object); }

  T* get() const { return _object; }
  T* operator->() const { return _object; }
  T& operator*() const { return *_object; }
  explicit operator bool() const { return _object != nullptr; }
  bool operator==(const RefPtr& other) const { return _object == other._object; }
  bool operator==(const T* other) const { return _object == other; }

 private:
  T* _object = nullptr;
};

/// The two-step factory every engine and game object follows: construct, init, autorelease.
/// On a failed init the object is destroyed and null is returned.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new T();
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace engine
