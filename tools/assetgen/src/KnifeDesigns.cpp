// The shop's knife families: each page shares a material and palette, each slot a shape.
#include "Knife.hpp"

#include <map>

namespace assetgen {

namespace {

using B = Blade;
using P = Pattern;
using G = Guard;
using H = Handle;
using O = Pommel;

// One knife as a compact literal. The tables fill it by position, so the order of the fields is
// part of the data: swapping two colour fields would still compile, since they are all plain
// uint32_t, and would repaint the knives without an error. Blade, pattern, guard, handle and
// pommel are distinct enum types, so a value put in the wrong one of those places is rejected.
// fromRow turns a row into the KnifeDesign that drawKnife takes.
struct Row {
  B blade;
  // Half the blade's width in reference pixels, so the classic chef's 30 means 60 across on a
  // canvas of 160. The tables range from 20 for a katana to 34 for the cleavers. Twice this value
  // has to fit into kKnifeWidth.
  double width;
  uint32_t bladeColor;
  P pattern;
  // A 0 does not ask for a default: fromRow passes it through hex() like any other number, so the
  // white preset in KnifeDesign is lost. The tables write 0 where the pattern is None, Fuller or
  // Sprinkles and a real colour for the other patterns.
  uint32_t patternColor;
  G guard;
  // Takes effect only when there is a guard. Rows with Guard::None put 0 here, and fromRow
  // replaces whatever they put with a shade of the handle.
  uint32_t guardColor;
  H handle;
  // Also the source of the guard colour in rows with Guard::None, so a change here repaints both.
  uint32_t handleColor;
  // Rows with Handle::Plain write 0, the others a real colour. As with the pattern colour, 0 is
  // converted as it stands and the gold preset is not restored, so a row changed from Plain to
  // another handle needs an accent chosen for it.
  uint32_t accent;
  O pommel;
  // The one colour where 0 means "not set": fromRow swaps it for pal::coral. A row therefore
  // cannot ask for a gem of exactly 0x000000.
  uint32_t gem;
  // The only field with an initializer, so a row may stop after the gem and gets no aura. It has
  // to stay last, because a positional row can leave out only trailing fields. Every row on pages
  // 3 and 4 ends in true, as do boss knives 1038 and 1700 to 1707; the remaining rows omit it.
  bool glow = false;
};

// Page 0: the classic steel set (the first knife is the one every player starts with).
const Row kClassic[16] = {
    {B::Chef, 30, 0xd4e0e8, P::None, 0, G::Bolster, 0x8fa3b0, H::Rivets, 0x1f7f86, 0xe8eef2, O::Cap, 0},
    {B::Dagger, 30, 0xcfdbe4, P::Fuller, 0, G::Cross, 0x9fb0bc, H::Wrap, 0x5a3b28, 0xc98a4b, O::Ball, 0xf0624d},
    {B::Serrated, 28, 0xd8e2ea, P::None, 0, G::Bolster, 0x6f7f8a, H::Grip, 0x2b2f36, 0xf0624d, O::Cap, 0},
    {B::Bowie, 32, 0xc8d6e0, P::Fuller, 0, G::Bar, 0xb08a4c, H::Rings, 0x8a5a34, 0x3a2416, O::Cap, 0},
    {B::Cleaver, 34, 0xdde6ec, P::None, 0, G::None, 0, H::Rivets, 0x2a2d33, 0xc7d2da, O::Cap, 0},
    {B::Tanto, 28, 0xcbd8e1, P::None, 0, G::Disc, 0x2d3a44, H::Wrap, 0x1b2a3a, 0xe9eef1, O::Cap, 0},
    {B::Sword, 30, 0xd2dde6, P::Fuller, 0, G::Cross, 0xd9a441, H::Wrap, 0x6b2b2b, 0xd9a441, O::Ball, 0x17a398},
    {B::Needle, 30, 0xdbe4ea, P::None, 0, G::Bar, 0x7c8c98, H::Rings, 0x2b3945, 0xa9b7c1, O::Ball, 0},
    {B::Scimitar, 30, 0xd0dce5, P::None, 0, G::Spikes, 0xc09b55, H::Plain, 0x9c6a3c, 0, O::Spike, 0xf0624d},
    {B::Katana, 20, 0xe3eaef, P::Waves, 0xffffff, G::Disc, 0x3d3d3d, H::Wrap, 0x222831, 0xeeeeee, O::Cap, 0},
    {B::Leaf, 30, 0xc9d5de, P::None, 0, G::Bar, 0x8f9ba4, H::Plain, 0xb07a45, 0, O::Ring, 0},
    {B::Kris, 26, 0xcad6df, P::Waves, 0x8aa0ae, G::Wings, 0xb8924f, H::Rings, 0x4a2e1e, 0xb8924f, O::Ball, 0x17a398},
    {B::Claw, 28, 0xd6e0e7, P::None, 0, G::Ring, 0x55636d, H::Grip, 0x3b4a54, 0x17a398, O::Ring, 0},
    {B::Axe, 26, 0xcfd9e0, P::None, 0, G::Bar, 0x6d5840, H::Rings, 0x8c5b30, 0x4a2e1e, O::Cap, 0},
    {B::Saw, 28, 0xd3dde5, P::None, 0, G::Bolster, 0xe0a23a, H::Grip, 0xe0a23a, 0x2b2f36, O::Cap, 0},
    {B::Double, 30, 0xccd8e1, P::None, 0, G::Ring, 0x7f8e99, H::Wrap, 0x2f3b46, 0xf6b83c, O::Ball, 0},
};

// Page 1: candy-bright painted blades.
const Row kCandy[16] = {
    {B::Chef, 30, 0xf0624d, P::None, 0, G::Bolster, 0xffffff, H::Rings, 0xffffff, 0xf0624d, O::Cap, 0},
    {B::Dagger, 30, 0x17a398, P::Dots, 0xbff5ec, G::Cross, 0xf6b83c, H::Wrap, 0x0d4f4c, 0xf6b83c, O::Ball, 0xf6b83c},
    {B::Bowie, 32, 0xf6b83c, P::Stripes, 0xffe08a, G::Bar, 0xf0624d, H::Plain, 0xf0624d, 0, O::Cap, 0},
    {B::Sword, 30, 0x8d5ae6, P::Stars, 0xffe08a, G::Wings, 0xf6b83c, H::Wrap, 0x3b1f6e, 0xf6b83c, O::Gem, 0x4fd6c4},
    {B::Tanto, 28, 0x3b8ee8, P::Stripes, 0x9fd0ff, G::Disc, 0xffffff, H::Wrap, 0x123a66, 0xffffff, O::Cap, 0},
    {B::Leaf, 30, 0x58c45a, P::Fuller, 0, G::Bar, 0x2f8a3b, H::Rings, 0xf6e7c1, 0x2f8a3b, O::Ring, 0},
    {B::Scimitar, 30, 0xff7eb6, P::Dots, 0xffffff, G::Spikes, 0x8d5ae6, H::Plain, 0x8d5ae6, 0, O::Spike, 0xffe08a},
    {B::Cleaver, 34, 0xffd23f, P::None, 0, G::None, 0, H::Rivets, 0x3b8ee8, 0xffffff, O::Cap, 0},
    {B::Katana, 20, 0xff9f43, P::Waves, 0xffd9a8, G::Disc, 0x2b2f36, H::Wrap, 0xf0624d, 0xffffff, O::Cap, 0},
    {B::Serrated, 28, 0x4fd6c4, P::None, 0, G::Bolster, 0xf0624d, H::Grip, 0xf0624d, 0xffffff, O::Cap, 0},
    {B::Needle, 30, 0xe64980, P::Stripes, 0xffa8c8, G::Ring, 0xffffff, H::Rings, 0x5c1f3a, 0xffffff, O::Ball, 0},
    {B::Kris, 26, 0x9be15d, P::Dots, 0xf6ffe0, G::Wings, 0x58c45a, H::Twist, 0x2f8a3b, 0xd8ffb0, O::Ball, 0xf0624d},
    {B::Claw, 28, 0x00b4d8, P::None, 0, G::Ring, 0xf6b83c, H::Grip, 0xf6b83c, 0x8d5ae6, O::Ring, 0},
    {B::Axe, 26, 0xf0624d, P::Checker, 0xffffff, G::Bar, 0xffffff, H::Rings, 0xf6b83c, 0xf0624d, O::Cap, 0},
    {B::Hook, 30, 0xb388ff, P::Stars, 0xffffff, G::Bolster, 0xffd23f, H::Plain, 0xffd23f, 0, O::Cap, 0},
    {B::Double, 30, 0xff6b6b, P::None, 0, G::Ring, 0x4fd6c4, H::Wrap, 0x17a398, 0xffffff, O::Gem, 0xffd23f},
};

// Page 2: royal gold and engraved silver, every one jewelled.
const Row kRoyal[16] = {
    {B::Sword, 30, 0xf6c453, P::Waves, 0xfff0b8, G::Cross, 0xc0801e, H::Wrap, 0x7a1f2b, 0xf6c453, O::Gem, 0xe8413a},
    {B::Dagger, 31, 0xe8edf2, P::Waves, 0xb9c6cf, G::Wings, 0xf6b83c, H::Twist, 0x1c3f7a, 0xf6b83c, O::Gem, 0x3b8ee8},
    {B::Kris, 27, 0xf6c453, P::Fuller, 0, G::Wings, 0x8d5ae6, H::Rings, 0x3b1f6e, 0xf6c453, O::Gem, 0x58c45a},
    {B::Scimitar, 31, 0xdfe7ee, P::Stars, 0xf6c453, G::Spikes, 0xf6b83c, H::Scales, 0x0d6e69, 0xf6c453, O::Gem, 0xe8413a},
    {B::Bowie, 32, 0xffd76a, P::Hex, 0xd79a2b, G::Cross, 0xe8edf2, H::Wrap, 0x2b2f36, 0xf6c453, O::Ball, 0x4fd6c4},
    {B::Katana, 20, 0xf3f6f8, P::Waves, 0xf6c453, G::Disc, 0xf6b83c, H::Wrap, 0x6b0f1a, 0xf6c453, O::Gem, 0xf6b83c},
    {B::Leaf, 31, 0xf6c453, P::Frost, 0xfff3c4, G::Wings, 0xe8edf2, H::Twist, 0x14263a, 0xf6c453, O::Gem, 0x8d5ae6},
    {B::Needle, 31, 0xe8edf2, P::Stripes, 0xf6c453, G::Cross, 0xf6b83c, H::Rings, 0x7a1f2b, 0xf6c453, O::Gem, 0x17a398},
    {B::Tanto, 28, 0xf6c453, P::Grooves, 0xc0801e, G::Disc, 0x7a1f2b, H::Wrap, 0x14263a, 0xf6c453, O::Cap, 0},
    {B::Chef, 30, 0xe8edf2, P::Waves, 0xc5d0d8, G::Bolster, 0xf6b83c, H::Rivets, 0x2b1a3f, 0xf6c453, O::Gem, 0xe8413a},
    {B::Double, 30, 0xf6c453, P::None, 0, G::Wings, 0xe8edf2, H::Wrap, 0x1c3f7a, 0xe8edf2, O::Gem, 0x3b8ee8},
    {B::Axe, 27, 0xe8edf2, P::Stars, 0xf6c453, G::Cross, 0xf6b83c, H::Twist, 0x5a1f5c, 0xf6c453, O::Gem, 0xf0624d},
    {B::Cleaver, 34, 0xf6c453, P::Grooves, 0xfff0b8, G::None, 0, H::Rivets, 0x7a1f2b, 0xf6c453, O::Cap, 0},
    {B::Claw, 28, 0xe8edf2, P::Waves, 0xf6c453, G::Ring, 0xf6b83c, H::Scales, 0x14263a, 0xf6c453, O::Ring, 0},
    {B::Serrated, 28, 0xf6c453, P::Fuller, 0, G::Spikes, 0xe8edf2, H::Wrap, 0x0d6e69, 0xf6c453, O::Gem, 0x8d5ae6},
    {B::Hook, 30, 0xe8edf2, P::Hex, 0xf6c453, G::Wings, 0xf6b83c, H::Rings, 0x6b0f1a, 0xf6b83c, O::Gem, 0x58c45a},
};

// Page 3: elemental blades (fire, ice, poison, storm, shadow...), glowing.
const Row kElemental[16] = {
    {B::Kris, 28, 0xff6a2b, P::Flames, 0xffd23f, G::Spikes, 0x3a1c12, H::Wrap, 0x2b1710, 0xff6a2b, O::Spike, 0xffd23f, true},
    {B::Leaf, 31, 0x8fdcff, P::Frost, 0xffffff, G::Wings, 0xd8f4ff, H::Twist, 0x1c4f7a, 0xbfeaff, O::Gem, 0x8fdcff, true},
    {B::Claw, 29, 0x7be23d, P::Dots, 0xd6ff9a, G::Ring, 0x2b3d17, H::Scales, 0x2b3d17, 0x7be23d, O::Ring, 0, true},
    {B::Scimitar, 31, 0xffe14d, P::Cracks, 0xffffff, G::Spikes, 0x2a3a8a, H::Wrap, 0x1a2356, 0xffe14d, O::Spike, 0xffe14d, true},
    {B::Dagger, 31, 0x3a2a5e, P::Glow, 0xb98cff, G::Wings, 0x1d1433, H::Twist, 0x1d1433, 0xb98cff, O::Gem, 0xb98cff, true},
    {B::Sword, 30, 0x4fd6c4, P::Waves, 0xd0fff8, G::Cross, 0x0d6e69, H::Wrap, 0x0b3d3a, 0x4fd6c4, O::Gem, 0xffffff, true},
    {B::Bowie, 32, 0x2b2b2b, P::Cracks, 0xff7a1a, G::Bar, 0x1a1a1a, H::Grip, 0x3a1c12, 0xff7a1a, O::Cap, 0, true},
    {B::Katana, 21, 0xe4f6ff, P::Frost, 0x8fdcff, G::Disc, 0x6fb7e0, H::Wrap, 0x123a66, 0xe4f6ff, O::Cap, 0, true},
    {B::Hook, 30, 0xff4fa3, P::Stars, 0xffe0f0, G::Wings, 0x6b1f4a, H::Twist, 0x6b1f4a, 0xff9fd0, O::Gem, 0xffe0f0, true},
    {B::Needle, 31, 0x9be15d, P::Glow, 0xf6ffd0, G::Ring, 0x3d5a1e, H::Rings, 0x5a3b28, 0x9be15d, O::Ball, 0xf6ffd0, true},
    {B::Axe, 27, 0xc83c1e, P::Flames, 0xffb02e, G::Spikes, 0x2b1710, H::Rings, 0x2b1710, 0xffb02e, O::Spike, 0, true},
    {B::Tanto, 29, 0x7a5cff, P::Cracks, 0xe2dbff, G::Disc, 0x2a1d66, H::Wrap, 0x2a1d66, 0xb7a6ff, O::Cap, 0, true},
    {B::Serrated, 28, 0x00c2a8, P::Glow, 0xe0fff8, G::Bolster, 0x0b3d3a, H::Scales, 0x0b3d3a, 0x00c2a8, O::Gem, 0x00c2a8, true},
    {B::Double, 30, 0xffd23f, P::Cracks, 0xffffff, G::Wings, 0x8a5a00, H::Twist, 0x3a2600, 0xffd23f, O::Gem, 0xffffff, true},
    {B::Cleaver, 34, 0x1e2a38, P::Hex, 0x4fd6c4, G::None, 0, H::Grip, 0x0b1826, 0x4fd6c4, O::Cap, 0, true},
    {B::Chef, 31, 0xb6f0ff, P::Frost, 0xffffff, G::Bolster, 0x6fb7e0, H::Rivets, 0x1c4f7a, 0xd8f4ff, O::Gem, 0x8fdcff, true},
};

// Page 4: neon tech blades, dark bodies with bright edges.
const Row kTech[16] = {
    {B::Tanto, 29, 0x1e2a38, P::Hex, 0x4fd6c4, G::Bolster, 0x4fd6c4, H::Grip, 0x2b3945, 0x4fd6c4, O::Cap, 0, true},
    {B::Sword, 30, 0x23263a, P::Grid, 0xff4fa3, G::Bar, 0xff4fa3, H::Rings, 0x16182a, 0xff4fa3, O::Ball, 0xff4fa3, true},
    {B::Claw, 29, 0x1b2f24, P::Hex, 0x7be23d, G::Ring, 0x7be23d, H::Grip, 0x13211a, 0x7be23d, O::Ring, 0, true},
    {B::Dagger, 31, 0x2a1f3d, P::Glow, 0xb98cff, G::Spikes, 0xb98cff, H::Rings, 0x1a1426, 0xb98cff, O::Gem, 0xb98cff, true},
    {B::Katana, 21, 0x12202e, P::Grid, 0x3bd5ff, G::Disc, 0x3bd5ff, H::Wrap, 0x0b1826, 0x3bd5ff, O::Cap, 0, true},
    {B::Cleaver, 34, 0x2e2a1d, P::Hex, 0xffd23f, G::None, 0, H::Rivets, 0x1d1a10, 0xffd23f, O::Cap, 0, true},
    {B::Scimitar, 31, 0x1d2333, P::Glow, 0xff6a2b, G::Spikes, 0xff6a2b, H::Grip, 0x12151f, 0xff6a2b, O::Spike, 0, true},
    {B::Needle, 31, 0x1e2a38, P::Grooves, 0x4fd6c4, G::Ring, 0x4fd6c4, H::Rings, 0x0b1826, 0x4fd6c4, O::Ball, 0, true},
    {B::Serrated, 28, 0x2b2335, P::Grid, 0xff4fa3, G::Bolster, 0xff4fa3, H::Grip, 0x1a1426, 0xff4fa3, O::Cap, 0, true},
    {B::Axe, 27, 0x1f2a22, P::Grooves, 0x7be23d, G::Bar, 0x7be23d, H::Rings, 0x13211a, 0x7be23d, O::Cap, 0, true},
    {B::Bowie, 32, 0x20283a, P::Hex, 0x3b8ee8, G::Cross, 0x3b8ee8, H::Wrap, 0x121826, 0x3b8ee8, O::Ball, 0x3bd5ff, true},
    {B::Leaf, 31, 0x302020, P::Glow, 0xff5a4d, G::Wings, 0xff5a4d, H::Twist, 0x1d1212, 0xff5a4d, O::Gem, 0xff5a4d, true},
    {B::Double, 30, 0x222a30, P::Grid, 0xffd23f, G::Ring, 0xffd23f, H::Grip, 0x151a1e, 0xffd23f, O::Gem, 0xffd23f, true},
    {B::Kris, 27, 0x1b2433, P::Glow, 0x3bd5ff, G::Wings, 0x3bd5ff, H::Rings, 0x0b1826, 0x3bd5ff, O::Spike, 0, true},
    {B::Hook, 30, 0x291d33, P::Hex, 0xff4fa3, G::Bolster, 0xb98cff, H::Grip, 0x1a1426, 0xff4fa3, O::Cap, 0, true},
    {B::Chef, 31, 0x1e2a38, P::Grid, 0x7be23d, G::Bolster, 0x7be23d, H::Rivets, 0x0b1826, 0x7be23d, O::Cap, 0, true},
};

// Page 8: wild-made knives of bone, stone, obsidian, wood and horn.
const Row kWild[16] = {
    {B::Leaf, 31, 0x8a8f96, P::Cracks, 0x5d636a, G::Bar, 0x6b4a2b, H::Wrap, 0x8c5b30, 0xd8c7a0, O::None, 0},
    {B::Needle, 31, 0xf1e6cf, P::Grooves, 0xcdbb95, G::Ring, 0xe3d3ad, H::Rings, 0xe3d3ad, 0x9c8560, O::Ball, 0},
    {B::Dagger, 31, 0x2a2438, P::Cracks, 0x6a5a90, G::Bar, 0x6b4a2b, H::Wrap, 0x5a3b28, 0xc98a4b, O::Gem, 0x8d5ae6},
    {B::Claw, 29, 0xefe3c8, P::Grooves, 0xcdbb95, G::None, 0, H::Wrap, 0x6b3e1f, 0xe3d3ad, O::None, 0},
    {B::Axe, 27, 0x7d858c, P::Cracks, 0x4f555b, G::Bar, 0x4a2e1e, H::Rings, 0xa8733f, 0x4a2e1e, O::Cap, 0},
    {B::Bowie, 32, 0xc98a4b, P::Waves, 0x8c5b30, G::Bar, 0x5a3b28, H::Plain, 0x8c5b30, 0, O::Cap, 0},
    {B::Kris, 27, 0x3a2f25, P::Dots, 0xe3d3ad, G::Wings, 0xe3d3ad, H::Scales, 0x5a3b28, 0xe3d3ad, O::Spike, 0xf0624d},
    {B::Tanto, 29, 0x9aa39a, P::Cracks, 0x5f6a5f, G::Disc, 0x4a2e1e, H::Wrap, 0x2f3b2a, 0xa8b48a, O::Cap, 0},
    {B::Scimitar, 31, 0xf1e6cf, P::Dots, 0x9c8560, G::Spikes, 0x6b4a2b, H::Wrap, 0x3a2416, 0xf0624d, O::Spike, 0},
    {B::Hook, 30, 0x56606a, P::Waves, 0x8a96a1, G::Bolster, 0x3a2416, H::Plain, 0x6b4a2b, 0, O::Cap, 0},
    {B::Sword, 30, 0x1e1a2a, P::Cracks, 0x8d5ae6, G::Cross, 0x6b4a2b, H::Wrap, 0x3a2416, 0xe3d3ad, O::Gem, 0x58c45a},
    {B::Chef, 31, 0xb3a58c, P::Waves, 0x8a7b60, G::Bolster, 0x5a3b28, H::Rivets, 0x8c5b30, 0xe3d3ad, O::Cap, 0},
    {B::Double, 30, 0xe3d3ad, P::Grooves, 0xb8a27a, G::Ring, 0x5a3b28, H::Wrap, 0x5a3b28, 0xf6b83c, O::Ball, 0},
    {B::Cleaver, 34, 0x6e7780, P::Cracks, 0x454c53, G::None, 0, H::Rings, 0x8c5b30, 0x3a2416, O::Cap, 0},
    {B::Serrated, 28, 0xf1e6cf, P::Grooves, 0xcdbb95, G::Bolster, 0x3a2416, H::Wrap, 0x2f3b2a, 0xe3d3ad, O::None, 0},
    {B::Katana, 21, 0x3a3545, P::Waves, 0x7d7590, G::Disc, 0x6b4a2b, H::Wrap, 0x5a3b28, 0xe3d3ad, O::Cap, 0},
};

// Page 9: toy-box knives, playful objects turned blades.
const Row kToys[16] = {
    {B::Needle, 31, 0xffd23f, P::Segments, 0xf6b83c, G::Bar, 0xf0a0a0, H::Rings, 0xf0a0a0, 0xc9d6de, O::Cap, 0},      // pencil
    {B::Sword, 30, 0xffffff, P::Spiral, 0xe8413a, G::Bar, 0x58c45a, H::Twist, 0xffffff, 0xe8413a, O::Ball, 0},        // candy cane
    {B::Leaf, 31, 0xff9f43, P::Grooves, 0xd9782a, G::Wings, 0x58c45a, H::Plain, 0x58c45a, 0, O::None, 0},            // carrot
    {B::Dagger, 31, 0x6ec6ff, P::Dots, 0xffffff, G::Cross, 0xffd23f, H::Wrap, 0xf0624d, 0xffffff, O::Ball, 0xffd23f}, // toy sword
    {B::Chef, 31, 0xfff1c1, P::Sprinkles, 0, G::Bolster, 0xff7eb6, H::Rings, 0xc98a4b, 0xf6d7a8, O::Cap, 0},          // ice cream
    {B::Cleaver, 34, 0x58c45a, P::Checker, 0x2f8a3b, G::None, 0, H::Rivets, 0xffffff, 0x58c45a, O::Cap, 0},           // board game
    {B::Scimitar, 31, 0xffe066, P::Grooves, 0xe0b84a, G::Bar, 0x7a5a2b, H::Plain, 0xffe066, 0, O::None, 0},          // banana
    {B::Bowie, 32, 0xff6b6b, P::Stars, 0xffffff, G::Ring, 0x3b8ee8, H::Grip, 0x3b8ee8, 0xffffff, O::Ring, 0},         // party
    {B::Katana, 21, 0x2f80ed, P::Segments, 0x56ccf2, G::Disc, 0xf2c94c, H::Wrap, 0xeb5757, 0xffffff, O::Cap, 0},      // brick toy
    {B::Claw, 29, 0x9b51e0, P::Dots, 0xf2c94c, G::Ring, 0xf2c94c, H::Rings, 0x27ae60, 0xf2c94c, O::Ring, 0},
    {B::Tanto, 29, 0xeb5757, P::Checker, 0xffffff, G::Disc, 0x333333, H::Wrap, 0x333333, 0xeb5757, O::Cap, 0},        // racing
    {B::Kris, 27, 0x56ccf2, P::Waves, 0xffffff, G::Wings, 0xf2994a, H::Scales, 0xf2994a, 0xffe0b0, O::Ball, 0xffffff}, // fish
    {B::Axe, 27, 0xbdbdbd, P::Stripes, 0xf2c94c, G::Bar, 0x333333, H::Rings, 0xf2c94c, 0x333333, O::Cap, 0},          // toy axe
    {B::Double, 30, 0xff7eb6, P::Sprinkles, 0, G::Ring, 0xffffff, H::Twist, 0xffffff, 0xff7eb6, O::Gem, 0x56ccf2},
    {B::Hook, 30, 0x6fcf97, P::Segments, 0xf2f2f2, G::Bolster, 0xf2994a, H::Grip, 0xf2994a, 0xffffff, O::Cap, 0},
    {B::Serrated, 28, 0xf2c94c, P::Holes, 0xd9a441, G::Bolster, 0xf2994a, H::Rivets, 0x9b51e0, 0xffffff, O::Cap, 0},  // cheese grater
};

// Boss knives, themed on the boss they come from.
const std::map<int, Row> kBoss = {
    {1045, {B::Cleaver, 34, 0xffd23f, P::Holes, 0xe0a526, G::None, 0, H::Rivets, 0xf6b83c, 0xfff1c1, O::Cap, 0}},  // cheese
    {1034, {B::Leaf, 31, 0xe8413a, P::Dots, 0xff9a8a, G::Spikes, 0x58c45a, H::Plain, 0x2f8a3b, 0, O::None, 0}},  // tomato
    {1035, {B::Dagger, 31, 0xffe14d, P::Segments, 0xfff6b0, G::Bar, 0xfff6b0, H::Rings, 0x9be15d, 0xffe14d, O::Ball, 0xffe14d}},  // lemon
    {1052, {B::Tanto, 29, 0xfaf6ee, P::Dots, 0xe9e1d0, G::Disc, 0xf0624d, H::Wrap, 0x1f3326, 0x58c45a, O::Cap, 0}},  // sushi
    {1051, {B::Sword, 30, 0xf0624d, P::Segments, 0xf6b83c, G::Ring, 0xffffff, H::Rings, 0x3b8ee8, 0xf6b83c, O::Ball, 0xffffff}},  // fortune wheel
    {1053, {B::Chef, 31, 0xf6c68a, P::Sprinkles, 0, G::Bolster, 0xff7eb6, H::Plain, 0xff7eb6, 0, O::Ring, 0}},  // donut
    {1037, {B::Saw, 28, 0x2b2f36, P::Grooves, 0x555b63, G::Ring, 0xa6b0b8, H::Grip, 0x1d2025, 0x555b63, O::Ring, 0}},  // tire
    {1048, {B::Axe, 27, 0xcad6df, P::Waves, 0x9aa8b2, G::Bar, 0xc98a4b, H::Wrap, 0x8c5b30, 0xe3d3ad, O::Spike, 0}},  // viking
    {1047, {B::Kris, 27, 0x1d1f24, P::Grooves, 0x3a3d44, G::Disc, 0xf0624d, H::Rings, 0x1d1f24, 0xf0624d, O::Ball, 0xf0624d}},  // vinyl
    {1044, {B::Serrated, 28, 0x9aa8b2, P::Hex, 0x6f7d88, G::Ring, 0xf6b83c, H::Rings, 0x44515c, 0xf6b83c, O::Ring, 0}},  // gear
    {1049, {B::Needle, 31, 0xe8413a, P::Segments, 0xffffff, G::Ring, 0xf6b83c, H::Rings, 0xf6b83c, 0x8c5b30, O::Gem, 0x17a398}},  // compass
    {1054, {B::Bowie, 32, 0xe8413a, P::Dots, 0xffe14d, G::Bolster, 0xffe14d, H::Rings, 0xe8413a, 0xffe14d, O::Ball, 0x58c45a}},  // doll
    {1050, {B::Claw, 29, 0x5b3f8f, P::Stars, 0xfff0b8, G::Wings, 0x44306f, H::Grip, 0x3a2a6e, 0xff9ec4, O::Spike, 0xff9ec4}},  // bat
    {1033, {B::Scimitar, 31, 0xe6ecf2, P::Holes, 0xc8d2da, G::Wings, 0x3b4a6b, H::Twist, 0x1c2a4a, 0xe6ecf2, O::Gem, 0xffe14d}},  // moon
    {1046, {B::Sword, 30, 0xe8413a, P::Checker, 0xffffff, G::Disc, 0xffffff, H::Rings, 0x1d1f24, 0xe8413a, O::Ball, 0xffffff}},  // poker chip
    {1038, {B::Dagger, 31, 0x8fe8ff, P::Cracks, 0xffffff, G::Spikes, 0xc8f4ff, H::Twist, 0x2a6b8a, 0x8fe8ff, O::Gem, 0x8fe8ff, true}},  // diamond
    {1500, {B::Leaf, 31, 0xf6efe2, P::Holes, 0xd6cbb5, G::Ring, 0x9aa8b2, H::Rings, 0x5b7fb8, 0xffffff, O::Ring, 0}},  // shirt button
    {1501, {B::Needle, 31, 0xff7eb6, P::Waves, 0xffc0da, G::Bar, 0xffffff, H::Twist, 0xff7eb6, 0xffffff, O::Ball, 0xff7eb6}},  // wool ball
    {1502, {B::Sword, 30, 0xffffff, P::Spiral, 0xff4fa3, G::Wings, 0x4fd6c4, H::Twist, 0xffffff, 0x4fd6c4, O::Gem, 0xff4fa3}},  // candy
    {1503, {B::Tanto, 29, 0xe8413a, P::Stripes, 0xffffff, G::Disc, 0xc9d6de, H::Rings, 0xc9d6de, 0x7f939f, O::Ring, 0}},  // soda can
    {1504, {B::Cleaver, 34, 0xf2b05e, P::Grid, 0xc98238, G::None, 0, H::Rivets, 0xffe9a8, 0xc98238, O::Cap, 0}},  // waffle
    {1505, {B::Bowie, 32, 0xd9a45b, P::Checker, 0xb07a36, G::Bar, 0x8c5b30, H::Wrap, 0x8c5b30, 0xe8c58a, O::Cap, 0}},  // basket
    {1506, {B::Double, 30, 0xffffff, P::Segments, 0xf0624d, G::Ring, 0xf0624d, H::Rings, 0xf0624d, 0xffffff, O::Ring, 0}},  // life belt
    {1507, {B::Saw, 28, 0xd3dde5, P::Hex, 0xb8c5cf, G::Bolster, 0xf0624d, H::Grip, 0xf0624d, 0x2b2f36, O::Cap, 0}},  // saw
    {1700, {B::Leaf, 31, 0xff4f6b, P::Glow, 0xffd0d8, G::Ring, 0xffffff, H::Twist, 0xffffff, 0xff4f6b, O::Gem, 0xff4f6b, true}},  // balloon
    {1701, {B::Katana, 21, 0xf6b83c, P::Holes, 0x3a6b8a, G::Disc, 0xc0801e, H::Rings, 0x2a6b8a, 0xf6b83c, O::Gem, 0x8fe8ff, true}},  // aqua suit
    {1702, {B::Dagger, 31, 0xd8e4ff, P::Checker, 0xa8bcff, G::Wings, 0xff4fa3, H::Twist, 0x8d5ae6, 0xff4fa3, O::Gem, 0xffd23f, true}},  // disco
    {1703, {B::Cleaver, 34, 0x2b2f36, P::Grid, 0xff7a1a, G::None, 0, H::Rivets, 0x8c5b30, 0xc9d6de, O::Cap, 0, true}},  // grill
    {1704, {B::Sword, 30, 0xe4ebf0, P::Fuller, 0, G::Cross, 0xf6b83c, H::Wrap, 0x3b4a8a, 0xf6b83c, O::Gem, 0xe8413a, true}},  // knight
    {1705, {B::Claw, 29, 0x4fd6c4, P::Spiral, 0xbff5ec, G::Ring, 0xffffff, H::Grip, 0x2b3945, 0x4fd6c4, O::Ring, 0, true}},  // fan
    {1706, {B::Tanto, 29, 0x2b2f36, P::Holes, 0x3b8ee8, G::Bolster, 0xc9d6de, H::Grip, 0x1d2025, 0xc9d6de, O::Gem, 0x3b8ee8, true}},  // camera
    {1707, {B::Chef, 31, 0xe8a85a, P::Grid, 0xc47a2c, G::Wings, 0xe8413a, H::Rings, 0xe8413a, 0xffe9a8, O::Gem, 0x58c45a, true}},  // apple pie
};

// Unpacks a row into a full KnifeDesign. Every field of the design is written, so none of its
// presets reaches the result, and page knives and boss knives share the same rules for filling
// gaps. Two values can be derived instead of copied: the gem when it is 0, and the guard colour
// when there is no guard. The row is only read and the design is returned by value, so a caller
// may change it without touching the tables. The seed is passed in because rows hold none.
KnifeDesign fromRow(const Row& r, uint32_t seed) {
  KnifeDesign d;
  d.blade = r.blade;
  d.bladeWidth = r.width;
  // Colours are converted here, on each call, and not in the tables. That keeps a page table a
  // block of plain constants that needs no code at program start.
  d.bladeColor = hex(r.bladeColor);
  d.pattern = r.pattern;
  d.patternColor = hex(r.patternColor);
  d.guard = r.guard;
  d.guardColor = hex(r.guardColor);
  d.handle = r.handle;
  d.handleColor = hex(r.handleColor);
  d.accent = hex(r.accent);
  d.pommel = r.pommel;
  // The test looks at the number and not at the pommel kind. The classic needle has a Ball and 0,
  // so its gem is coral; the classic dagger, also with a Ball, states 0xf0624d and keeps it. Rows
  // with a Cap and 0 get coral as well.
  d.gem = r.gem ? hex(r.gem) : pal::coral;
  d.glow = r.glow;
  // knifeDesign passes the knife's id, so a knife has the same seed on every run, and two ids that
  // land on the same row still differ in it.
  d.seed = seed;
  // Has to come after handleColor is set, or the shade would be made from the preset wood. The
  // guard kind decides, so a colour written in a row with Guard::None is dropped. The classic
  // cleaver, for example, has no guard, 0 as guard colour and 0x2a2d33 as handle: guardColor is
  // first hex(0), then darker(hex(0x2a2d33), 0.3). Without this step the design would keep the
  // converted 0.
  if (d.guard == Guard::None) d.guardColor = darker(d.handleColor, 0.3);
  return d;
}

}  // namespace

// Picks the row for a knife and seeds it with the id. Boss ids are looked up first; any other id
// is placed by page and slot alone and then affects only the seed. No input is refused: an
// unlisted page uses the classic table and the slot is wrapped. Seven tables of 16 rows plus 32
// boss entries make 144 rows. Because kBoss is a map built at program start, this must not be
// called while a global in another source file is being initialized.
KnifeDesign knifeDesign(int id, int page, int slot) {
  const auto boss = kBoss.find(id);
  // Returns before page and slot are looked at, so id 1045 gives the cheese cleaver wherever the
  // shop puts it. Adding a page knife's id to kBoss would likewise switch that knife to the boss
  // row. A negative id would wrap to a large seed, as the cast is modulo 2^32.
  if (boss != kBoss.end()) return fromRow(boss->second, static_cast<uint32_t>(id));
  // Starting from the classic table sets the pointer for page 0 and for every page the switch does
  // not name. The pointer carries no length, so each table it can point to must hold the 16 rows
  // that the index below assumes.
  const Row* table = kClassic;
  switch (page) {
    case 1: table = kCandy; break;
    case 2: table = kRoyal; break;
    case 3: table = kElemental; break;
    case 4: table = kTech; break;
    // The cases go from 4 to 8. Pages 5, 6 and 7 reach the default and use the classic rows, so
    // page 5, slot 4 gives the same cleaver as page 0, slot 4. A new table needs its own case here
    // to be selected at all.
    case 8: table = kWild; break;
    case 9: table = kToys; break;
    default: break;
  }
  // Wraps any slot into 0 to 15. The remainder in C++ keeps the sign of the left side, so a bare
  // slot % 16 would turn -1 into an index before the table; adding 16 and taking the remainder
  // again prevents that. Slot -1 goes through -1 and 15 to 15, the last row; slot 18 goes through
  // 2 and 18 to 2, which on page 3 is the glowing claw of half width 29. A table written with
  // fewer than 16 rows would still compile, its tail zero-filled: chef blades of width 0.
  return fromRow(table[((slot % 16) + 16) % 16], static_cast<uint32_t>(id));
}

}  // namespace assetgen
