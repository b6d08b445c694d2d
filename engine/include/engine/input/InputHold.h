#pragma once
// One holder's share of "input off" (see EventDispatcher): an effect keeps an InputHold while
// it needs the screen to itself. hold() and release() may each be called any number of times;
// only the first hold takes one from the director's dispatcher and only the release after it
// gives it back, so an effect that ends twice cannot let go of another effect's hold. A hold
// taken before the director's fresh start is forgotten, not given back.
//
// It does not let go by itself: its owner releases it when the effect ends or the owner
// leaves the tree (singletons may outlive the director, so nothing is done on destruction).
namespace engine {

class InputHold {
 public:
  InputHold() = default;
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

  /// Input off until this hold (and every other) is let go; nothing when already holding.
  void hold();
  /// Lets go of this hold; nothing when it holds none.
  void release();
  /// Whether this hold still counts (taken, not released, and no fresh start since).
  bool isHolding() const;

 private:
  bool _holding = false;
  unsigned _generation = 0;
};

}  // namespace engine
