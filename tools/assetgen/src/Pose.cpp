/*
 * Turns keyframes into bone matrices and draws the attached pictures through them. The constructor
 * rasterises the regions once; draw then takes the matrices from pose and goes through the slots
 * in stored order, so later slots cover earlier ones, with find choosing each attachment.
 * setupBounds goes the same way without an animation and measures corners instead of painting. The
 * skeleton is held by reference and must outlive the Poser.
 */
#include "Pose.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Value of a track at t, held flat before the first key and after the last; keys must be in
// ascending time. `second` picks b instead of a. With a = 10 at time 0 and 20 at time 2, an eased
// fraction of 0.25 gives 12.5. An empty track gives def, which callers choose to change nothing: 0
// where they add, 1 where they multiply.
double sample(const std::vector<Key>& ks, double t, bool second, double def) {
  if (ks.empty()) return def;
  if (t <= ks.front().time) return second ? ks.front().b : ks.front().a;
  for (size_t i = 0; i + 1 < ks.size(); ++i) {
    if (t < ks[i + 1].time) {
      const double span = ks[i + 1].time - ks[i].time;
      const double u = span > 0 ? easeValue(ks[i].ease, (t - ks[i].time) / span) : 1;
      const double v0 = second ? ks[i].b : ks[i].a, v1 = second ? ks[i + 1].b : ks[i + 1].a;
      return v0 + (v1 - v0) * u;
    }
  }
  return second ? ks.back().b : ks.back().a;
}

uint32_t sampleColor(const std::vector<ColorKey>& ks, double t, uint32_t def) {
  if (ks.empty()) return def;
  if (t <= ks.front().time) return ks.front().rgba;
  for (size_t i = 0; i + 1 < ks.size(); ++i) {
    if (t < ks[i + 1].time) {
      // Stepped holds the earlier colour until the next key; every other ease is blended linearly
      // here.
      if (ks[i].ease == Ease::Stepped) return ks[i].rgba;
      const double u = (t - ks[i].time) / std::max(1e-9, ks[i + 1].time - ks[i].time);
      uint32_t out = 0;
      for (int sh = 0; sh < 32; sh += 8) {
        // Each byte is blended by itself so that no channel carries into its neighbour: 0 to 255
        // at u = 0.5 is 127.5, rounded to 128.
        const double a = (ks[i].rgba >> sh) & 255, b = (ks[i + 1].rgba >> sh) & 255;
        out |= static_cast<uint32_t>(std::lround(a + (b - a) * u)) << sh;
      }
      return out;
    }
  }
  return ks.back().rgba;
}

}  // namespace

Poser::Poser(const SkeletonData& s, double regionScale) : s_(s), scale_(regionScale) {
  for (const auto& r : s.regions) images_[r.name] = render(r.width, r.height, regionScale, r.draw);
}

// Gives one matrix per bone, in bone order, from bone space to skeleton space. Keys are relative
// to the setup pose: rotation and translation are added, scale is multiplied. A null animation
// gives the setup pose itself.
std::vector<Poser::World> Poser::pose(const Animation* anim, double t) const {
  std::vector<World> w(s_.bones.size());
  for (size_t i = 0; i < s_.bones.size(); ++i) {
    const Bone& b = s_.bones[i];
    double x = b.x, y = b.y, rot = b.rotation, sx = b.scaleX, sy = b.scaleY;
    if (anim) {
      auto it = anim->bones.find(b.name);
      if (it != anim->bones.end()) {
        rot += sample(it->second.rotate, t, false, 0);
        x += sample(it->second.translate, t, false, 0);
        y += sample(it->second.translate, t, true, 0);
        sx *= sample(it->second.scale, t, false, 1);
        sy *= sample(it->second.scale, t, true, 1);
      }
    }
    const double r = rot * M_PI / 180;
    // Scale first, then rotation, then the offset. At 90 degrees with scale 2 by 1, the point (1,
    // 0) lands on (0, 2) before the offset.
    World local{std::cos(r) * sx, -std::sin(r) * sy, std::sin(r) * sx, std::cos(r) * sy, x, y};
    // Only earlier bones are searched, because the parent's matrix must already be in w: the
    // skeleton has to list parents before children. The bone count stands for "no parent", and
    // such a bone keeps its local matrix.
    size_t p = s_.bones.size();
    for (size_t j = 0; j < i; ++j)
      if (s_.bones[j].name == b.parent) p = j;
    if (p == s_.bones.size()) {
      w[i] = local;
    } else {
      const World& P = w[p];
      w[i] = {P.a * local.a + P.b * local.c, P.a * local.b + P.b * local.d,
              P.c * local.a + P.d * local.c, P.c * local.b + P.d * local.d,
              P.a * local.x + P.b * local.y + P.x, P.c * local.x + P.d * local.y + P.y};
    }
  }
  return w;
}

