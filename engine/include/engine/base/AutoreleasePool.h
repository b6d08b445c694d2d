#pragma once
// The pool that holds the reference of every freshly created object until the frame ends.
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  /// The pool of the main thread. Objects are only created on the main thread.
  static AutoreleasePool& current();

  void add(Ref* object);
  /// Releases every object added so far. Objects added while draining wait for the next drain.
  void drain();
  bool contains(const Ref* object) const;
  std::size_t size() const { return _objects.size(); }

 private:
  std::vector<Ref*> _objects;
};

}  // namespace engine
