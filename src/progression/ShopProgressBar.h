#pragma once
// A progress bar of the shop's lower pages: a frame with an open channel, a fill in the
// group's colour showing through it, and "owned/total" beside the group's title on it.
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

class ShopProgressBar : public engine::Sprite {
 public:
  /// The frame image, the fill's tint and the title; null when the frame cannot be loaded.
  static ShopProgressBar* create(const std::string& frameImage, const engine::Color3B& fill,
                                 const std::string& title);

  bool init(const std::string& frameImage, const engine::Color3B& fill, const std::string& title);

  /// The fraction owned / total (a total of 0 shows an empty bar), moved over 0.5 s when
  /// animated, and the count "owned/total" re-centred beside the title.
  void setProgress(int owned, int total, bool animated);
  /// The fill's percentage setProgress aims at (0 to 100).
  static float percentFor(int owned, int total);

  engine::ProgressTimer* getFill() const { return _fill.get(); }
  engine::Label* getCountLabel() const { return _count.get(); }
  engine::Label* getTitleLabel() const { return _title.get(); }

 private:
  engine::RefPtr<engine::ProgressTimer> _fill;
  engine::RefPtr<engine::Label> _count;
  engine::RefPtr<engine::Label> _title;
};
