/*
 * Counts references by hand: the object deletes itself on the last release(), and autorelease()
 * hands it to the current pool.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
  ENGINE_ASSERT(_referenceCount > 0, "retain() on an object that was already freed");
  ++_referenceCount;
}

void Ref::release() {
  ENGINE_ASSERT(_referenceCount > 0, "release() called more often than retain()");
  // No member may be touched after this line.
  if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().add(this);
  return this;
}

}  // namespace engine
