// A knife described by parts; drawing it is the same code for all 144 skins.
#pragma once

#include "Style.hpp"

#include <cstdint>

namespace assetgen {

enum class Blade { Chef, Dagger, Scimitar, Serrated, Cleaver, Katana, Axe, Kris, Tanto, Bowie,
                   Leaf, Claw, Needle, Sword, Hook, Saw, Double };
enum class Pattern { None, Fuller, Holes, Stripes, Dots, Grooves, Hex, Flames, Waves, Checker,
                     Glow, Segments, Stars, Cracks, Frost, Teeth, Spiral, Grid, Sprinkles };
enum class Guard { None, Bar, Disc, Cross, Wings, Bolster, Spikes, Ring };
enum class Handle { Plain, Wrap, Rings, Rivets, Grip, Scales, Twist };
enum class Pommel { None, Ball, Ring, Cap, Gem, Spike };

struct KnifeDesign {
  Blade blade = Blade::Chef;
  double bladeWidth = 30;    // half width in reference pixels
  Rgb bladeColor = pal::steel;
  Pattern pattern = Pattern::None;
  Rgb patternColor = pal::white;
  Guard guard = Guard::Bar;
  Rgb guardColor = pal::gold;
  Handle handle = Handle::Plain;
  Rgb handleColor = pal::wood;
  Rgb accent = pal::gold;
  Pommel pommel = Pommel::Cap;
  Rgb gem = pal::coral;
  bool glow = false;         // soft aura around the blade
  uint32_t seed = 1;
};

void drawKnife(cairo_t* cr, const KnifeDesign& d);
KnifeDesign knifeDesign(int id, int page, int slot);

}  // namespace assetgen
