// The ships' tiles and the backgrounds of a run: everything that scrolls
// tiles seamlessly, so every detail is drawn with its wrapped copies.
#include <cmath>
#include <vector>

#include "picture.h"

namespace datagen {
namespace {

// A ridge line periodic over `width`: integer harmonics only.
struct Ridge {
  // Mean height of the line in pixels; the harmonics swing it up and down around this value.
  double base;
  // Each pair is an amplitude in pixels and a phase in radians; the entry at index i makes first_k
  // + i whole cycles across the width.
  std::vector<std::pair<double, double>> harmonics;  // amplitude, phase; k = index + 1
  // Cycle count of the first harmonic: the far mountains in FieldBackFormula use 3, so their five
  // terms make 3 to 7 cycles over 1280 px.
  int first_k = 1;
  // Every term has a whole number of cycles per width, so At(x + width) equals At(x) and the right
  // edge meets the left when tiled. For the far islands (first term 10 at phase 0.5, k = 2) that
  // term adds about 4.8 at both x = 0 and x = 640.
  double At(double x, double width) const {
    double y = base;
    for (std::size_t i = 0; i < harmonics.size(); ++i) {
      y += harmonics[i].first * std::sin(2 * M_PI * (first_k + i) * x / width + harmonics[i].second);
    }
    return y;
  }
};

// Traces a closed path from the bottom-left corner along the ridge and back along the bottom edge,
// then fills it; top_y and height go to FillVertical as the fill's two ends, whatever course the
// ridge takes.
void FillBelowRidge(cairo_t* cr, const Ridge& r, double width, double height, Rgb top, Rgb bottom,
                    double top_y) {
  cairo_move_to(cr, 0, height);
  // Samples every 2 px; with the even widths used here the last sample falls exactly on width.
  for (int x = 0; x <= width; x += 2) cairo_line_to(cr, x, r.At(x, width));
  cairo_line_to(cr, width, height);
  cairo_close_path(cr);
  FillVertical(cr, top_y, top, height, bottom);
}

// Six overlapping ellipses scaled by s, each 0.8 as tall as wide, drawn twice: first in shade
// moved down by 0.12 s, then in light at the true place, so the shade shows only as a rim along
// the underside.
void Cloud(cairo_t* cr, double x, double y, double s, Rgb light, Rgb shade, double alpha) {
  // Each row is an x offset, a y offset and a radius, all in units of s.
  const double parts[6][3] = {{0, 0, 1.0}, {-1.0, 0.25, 0.7}, {1.0, 0.2, 0.75}, {-0.45, -0.45, 0.75},
                              {0.5, -0.35, 0.8}, {1.7, 0.35, 0.5}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& p : parts) {
      Ellipse(cr, x + p[0] * s, y + p[1] * s + (pass == 0 ? s * 0.12 : 0), p[2] * s, p[2] * s * 0.8);
    }
    // All six shapes of a pass share one fill, so overlaps get the colour and alpha once.
    SetColor(cr, pass == 0 ? shade : light, alpha);
    cairo_fill(cr);
  }
}

// Draws one detail at shifts of -width, 0 and +width so anything crossing an edge reappears on the
// opposite one. The cloud at x 610 with s 14 reaches past 640; its copy at -30 shows that sliver
// at the left edge.
template <typename F>
void Wrapped(double width, F draw) {
  for (double shift : {-width, 0.0, width}) draw(shift);
}

// Hull planks with a riveted steel band on top; tiles both ways.
void Hull(cairo_t* cr, double ox, double oy) {
  const Rgb plank = Hex(0x9a5b32), plank_dark = Hex(0x6e3d1e), band = Hex(0x5d6470);
  for (int row = 0; row < 4; ++row) {
    const double y = oy + 8 + row * 14;
    // Four rows of 14 px below the 8 px band; the last row's 56 - 3 × 14 is also 14, so the planks
    // end at 64, the tile's bottom.
    cairo_rectangle(cr, ox, y, 128, row == 3 ? 56 - 3 * 14 : 14);
    FillVertical(cr, y, Mix(plank, Hex(0xffffff), 0.12), y + 14, plank);
    cairo_move_to(cr, ox, y + 0.5);
    cairo_line_to(cr, ox + 128, y + 0.5);
    Outline(cr, plank_dark, 1.0);
    // Staggers the seams: 23, 76, then 129 and 182 reduced by 128 to 1 and 54, keeping each seam
    // inside the tile.
    const double seam = ox + std::fmod(23.0 + row * 53.0, 128.0);
    cairo_move_to(cr, seam, y);
    cairo_line_to(cr, seam, y + 14);
    Outline(cr, plank_dark, 1.0);
    Ellipse(cr, seam - 4, y + 7, 1.2, 1.2);
    Ellipse(cr, seam + 4, y + 7, 1.2, 1.2);
    SetColor(cr, plank_dark);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, ox, oy, 128, 8);
  FillVertical(cr, oy, Hex(0xb9c2cc), oy + 8, band);
  // Rivets at 8, 24 … 120; the next tile's first rivet at 128 + 8 keeps the 16 px spacing across
  // the join.
  for (int k = 0; k < 8; ++k) {
    Ellipse(cr, ox + 8 + k * 16, oy + 4.5, 1.6, 1.6);
    SetColor(cr, Hex(0x2f343c));
    cairo_fill(cr);
  }
}

Picture FlatTile() {
  Canvas c(128, 64);
  Hull(c.cr(), 0, 0);
  return MakePicture("chip00.png", c);
}

// Ramp tile: empty above the line from (10, 66) to (110, 2), then flat.
Picture RampTile() {
  Canvas c(128, 64);
  cairo_t* cr = c.cr();
  // Height of the ramp's top edge at x: the line falls 64 px over 100 px, so x = 60 gives 66 - 32
  // = 34; from x 110 on it stays at 2.
  auto surface = [](double x) { return x >= 110 ? 2.0 : 66.0 - 0.64 * (x - 10); };
  cairo_save(cr);
  Polygon(cr, {{10, 66}, {110, 2}, {128, 2}, {128, 64}, {10, 64}});
  cairo_clip(cr);
  // The planks continue the hull below; shift them so rows meet the flat tiles.
  Hull(cr, 0, 0);
  cairo_restore(cr);
  // Steel rim along the ramp and the upper flat, matching the flat tiles' band.
  cairo_save(cr);
  // The rim polygon reaches y = 73, below the tile, so this clip keeps its fill on the canvas.
  cairo_rectangle(cr, 0, 0, 128, 64);
  cairo_clip(cr);
  Polygon(cr, {{10, 66}, {110, 2}, {128, 2}, {128, 8}, {112, 8}, {10, 73}});
  FillVertical(cr, 0, Hex(0xb9c2cc), 64, Hex(0x5d6470));
  for (int k = 0; k < 7; ++k) {
    const double x = 16 + k * 16;
    // Each rivet sits 4.5 px below the surface at its x: x = 64 gives 31.44 + 4.5 = 35.94; x = 112
    // on the flat gives 6.5.
    Ellipse(cr, x, surface(x) + 4.5, 1.6, 1.6);
    SetColor(cr, Hex(0x2f343c));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  return MakePicture("chip01.png", c);
}

// Day over the sea.
Picture FieldBack() {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 640, 480);
  FillVertical(cr, 0, Hex(0x3885eb), 300, Hex(0xb8e3ff));
  // Its radius 90 around x 470 ends at 560, inside the width, so it is drawn once.
  Glow(cr, 470, 90, 90, Hex(0xfffbe0), 0.6);
  Wrapped(640, [&](double shift) { Glow(cr, 470 + shift, 90, 40, Hex(0xffffff), 0.9); });
  // Far islands.
  FillBelowRidge(cr, {292, {{10, 0.5}, {8, 1.7}, {6, 0.2}, {4, 2.2}}, 2}, 640, 480, Hex(0x7fa8c8),
                 Hex(0x6a94b8), 270);
  // Sea.
  cairo_rectangle(cr, 0, 300, 640, 180);
  FillVertical(cr, 300, Hex(0x3c8fd0), 480, Hex(0x0d4a8a));
  Rng rng(6101);
  for (int i = 0; i < 70; ++i) {
    // Waves lengthen with depth: l, the half-length, is 6.72 at y = 306 and 27.36 at y = 478.
    const double x = rng.Uniform(0, 640), y = rng.Uniform(306, 478), l = 6 + (y - 300) * 0.12;
    Wrapped(640, [&](double shift) {
      cairo_move_to(cr, x + shift - l, y);
      cairo_curve_to(cr, x + shift - l / 2, y - 2, x + shift + l / 2, y - 2, x + shift + l, y);
      Outline(cr, Hex(0xd8f0ff), 1.4, 0.55);
    });
  }
  // Clouds.
  const double clouds[5][3] = {{60, 70, 26}, {230, 130, 18}, {360, 50, 22}, {560, 160, 16}, {610, 60, 14}};
  for (const auto& k : clouds) {
    Wrapped(640, [&](double shift) { Cloud(cr, k[0] + shift, k[1], k[2], Hex(0xffffff), Hex(0xc9ddf0), 0.95); });
  }
  return MakePicture("field_back.png", c);
}

// Dusk for the Fate runs: an amber sky over violet hills, the first stars.
Picture FieldBackFate() {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 640, 480);
  FillLinear(cr, 0, 0, 0, 340, {{0, Hex(0x291452)}, {0.55, Hex(0xb8476b)}, {1, Hex(0xffad59)}});
  Rng rng(6102);
  for (int i = 0; i < 60; ++i) {
    // Stars in the top 150 px; the alpha 1 - y / 200 fades them from 1 at the top to 0.25 at y =
    // 150.
    const double x = rng.Uniform(0, 640), y = rng.Uniform(0, 150), r = rng.Uniform(0.6, 1.6);
    Wrapped(640, [&](double shift) { Glow(cr, x + shift, y, r * 2.5, Hex(0xfff6e0), 1.0 - y / 200); });
  }
  Wrapped(640, [&](double shift) {
    Glow(cr, 320 + shift, 300, 150, Hex(0xffc060), 0.5);
    Ellipse(cr, 320 + shift, 300, 56, 56);
    // The gradient runs from 244 to 356, the disc's own top and bottom (300 ± 56).
    FillVertical(cr, 244, Hex(0xfff0b0), 356, Hex(0xff8a40));
  });
  FillBelowRidge(cr, {300, {{14, 0.1}, {10, 2.0}, {7, 1.0}, {5, 2.8}}, 1}, 640, 480, Hex(0x8a4a8a),
                 Hex(0x5a2a6a), 270);
  FillBelowRidge(cr, {340, {{18, 1.2}, {9, 0.4}, {6, 2.5}}, 2}, 640, 480, Hex(0x4a2458), Hex(0x2a1238), 310);
  const double clouds[3][3] = {{120, 190, 20}, {470, 150, 16}, {600, 220, 12}};
  for (const auto& k : clouds) {
    Wrapped(640, [&](double shift) { Cloud(cr, k[0] + shift, k[1], k[2], Hex(0xffb890), Hex(0x9a5a8a), 0.85); });
  }
  return MakePicture("field_back_arrB.png", c);
}

