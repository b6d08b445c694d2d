/*
 * Pins down the edge rules of rectangles and the conventions of affine transforms. Rectangles are
 * closed, so points on the border and neighbours sharing an edge count as inside or touching.
 * Transforms turn clockwise with y up and compose right to left, and results that pass through
 * rotation are compared within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(Rect, ContainsPointsOnItsEdgesAndCorners) {
  const Rect r(10, 20, 100, 50);
  struct Case {
    Vec2 p;
    bool inside;
  } cases[] = {
      {{10, 20}, true},   {{110, 70}, true},  {{10, 70}, true},    {{60, 45}, true},
      {{9.99f, 45}, false}, {{110.01f, 45}, false}, {{60, 19.99f}, false}, {{60, 70.01f}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, IntersectionOfOverlappingTouchingAndSeparateRects) {
  const Rect a(0, 0, 10, 10);
  EXPECT_TRUE(a.intersectsRect(Rect(5, 5, 10, 10)));
  EXPECT_EQ(a.intersection(Rect(5, 5, 10, 10)), Rect(5, 5, 5, 5));
  EXPECT_TRUE(a.intersectsRect(Rect(10, 0, 5, 5)));  // shares an edge
  EXPECT_EQ(a.intersection(Rect(10, 0, 5, 5)).size.width, 0);
  EXPECT_FALSE(a.intersectsRect(Rect(10.5f, 0, 5, 5)));
  // Separate rectangles give the default rectangle; an overlap taken from x 20 to x 10 would
  // otherwise have a negative width.
  EXPECT_EQ(a.intersection(Rect(20, 20, 1, 1)), Rect());
  // The union spans x 0 to 21 and y -5 to 10, hence 21 by 15.
  EXPECT_EQ(a.unionWith(Rect(20, -5, 1, 1)), Rect(0, -5, 21, 15));
}

TEST(AffineTransform, RotationIsClockwiseInAYUpFrame) {
  const Vec2 p = AffineTransform::rotation(90).apply(Vec2(1, 0));
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, -1, 1e-6);
}

TEST(AffineTransform, ComposesRightToLeftAndInverts) {
  const AffineTransform t = AffineTransform::translation(5, 7) * AffineTransform::rotation(30) *
                            AffineTransform::scaling(2, 3);
  // Scaling comes first and makes this (3, -6); the turn and the shift follow.
  const Vec2 p(1.5f, -2);
  const Vec2 expected = AffineTransform::translation(5, 7).apply(
      AffineTransform::rotation(30).apply(AffineTransform::scaling(2, 3).apply(p)));
  EXPECT_TRUE(t.apply(p).equalsWithin(expected, 1e-5f));
  EXPECT_TRUE(t.inverse().apply(t.apply(p)).equalsWithin(p, 1e-5f));
  EXPECT_TRUE((t * t.inverse()).equalsWithin(AffineTransform::identity(), 1e-5f));
}

TEST(AffineTransform, BoundingBoxOfARotatedSquare) {
  const Rect box = AffineTransform::rotation(45).apply(Rect(-1, -1, 2, 2));
  // Each corner lies sqrt(2) from the origin, and the turn puts the corners on the axes.
  EXPECT_NEAR(box.size.width, 2 * std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(box.getMidX(), 0, 1e-5);
}

}  // namespace
}  // namespace engine
