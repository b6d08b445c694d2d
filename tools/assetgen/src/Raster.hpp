// Turning a drawing function into pixels and PNG bytes.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

// Draws in reference pixels (the HDR set's pixels); the rasteriser scales it per set.
using DrawFn = std::function<void(cairo_t*)>;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Pixel size of a reference length at a set scale; never below one pixel.
int scaledSize(double reference, double scale);

Surface render(double width, double height, double scale, const DrawFn& draw);
// White copy of the surface's alpha: the silhouettes tinted by code.
Surface silhouette(cairo_surface_t* src);
// Grey copy (same alpha, desaturated colour): the disabled "_g" images.
Surface desaturate(cairo_surface_t* src);
std::vector<unsigned char> encodePng(cairo_surface_t* s);

}  // namespace assetgen
