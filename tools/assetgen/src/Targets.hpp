// Target faces: the twelve wooden logs and the 34 themed bosses, each a disc.
#pragma once

#include "Manifest.hpp"
#include "Style.hpp"

namespace assetgen {

// Reference diameter of a target face in skeleton units (the HDR atlas pixels).
inline constexpr double kTargetSize = 512;

enum class TargetLook { Normal, Phase2 };

// Draws the face centred on (0, 0) with radius r. Phase2 is the changed look of the
// bosses that have one; others ignore it.
void drawTarget(cairo_t* cr, int number, double r, TargetLook look = TargetLook::Normal);
bool hasOwnPhase2(int number);

void drawWoodLog(cairo_t* cr, int variety, double r);
void drawBossA(cairo_t* cr, int number, double r, TargetLook look);  // 12..28
void drawBossB(cairo_t* cr, int number, double r, TargetLook look);  // 29..45

// The cracks shown on targets without a changed look of their own in the second phase.
void drawCracks(cairo_t* cr, double r);

}  // namespace assetgen