// Formula: a winter night rushing past, 1280 wide.
Picture FieldBackFormula() {
  Canvas c(1280, 480);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 1280, 480);
  FillVertical(cr, 0, Hex(0x060a24), 480, Hex(0x1a2f5e));
  // Aurora ribbon.
  for (int band = 0; band < 3; ++band) {
    const Ridge r{110.0 + band * 18, {{26, 0.3 + band}, {14, 1.1 * band}, {8, 2.0}}, 1};
    // Each 3 px column gets its own vertical gradient around the ribbon height y: clear at y - 60,
    // alpha 0.10 at y - 4 (0.8 of the 70 px span), clear again at y + 10.
    for (int x = 0; x < 1280; x += 3) {
      const double y = r.At(x, 1280);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 60, 0, y + 10);
      const Rgb col = band == 1 ? Hex(0x50ffb0) : Hex(0x40c8ff);
      cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0);
      cairo_pattern_add_color_stop_rgba(g, 0.8, col.r, col.g, col.b, 0.10);
      cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
      cairo_set_source(cr, g);
      cairo_rectangle(cr, x, y - 60, 3, 70);
      cairo_fill(cr);
      // Released once filled; cairo_set_source holds its own reference while the pattern is the
      // source.
      cairo_pattern_destroy(g);
    }
  }
  Rng rng(6103);
  for (int i = 0; i < 120; ++i) {
    const double x = rng.Uniform(0, 1280), y = rng.Uniform(0, 260), r = rng.Uniform(0.5, 1.4);
    Wrapped(1280, [&](double shift) { Glow(cr, x + shift, y, r * 2.2, Hex(0xe0f0ff), 0.9); });
  }
  // Snowy mountains and a darker near ridge.
  const Ridge far{260, {{30, 0.4}, {22, 1.9}, {12, 0.8}, {8, 2.6}, {5, 1.2}}, 3};
  FillBelowRidge(cr, far, 1280, 480, Hex(0x5a74a8), Hex(0x2a3e6e), 200);
  cairo_save(cr);
  cairo_move_to(cr, 0, 480);
  for (int x = 0; x <= 1280; x += 2) cairo_line_to(cr, x, far.At(x, 1280));
  cairo_line_to(cr, 1280, 480);
  cairo_close_path(cr);
  // Clipping to the same area FillBelowRidge filled keeps the snow caps from rising above the
  // mountain line.
  cairo_clip(cr);
  for (int x = 0; x <= 1280; x += 2) {
    const double y = far.At(x, 1280);
    // A 2 px column from the ridge down, (250 - y) × 0.6 + 3 px long: a peak at y = 200 gets 33 px
    // of snow, ridge points below 250 only 3 px.
    cairo_rectangle(cr, x, y, 2, std::max(0.0, 250 - y) * 0.6 + 3);
  }
  SetColor(cr, Hex(0xeaf4ff), 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
  FillBelowRidge(cr, {330, {{16, 1.0}, {10, 0.2}, {6, 2.2}}, 5}, 1280, 480, Hex(0x1c2c52), Hex(0x0c1630), 300);
  // Speed streaks.
  for (int i = 0; i < 40; ++i) {
    // These draws continue the star sequence, so the streak positions depend on the 120 stars
    // before them.
    const double x = rng.Uniform(0, 1280), y = rng.Uniform(20, 460), l = rng.Uniform(60, 180);
    Wrapped(1280, [&](double shift) {
      cairo_move_to(cr, x + shift, y);
      cairo_line_to(cr, x + shift + l, y);
      Outline(cr, Hex(0xb0d8ff), 1.2, 0.22);
    });
  }
  return MakePicture("field_back_arrA.png", c);
}

