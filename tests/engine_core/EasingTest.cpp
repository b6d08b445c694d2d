/*
 * Checks the easing curves as plain functions from progress to eased value, with no director,
 * scene or frames involved. A table compares them with precomputed values at seven points from 0
 * to 1, including different rates and periods. Two further tests check what must hold whatever the
 * exact formula: the curves begin at 0 and end at 1, the back curves leave that range, and the
 * outward bounce stays inside it.
 */
#include <gtest/gtest.h>

#include "engine/actions/Easing.h"

namespace engine {
namespace {

// Expected values come from the textbook formulas of each curve, evaluated in double precision.
struct Sample {
  // Names the curve, its parameter and the point, since this text is all that identifies a row
  // when it fails.
  const char* curve;
  // Computed while the table is being built, so the loop below only compares.
  float actual;
  double expected;
};

// Some rows can be checked by hand: rateIn with r=2 at 0.25 is 0.25^2 = 0.0625, rateOut takes the
// root instead, 0.25^(1/2) = 0.5, and quarticOut is 1 - 0.75^4 = 0.68359375.
TEST(Easing, CurvesMatchTheirFormulasAtSamplePoints) {
  // In and out forms mirror each other: backOut at 0.25 is 1 - backIn at 0.75, or 1 - 0.182590 =
  // 0.817410. bounceInOut at 0.25 is half of bounceIn at 0.5, 0.234375 / 2 = 0.1171875. The
  // elastic formula alone would give about 1.0005 for elasticOut p=0.3 at 1, outside the
  // tolerance, so the rows at 0 and 1 need the ends to be returned exactly. backInOut is not a
  // halved backIn, as it overshoots further: -0.0997 at 0.25 against -0.0877 / 2.
  const Sample samples[] = {
      {"rateIn r=2 at 0", easing::rateIn(0, 2), 0.000000000},
      {"rateIn r=3.5 at 0", easing::rateIn(0, 3.5f), 0.000000000},
      {"rateOut r=2 at 0", easing::rateOut(0, 2), 0.000000000},
      {"rateInOut r=1.75 at 0", easing::rateInOut(0, 1.75f), 0.000000000},
      {"backIn at 0", easing::backIn(0), -0.000000000},
      {"backOut at 0", easing::backOut(0), 0.000000000},
      {"backInOut at 0", easing::backInOut(0), -0.000000000},
      {"quarticOut at 0", easing::quarticOut(0), 0.000000000},
      {"elasticIn p=0.3 at 0", easing::elasticIn(0, 0.3f), 0.000000000},
      {"elasticOut p=0.3 at 0", easing::elasticOut(0, 0.3f), 0.000000000},
      {"elasticOut p=0.45 at 0", easing::elasticOut(0, 0.45f), 0.000000000},
      {"elasticInOut p=0.3 at 0", easing::elasticInOut(0, 0.3f), 0.000000000},
      {"bounceOut at 0", easing::bounceOut(0), 0.000000000},
      {"bounceIn at 0", easing::bounceIn(0), 0.000000000},
      {"bounceInOut at 0", easing::bounceInOut(0), 0.000000000},
      {"rateIn r=2 at 0.1", easing::rateIn(0.1, 2), 0.010000000},
      {"rateIn r=3.5 at 0.1", easing::rateIn(0.1, 3.5f), 0.000316228},
      {"rateOut r=2 at 0.1", easing::rateOut(0.1, 2), 0.316227766},
      {"rateInOut r=1.75 at 0.1", easing::rateInOut(0.1, 1.75f), 0.029906976},
      {"backIn at 0.1", easing::backIn(0.1), -0.014314220},
      {"backOut at 0.1", easing::backOut(0.1), 0.408827980},
      {"backInOut at 0.1", easing::backInOut(0.1), -0.037518552},
      {"quarticOut at 0.1", easing::quarticOut(0.1), 0.343900000},
      {"elasticIn p=0.3 at 0.1", easing::elasticIn(0.1, 0.3f), 0.001953125},
      {"elasticOut p=0.3 at 0.1", easing::elasticOut(0.1, 0.3f), 1.250000000},
      {"elasticOut p=0.45 at 0.1", easing::elasticOut(0.1, 0.45f), 0.913175911},
      {"elasticInOut p=0.3 at 0.1", easing::elasticInOut(0.1, 0.3f), -0.000976563},
      {"bounceOut at 0.1", easing::bounceOut(0.1), 0.075625000},
      {"bounceIn at 0.1", easing::bounceIn(0.1), 0.011875000},
      {"bounceInOut at 0.1", easing::bounceInOut(0.1), 0.030000000},
      {"rateIn r=2 at 0.25", easing::rateIn(0.25, 2), 0.062500000},
      {"rateIn r=3.5 at 0.25", easing::rateIn(0.25, 3.5f), 0.007812500},
      {"rateOut r=2 at 0.25", easing::rateOut(0.25, 2), 0.500000000},
      {"rateInOut r=1.75 at 0.25", easing::rateInOut(0.25, 1.75f), 0.148650889},
      {"backIn at 0.25", easing::backIn(0.25), -0.064136563},
      {"backOut at 0.25", easing::backOut(0.25), 0.817409688},
      {"backInOut at 0.25", easing::backInOut(0.25), -0.099681844},
      {"quarticOut at 0.25", easing::quarticOut(0.25), 0.683593750},
      {"elasticIn p=0.3 at 0.25", easing::elasticIn(0.25, 0.3f), -0.005524272},
      {"elasticOut p=0.3 at 0.25", easing::elasticOut(0.25, 0.3f), 0.911611652},
      {"elasticOut p=0.45 at 0.25", easing::elasticOut(0.25, 0.45f), 1.166115756},
      {"elasticInOut p=0.3 at 0.25", easing::elasticInOut(0.25, 0.3f), -0.007812500},
      {"bounceOut at 0.25", easing::bounceOut(0.25), 0.472656250},
      {"bounceIn at 0.25", easing::bounceIn(0.25), 0.027343750},
      {"bounceInOut at 0.25", easing::bounceInOut(0.25), 0.117187500},
      {"rateIn r=2 at 0.5", easing::rateIn(0.5, 2), 0.250000000},
      {"rateIn r=3.5 at 0.5", easing::rateIn(0.5, 3.5f), 0.088388348},
      {"rateOut r=2 at 0.5", easing::rateOut(0.5, 2), 0.707106781},
      {"rateInOut r=1.75 at 0.5", easing::rateInOut(0.5, 1.75f), 0.500000000},
      {"backIn at 0.5", easing::backIn(0.5), -0.087697500},
      {"backOut at 0.5", easing::backOut(0.5), 1.087697500},
      {"backInOut at 0.5", easing::backInOut(0.5), 0.500000000},
      {"quarticOut at 0.5", easing::quarticOut(0.5), 0.937500000},
      {"elasticIn p=0.3 at 0.5", easing::elasticIn(0.5, 0.3f), -0.015625000},
      {"elasticOut p=0.3 at 0.5", easing::elasticOut(0.5, 0.3f), 1.015625000},
      {"elasticOut p=0.45 at 0.5", easing::elasticOut(0.5, 0.45f), 0.976061111},
      {"elasticInOut p=0.3 at 0.5", easing::elasticInOut(0.5, 0.3f), 0.500000000},
      {"bounceOut at 0.5", easing::bounceOut(0.5), 0.765625000},
      {"bounceIn at 0.5", easing::bounceIn(0.5), 0.234375000},
      {"bounceInOut at 0.5", easing::bounceInOut(0.5), 0.500000000},
      {"rateIn r=2 at 0.75", easing::rateIn(0.75, 2), 0.562500000},
      {"rateIn r=3.5 at 0.75", easing::rateIn(0.75, 3.5f), 0.365354467},
      {"rateOut r=2 at 0.75", easing::rateOut(0.75, 2), 0.866025404},
      {"rateInOut r=1.75 at 0.75", easing::rateInOut(0.75, 1.75f), 0.851349111},
      {"backIn at 0.75", easing::backIn(0.75), 0.182590312},
      {"backOut at 0.75", easing::backOut(0.75), 1.064136563},
      {"backInOut at 0.75", easing::backInOut(0.75), 1.099681844},
      {"quarticOut at 0.75", easing::quarticOut(0.75), 0.996093750},
      {"elasticIn p=0.3 at 0.75", easing::elasticIn(0.75, 0.3f), 0.088388348},
      {"elasticOut p=0.3 at 0.75", easing::elasticOut(0.75, 0.3f), 1.005524272},
      {"elasticOut p=0.45 at 0.75", easing::elasticOut(0.75, 0.45f), 1.002762136},
      {"elasticInOut p=0.3 at 0.75", easing::elasticInOut(0.75, 0.3f), 1.007812500},
      {"bounceOut at 0.75", easing::bounceOut(0.75), 0.972656250},
      {"bounceIn at 0.75", easing::bounceIn(0.75), 0.527343750},
      {"bounceInOut at 0.75", easing::bounceInOut(0.75), 0.882812500},
      {"rateIn r=2 at 0.9", easing::rateIn(0.9, 2), 0.810000000},
      {"rateIn r=3.5 at 0.9", easing::rateIn(0.9, 3.5f), 0.691590124},
      {"rateOut r=2 at 0.9", easing::rateOut(0.9, 2), 0.948683298},
      {"rateInOut r=1.75 at 0.9", easing::rateInOut(0.9, 1.75f), 0.970093024},
      {"backIn at 0.9", easing::backIn(0.9), 0.591172020},
      {"backOut at 0.9", easing::backOut(0.9), 1.014314220},
      {"backInOut at 0.9", easing::backInOut(0.9), 1.037518552},
      {"quarticOut at 0.9", easing::quarticOut(0.9), 0.999900000},
      {"elasticIn p=0.3 at 0.9", easing::elasticIn(0.9, 0.3f), -0.250000000},
      {"elasticOut p=0.3 at 0.9", easing::elasticOut(0.9, 0.3f), 0.998046875},
      {"elasticOut p=0.45 at 0.9", easing::elasticOut(0.9, 0.45f), 0.998046875},
      {"elasticInOut p=0.3 at 0.9", easing::elasticInOut(0.9, 0.3f), 1.000976562},
      {"bounceOut at 0.9", easing::bounceOut(0.9), 0.988125000},
      {"bounceIn at 0.9", easing::bounceIn(0.9), 0.924375000},
      {"bounceInOut at 0.9", easing::bounceInOut(0.9), 0.970000000},
      {"rateIn r=2 at 1", easing::rateIn(1, 2), 1.000000000},
      {"rateIn r=3.5 at 1", easing::rateIn(1, 3.5f), 1.000000000},
      {"rateOut r=2 at 1", easing::rateOut(1, 2), 1.000000000},
      {"rateInOut r=1.75 at 1", easing::rateInOut(1, 1.75f), 1.000000000},
      {"backIn at 1", easing::backIn(1), 1.000000000},
      {"backOut at 1", easing::backOut(1), 1.000000000},
      {"backInOut at 1", easing::backInOut(1), 1.000000000},
      {"quarticOut at 1", easing::quarticOut(1), 1.000000000},
      {"elasticIn p=0.3 at 1", easing::elasticIn(1, 0.3f), 1.000000000},
      {"elasticOut p=0.3 at 1", easing::elasticOut(1, 0.3f), 1.000000000},
      {"elasticOut p=0.45 at 1", easing::elasticOut(1, 0.45f), 1.000000000},
      {"elasticInOut p=0.3 at 1", easing::elasticInOut(1, 0.3f), 1.000000000},
      {"bounceOut at 1", easing::bounceOut(1), 1.000000000},
      {"bounceIn at 1", easing::bounceIn(1), 1.000000000},
      {"bounceInOut at 1", easing::bounceInOut(1), 1.000000000},
  };
  // The tolerance covers single-precision results set against values rounded to nine decimals.
  // EXPECT rather than ASSERT lets one run report every curve that is off.
  for (const Sample& s : samples) EXPECT_NEAR(s.actual, s.expected, 2e-5) << s.curve;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Only curves that take progress alone fit this pointer type. The rate and elastic curves need a
  // second argument, so their ends are checked by the table, and two elastic ends again below.
  float (*const curves[])(float) = {easing::backIn, easing::backOut, easing::backInOut, easing::quarticOut,
                                    easing::bounceIn, easing::bounceOut, easing::bounceInOut};
  for (auto curve : curves) {
    // A small tolerance, because these ends come out of arithmetic that may leave a rounding
    // error.
    EXPECT_NEAR(curve(0), 0, 1e-6);
    EXPECT_NEAR(curve(1), 1, 1e-6);
  }
  // Exact equality here: at 0 the elastic formula adds 1 to a sine of -1, which rounding could
  // leave a hair away from 0.
  EXPECT_EQ(easing::elasticOut(0, 0.3f), 0);
  EXPECT_EQ(easing::elasticIn(1, 0.3f), 1);
}

TEST(Easing, BackCurvesOvershootAndBounceStaysInRange) {
  // backIn at 0.2 is about -0.046, and by the mirror rule backOut at 0.8 is about 1.046, so both
  // lie clearly outside the range.
  EXPECT_LT(easing::backIn(0.2f), 0);
  EXPECT_GT(easing::backOut(0.8f), 1);
  // Both ends are included, giving 101 points.
  for (int i = 0; i <= 100; ++i) {
    // Dividing each time avoids the drift of adding 0.01 repeatedly, and makes the last point
    // exactly 1.
    const float t = i / 100.0f;
    // The slack on both bounds allows for rounding where the curve touches 0 or 1.
    EXPECT_GE(easing::bounceOut(t), -1e-6);
    EXPECT_LE(easing::bounceOut(t), 1 + 1e-6);
  }
}

}  // namespace
}  // namespace engine
