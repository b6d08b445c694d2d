// The trailing fill is drawn over the lead fill, so while the lead runs ahead the gain shows
// as a light band beyond the dark part; when the dark fill catches up the band closes.
#include "toolkit/XpBar.h"

#include <utility>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionsComposite.h"
#include "engine/actions/ActionsInstant.h"
#include "engine/nodes/ProgressActions.h"

namespace {
constexpr const char* kFrameImage = "powerups/xp_bar.png";
constexpr const char* kFillImage = "powerups/xp_bar_fill.png";

constexpr engine::Color3B kLeadTint{128, 250, 96};
constexpr engine::Color3B kTrailTint{88, 189, 82};
constexpr int kLeadZ = -2;
constexpr int kTrailZ = -1;
constexpr float kFillHeight = 0.801f;   ///< of the frame height
constexpr float kFillCentreX = 0.573f;  ///< of the frame width

constexpr float kLeadSeconds = 0.2f;
constexpr float kTrailDelay = 0.55f;  ///< seconds after the lead fill arrives
constexpr float kTrailSeconds = 0.1f;
constexpr float kEaseRate = 2.2f;
}  // namespace

XpBar* XpBar::create() { return engine::createAutoreleased<XpBar>(); }

bool XpBar::init() {
  if (!initWithFile(kFrameImage) || !getTexture()) return false;
  _leadFill = makeFill(kLeadTint, kLeadZ);
  _trailFill = makeFill(kTrailTint, kTrailZ);
  return _leadFill && _trailFill;
}

engine::ProgressTimer* XpBar::makeFill(const engine::Color3B& tint, int z) {
  engine::ProgressTimer* fill = engine::ProgressTimer::create(engine::Sprite::create(kFillImage));
  if (!fill) return nullptr;
  const engine::Size bar = getContentSize();
  fill->setType(engine::ProgressTimer::Type::BAR);
  fill->setColor(tint);
  const float fillHeight = fill->getContentSize().height;
  if (fillHeight > 0) fill->setScale(bar.height * kFillHeight / fillHeight);
  fill->setPosition(bar.width * kFillCentreX, bar.height * 0.5f);
  // The midpoint is a fraction of the fill; its y does not matter with no change along y.
  fill->setMidpoint(engine::Vec2(0, bar.height * 0.5f));
  fill->setBarChangeRate(engine::Vec2(1, 0));
  fill->setPercentage(0);
  addChild(fill, z);
  return fill;
}

void XpBar::setPercentage(float percent, bool animated, std::function<void()> done) {
  if (!animated) {
    _leadFill->setPercentage(percent);
    _trailFill->setPercentage(percent);
    if (done) done();
    return;
  }
  engine::RefPtr<engine::ProgressTimer> trail = _trailFill;
  _leadFill->runAction(engine::Sequence::create({
      engine::EaseInOut::create(engine::ProgressTo::create(kLeadSeconds, percent), kEaseRate),
      engine::CallFunc::create([trail, percent, done = std::move(done)] {
        trail->runAction(engine::Sequence::create({
            engine::DelayTime::create(kTrailDelay),
            engine::EaseInOut::create(engine::ProgressTo::create(kTrailSeconds, percent), kEaseRate),
        }));
        if (done) done();
      }),
  }));
}