Picture Snow() {
  Canvas c(256, 256);
  cairo_t* cr = c.cr();
  Glow(cr, 128, 128, 120, Hex(0xbfe4ff), 0.35);
  cairo_translate(cr, 128, 128);
  for (int k = 0; k < 6; ++k) {
    cairo_save(cr);
    cairo_rotate(cr, k * M_PI / 3);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -112);
    for (double d : {40.0, 70.0, 94.0}) {
      // Twigs shorten outward, 70, 40 and 16 px.
      const double l = (k == 0 && d == 94.0) ? 40 : 110 - d;  // one longer twig: the turning shows
      cairo_move_to(cr, 0, -d);
      cairo_line_to(cr, -l * 0.45, -d - l * 0.5);
      cairo_move_to(cr, 0, -d);
      cairo_line_to(cr, l * 0.45, -d - l * 0.5);
    }
    Outline(cr, Hex(0xffffff), 16);
    cairo_restore(cr);
  }

  for (int k = 0; k <= 6; ++k) {
    const double a = k * M_PI / 3 + M_PI / 6;
    // A hexagon of radius 22 with corners turned 30°; k = 6 repeats the first corner to close it.
    k == 0 ? cairo_move_to(cr, 22 * std::cos(a), 22 * std::sin(a)) : cairo_line_to(cr, 22 * std::cos(a), 22 * std::sin(a));
  }
  SetColor(cr, Hex(0xffffff));
  cairo_fill(cr);
  return MakePicture("snow.png", c);
}

}  // namespace

Pictures DrawShipsAndBackgrounds() {
  // Returns the two tiles, the three backgrounds and the flake, in that order.
  return {FlatTile(), RampTile(), FieldBack(), FieldBackFate(), FieldBackFormula(), Snow()};
}

}  // namespace datagen