// The named skin wins and "default" fills the gaps; slot and name must both match. The pointer
// leads into the skeleton data, null if neither skin has it.
const Attachment* Poser::find(const std::string& skin, const std::string& slot,
                              const std::string& name) const {
  for (const auto& sk : s_.skins)
    if (sk.name == skin)
      for (const auto& [sl, a] : sk.attachments)
        if (sl == slot && a.name == name) return &a;
  for (const auto& sk : s_.skins)
    if (sk.name == "default")
      for (const auto& [sl, a] : sk.attachments)
        if (sl == slot && a.name == name) return &a;
  return nullptr;
}

void Poser::draw(cairo_t* cr, const Animation* anim, double t, const std::string& skin) const {
  const auto world = pose(anim, t);
  for (const auto& slot : s_.slots) {
    std::string att = slot.attachment;
    uint32_t color = slot.color;
    if (anim) {
      auto it = anim->slots.find(slot.name);
      if (it != anim->slots.end()) {
        color = sampleColor(it->second.rgba, t, color);
        // The last key at or before t wins, and a key without a name hides the slot. Before the
        // first key the setup attachment stays. The small tolerance keeps rounding in t from
        // missing a key that falls on it.
        for (const auto& k : it->second.attachment)
          if (k.time <= t + 1e-9) att = k.name ? *k.name : std::string();
      }
    }
    if (att.empty()) continue;
    const Attachment* a = find(skin, slot.name, att);
    if (!a) continue;
    auto img = images_.find(a->path);
    if (img == images_.end()) continue;
    size_t bi = 0;
    for (size_t j = 0; j < s_.bones.size(); ++j)
      if (s_.bones[j].name == slot.bone) bi = j;
    const World& W = world[bi];
    // A bone scaled to nothing draws nothing (and would break cairo's matrix).
    if (std::abs(W.a * W.d - W.b * W.c) < 1e-9 || a->scaleX == 0 || a->scaleY == 0) continue;
    cairo_save(cr);
    cairo_matrix_t m;
    // Cairo takes the matrix column by column, so c comes before b.
    cairo_matrix_init(&m, W.a, W.c, W.b, W.d, W.x, W.y);
    cairo_transform(cr, &m);
    cairo_translate(cr, a->x, a->y);
    cairo_rotate(cr, a->rotation * M_PI / 180);
    cairo_scale(cr, a->scaleX, a->scaleY);
    // Image rows run downwards; skeleton y runs up.
    cairo_translate(cr, -a->width / 2, a->height / 2);
    const double iw = cairo_image_surface_get_width(img->second.get());
    const double ih = cairo_image_surface_get_height(img->second.get());
    // Divides by the real pixel size, since that was rounded: a region 101 units wide at scale
    // 0.25 has 25 pixels, so on an attachment of equal width each covers 4.04 units.
    cairo_scale(cr, a->width / iw, -a->height / ih);
    cairo_set_source_surface(cr, img->second.get(), 0, 0);
    // Only the lowest byte, the alpha, takes effect; the picture is not tinted.
    cairo_paint_with_alpha(cr, (color & 255) / 255.0);
    cairo_restore(cr);
  }
}

void Poser::setupBounds(const std::string& skin, double out[4]) const {
  const auto world = pose(nullptr, 0);
  // Inverted limits, so the first corner replaces all four; still being inverted at the end means
  // nothing was attached.
  out[0] = out[1] = 1e9;
  out[2] = out[3] = -1e9;
  for (const auto& slot : s_.slots) {
    if (slot.attachment.empty()) continue;
    const Attachment* a = find(skin, slot.name, slot.attachment);
    if (!a) continue;
    size_t bi = 0;
    for (size_t j = 0; j < s_.bones.size(); ++j)
      if (s_.bones[j].name == slot.bone) bi = j;
    const World& W = world[bi];
    for (int cx = -1; cx <= 1; cx += 2)
      for (int cy = -1; cy <= 1; cy += 2) {
        const double lx = a->x + cx * a->width * a->scaleX / 2, ly = a->y + cy * a->height * a->scaleY / 2;
        const double x = W.a * lx + W.b * ly + W.x, y = W.c * lx + W.d * ly + W.y;
        out[0] = std::min(out[0], x);
        out[1] = std::min(out[1], y);
        out[2] = std::max(out[2], x);
        out[3] = std::max(out[3], y);
      }
  }
  // An empty skin gets a 2 by 2 square around the origin, so callers never see inverted bounds.
  if (out[0] > out[2]) out[0] = out[1] = -1, out[2] = out[3] = 1;
}

}  // namespace assetgen
