// The runner, its hero twin's aura and summon circle, and the attack and
// death effects.
#include <cmath>
#include <vector>

#include "picture.h"

namespace datagen {
namespace {

// Outlines the runner's limbs, body, head, hair and eye.
constexpr Rgb kInk = Hex(0x1d1a2e);

// A limb: a polyline stroked with an outline, then its colour.
void Limb(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, double width, Rgb c) {
  // Pass 0 strokes the whole polyline in kInk 2.4 wider; pass 1 restrokes it in c at width,
  // leaving a 1.2 outline on each side.
  for (int pass = 0; pass < 2; ++pass) {
    bool first = true;
    for (auto [x, y] : pts) {
      // The first point starts the path; each later one extends it.
      first ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
      first = false;
    }
    Outline(cr, pass == 0 ? kInk : c, pass == 0 ? width + 2.4 : width);
  }
}

// Joint positions in a 48 by 48 cell; bob shifts the whole runner up or down.
struct RunPose {
  std::pair<double, double> near_knee, near_foot, far_knee, far_foot;
  std::pair<double, double> near_elbow, near_hand, far_elbow, far_hand;
  double bob;
};

void DrawRunner(cairo_t* cr, double ox, const RunPose& p) {
  cairo_save(cr);
  // ox puts the runner in its cell and bob raises or lowers it; the restore at the end undoes
  // both.
  cairo_translate(cr, ox, p.bob);
  const Rgb skin = Hex(0xffd9b3), hair = Hex(0x5a3418), tunic = Hex(0x2f7de1), tunic_dark = Hex(0x1f56a8),
            pants = Hex(0x3b3f58), boot = Hex(0x8a4b22), scarf = Hex(0xe8383d);
  // Both legs start at the hip, the far leg 1 unit further right.
  const double hip_x = 23, hip_y = 32;
  // Scarf tail trailing behind.
  cairo_move_to(cr, 22, 20);
  // The tail tip also moves by 2 × bob inside the shifted frame, so with bob -1 it ends 3 above
  // its place in the bob 0 frame.
  cairo_curve_to(cr, 14, 18, 10, 22, 3, 19 + p.bob * 2);
  cairo_curve_to(cr, 8, 25, 14, 24, 22, 24);
  cairo_close_path(cr);
  SetColor(cr, scarf);
  cairo_fill_preserve(cr);
  Outline(cr, kInk, 1.2);
  // Far arm and leg, darker.
  Limb(cr, {{25, 24}, p.far_elbow, p.far_hand}, 3.2, Mix(skin, kInk, 0.25));
  Limb(cr, {{hip_x + 1, hip_y}, p.far_knee, p.far_foot}, 4.2, Mix(pants, kInk, 0.3));
  // The boot is a 3-unit stroke forward (+x) from the foot.
  Limb(cr, {p.far_foot, {p.far_foot.first + 3, p.far_foot.second}}, 4.0, Mix(boot, kInk, 0.3));
  // Body.
  RoundedRect(cr, 17.5, 21, 12, 14, 4);
  FillVertical(cr, 21, tunic, 35, tunic_dark, true);
  Outline(cr, kInk, 1.3);
  cairo_move_to(cr, 18, 30);
  cairo_line_to(cr, 29.5, 30);
  Outline(cr, Hex(0xf2c14e), 1.6);
  // Near leg.
  Limb(cr, {{hip_x, hip_y}, p.near_knee, p.near_foot}, 4.4, pants);
  Limb(cr, {p.near_foot, {p.near_foot.first + 3.5, p.near_foot.second}}, 4.2, boot);
  // Head.
  Ellipse(cr, 25, 13, 8.6, 8.2);
  FillRadial(cr, 27, 10, 10, Hex(0xffe8d0), skin, true);
  Outline(cr, kInk, 1.3);
  // Hair: a cap with spikes toward the back.
  cairo_move_to(cr, 16.5, 14);
  cairo_curve_to(cr, 15, 5, 22, 2.5, 27, 3.5);
  cairo_curve_to(cr, 31, 4, 34, 7, 33.6, 11);
  cairo_line_to(cr, 29, 9.5);
  cairo_line_to(cr, 27.5, 12);
  cairo_line_to(cr, 24, 9.5);
  cairo_line_to(cr, 21, 13);
  cairo_line_to(cr, 19.5, 17);
  cairo_close_path(cr);
  FillVertical(cr, 3, Mix(hair, Hex(0xffffff), 0.25), 17, hair, true);
  Outline(cr, kInk, 1.1);
  // Headband and eye.
  cairo_move_to(cr, 17, 11.5);
  cairo_line_to(cr, 33.5, 9.5);
  Outline(cr, scarf, 1.8);
  // A dark eye with a small white highlight up and to the right.
  Ellipse(cr, 29.6, 14, 1.3, 2.0);
  SetColor(cr, kInk);
  cairo_fill(cr);
  Ellipse(cr, 30, 13.2, 0.5, 0.6);
  SetColor(cr, Hex(0xffffff));
  cairo_fill(cr);
  // Near arm.
  Limb(cr, {{23, 24}, p.near_elbow, p.near_hand}, 3.4, skin);
  cairo_restore(cr);
}

// Two frames side by side, at ox 0 and 48; the 2, 1 matches the two cells across and one down, as
// 8, 2 does for BreakEffect's 8 by 2 cells.
Picture Player() {
  Canvas c(96, 48);
  DrawRunner(c.cr(), 0,
             {{30, 37}, {35, 44}, {17, 38}, {11, 40.5}, {19, 29}, {15.5, 25}, {30, 27}, {34, 23}, 0});
  DrawRunner(c.cr(), 48,
             {{27, 39}, {24, 46}, {25, 37.5}, {18.5, 42}, {26, 30}, {30, 29}, {21, 29}, {18, 31}, -1});
  return MakePicture("player.png", c, 2, 1);
}

// Rune ring for the summon circle and the seal.
void RuneRing(cairo_t* cr, double cx, double cy, double r, int count, double size, Rgb c, double alpha) {
  // count glyphs spaced evenly around the circle, each turned by a + π/2 so that its top points
  // away from the centre.
  for (int i = 0; i < count; ++i) {
    const double a = 2 * M_PI * i / count;
    cairo_save(cr);
    cairo_translate(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    cairo_rotate(cr, a + M_PI / 2);
    // i % 4 cycles four glyph shapes: with 16 glyphs each shape appears four times, with 12 three
    // times.
    switch (i % 4) {
      case 0:
        cairo_move_to(cr, -size, size);
        cairo_line_to(cr, 0, -size);
        cairo_line_to(cr, size, size);
        break;
      case 1:
        cairo_move_to(cr, -size, -size);
        cairo_line_to(cr, size, -size);
        cairo_move_to(cr, 0, -size);
        cairo_line_to(cr, 0, size);
        break;
      case 2:
        cairo_arc(cr, 0, 0, size * 0.8, 0, 2 * M_PI);
        break;
      default:
        cairo_move_to(cr, -size, size);
        cairo_line_to(cr, size, -size);
        cairo_move_to(cr, -size, -size * 0.2);
        cairo_line_to(cr, size * 0.2, size);
        break;
    }
    Outline(cr, c, 1.4, alpha);
    cairo_restore(cr);
  }
}

// Visits corner (i × step) % points; step 1 gives a regular polygon, and step 2 with 5 points a
// pentagram (0, 2, 4, 1, 3). The loop runs points + 1 times so that the last line returns to the
// start.
void Polygram(cairo_t* cr, double cx, double cy, double r, int points, int step, double rot) {
  for (int i = 0; i <= points; ++i) {
    const double a = rot + 2 * M_PI * ((i * step) % points) / points;
    i == 0 ? cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a))
           : cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

Picture HeroSummon() {
  Canvas c(144, 144);
  cairo_t* cr = c.cr();
  const Rgb cyan = Hex(0x5ee8ff), gold = Hex(0xffd45e);
  Glow(cr, 72, 72, 72, Hex(0x2a7fff), 0.55);
  for (double r : {68.0, 62.0, 40.0}) {
    cairo_arc(cr, 72, 72, r, 0, 2 * M_PI);
    // The outer ring, r 68, is drawn thicker than the two inner ones.
    Outline(cr, cyan, r == 68 ? 3.0 : 1.6);
  }
  RuneRing(cr, 72, 72, 51, 16, 3.6, gold, 0.95);
  // A hexagon, then triangles pointing up (-π/2) and down (π/2), all with corners on the same
  // radius-40 circle, so the two triangles make a six-pointed star inside it.
  Polygram(cr, 72, 72, 40, 6, 1, -M_PI / 2);
  Outline(cr, cyan, 1.4, 0.8);
  Polygram(cr, 72, 72, 40, 3, 1, -M_PI / 2);
  Outline(cr, gold, 2.0);
  Polygram(cr, 72, 72, 40, 3, 1, M_PI / 2);
  Outline(cr, gold, 2.0);
  Glow(cr, 72, 72, 26, Hex(0xffffff), 0.8);
  return MakePicture("hero_summon.png", c);
}

Picture ActiveAttackAura() {
  Canvas c(768, 96);
  cairo_t* cr = c.cr();
  // As in the other .bmp sheets here, the cells start from solid black, not from transparency.
  SetColor(cr, Hex(0x000000));
  cairo_paint(cr);
  for (int f = 0; f < 8; ++f) {
    const double cx = 96 * f + 48, cy = 48;
    // phase makes one full cycle over the 8 cells, so the outer glow's radius swings between 37
    // and 43 and returns to its start.
    const double phase = 2 * M_PI * f / 8;
    Glow(cr, cx, cy + 4, 40 + 3 * std::sin(phase), Hex(0xff9a2e), 0.55);
    Glow(cr, cx, cy, 26, Hex(0xffe27a), 0.5);
    // Rising wisps, each a quarter cycle apart so that the loop closes.
    for (int w = 0; w < 4; ++w) {
      // Each wisp rises 64 over the loop and wraps; f 2, w 3 gives 0.25 + 0.75, which fmod turns
      // into 0, back at the bottom. fade is 0 at both t 0 and 1, so the jump doesn't show.
      const double t = std::fmod(f / 8.0 + w / 4.0, 1.0);
      const double wx = cx + 22 * std::sin(w * 1.7 + 2.0);
      const double wy = cy + 36 - 64 * t;
      const double fade = std::sin(M_PI * t);
      Glow(cr, wx, wy, 10 * (1 - 0.5 * t), Hex(0xffc04a), 0.8 * fade);
    }
    // Orbiting sparks: six, turning 7.5 degrees per cell.
    for (int s = 0; s < 6; ++s) {
      // phase / 6 advances 7.5 degrees per cell; after 8 cells that is 60 degrees, the spacing of
      // the sparks, so the ninth cell would match the first.
      const double a = phase / 6 + s * M_PI / 3;
      // The orbit is an ellipse, 34 wide by 26 high.
      const double sx = cx + 34 * std::cos(a), sy = cy + 26 * std::sin(a);
      Glow(cr, sx, sy, 7, Hex(0xfff3b0), 0.95);
    }
  }
  return MakePicture("active_attack_eff.bmp", c, 8, 1);
}

// Hexagonal barrier flaring up and fading.
Picture Shield() {
  Canvas c(768, 128);
  cairo_t* cr = c.cr();
  // Over six frames the barrier grows fast, then creeps out while strength fades it.
  const double radius[6] = {36, 54, 60, 61, 62, 63};
  const double strength[6] = {1.0, 1.0, 0.9, 0.7, 0.45, 0.2};
  for (int f = 0; f < 6; ++f) {
    const double cx = 128 * f + 64, cy = 64, r = radius[f], s = strength[f];
    // Each frame turns 0.06 radians further.
    const double rot = f * 0.06;
    Polygram(cr, cx, cy, r, 6, 1, rot);
    // The fill is faint at the centre and strongest at the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.95, 1.0, 0.10 * s);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.85, 1.0, 0.55 * s);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, Hex(0xe8fdff), 3.2, s);
    // Inner cells of the honeycomb.
    for (int k = 0; k < 6; ++k) {
      // Six small cells sit at half the radius, 30 degrees off the hexagon's corners, with a
      // seventh at the centre.
      const double a = rot + M_PI / 6 + k * M_PI / 3;
      Polygram(cr, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a), r * 0.27, 6, 1, rot);
      Outline(cr, Hex(0x8ff0ff), 1.3, 0.7 * s);
    }
    Polygram(cr, cx, cy, r * 0.27, 6, 1, rot);
    Outline(cr, Hex(0x8ff0ff), 1.3, 0.7 * s);
    // A white flash on frames 0 and 1 only, at strength 1.0 and then 0.5.
    if (f < 2) Glow(cr, cx, cy, r, Hex(0xffffff), 0.5 * (2 - f));
  }
  return MakePicture("shield.png", c, 6, 1);
}

// Uneven star: it must visibly turn when drawn at a growing angle.
Picture Flash() {
  Canvas c(128, 128);
  cairo_t* cr = c.cr();
  const double lengths[7] = {62, 34, 50, 28, 58, 38, 44};
  for (int i = 0; i < 7; ++i) {
    // Seven spikes of uneven length, each a triangle from a 12-wide base across the centre out to
    // its tip; the gradient runs to each spike's own length, so every spike fades to nothing at
    // its tip.
    const double a = 2 * M_PI * i / 7 + 0.3;
    const double l = lengths[i], w = 0.16;
    cairo_move_to(cr, 64 + 6 * std::cos(a - M_PI / 2), 64 + 6 * std::sin(a - M_PI / 2));
    cairo_line_to(cr, 64 + l * std::cos(a), 64 + l * std::sin(a));
    cairo_line_to(cr, 64 + 6 * std::cos(a + M_PI / 2), 64 + 6 * std::sin(a + M_PI / 2));
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(64, 64, 4, 64, 64, l);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.85, 0.3, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    (void)w;
  }
  // A soft glow over the spike bases.
  Glow(cr, 64, 64, 30, Hex(0xfff7c2), 0.9);
  return MakePicture("flash.png", c);
}

Picture Seal() {
  Canvas c(128, 128);
  cairo_t* cr = c.cr();
  const Rgb violet = Hex(0xb28cff);
  Glow(cr, 64, 64, 60, Hex(0x6a3cff), 0.35);
  cairo_arc(cr, 64, 64, 52, 0, 2 * M_PI);
  Outline(cr, violet, 3, 0.85);
  cairo_arc(cr, 64, 64, 44, 0, 2 * M_PI);
  Outline(cr, violet, 1.2, 0.7);
  RuneRing(cr, 64, 64, 48, 12, 2.4, Hex(0xe4d6ff), 0.8);
  // Step 2 with 5 points draws a pentagram.
  Polygram(cr, 64, 64, 40, 5, 2, -M_PI / 2);
  Outline(cr, Hex(0xe4d6ff), 2.2, 0.85);
  // A small padlock in the middle: the attack is locked for now.
  RoundedRect(cr, 54, 62, 20, 16, 3);
  SetColor(cr, Hex(0xe4d6ff), 0.9);
  cairo_fill(cr);
  // The shackle is the upper half circle, its ends on the body's top edge at y 62.
  cairo_arc(cr, 64, 62, 6.5, M_PI, 2 * M_PI);
  Outline(cr, Hex(0xe4d6ff), 3, 0.9);
  // A dark dot for the keyhole.
  cairo_arc(cr, 64, 69, 2.2, 0, 2 * M_PI);
  SetColor(cr, Hex(0x4a2a8a));
  cairo_fill(cr);
  return MakePicture("seal.png", c);
}

Picture Explosion() {
  Canvas c(576, 96);
  cairo_t* cr = c.cr();
  Rng rng(6001);
  for (int f = 0; f < 6; ++f) {
    // t runs 0 to 1 over the six frames (f / 5).
    const double cx = 96 * f + 48, cy = 48, t = f / 5.0;
    // Smoke puffs, darker and larger as it goes.
    for (int k = 0; k < 9; ++k) {
      const double a = 2 * M_PI * k / 9 + 0.4;
      // Puffs move out from 8 to 34 and grow from radius 10 to 22.
      const double d = 8 + 26 * t;
      const double pr = 10 + 12 * t;
      Ellipse(cr, cx + d * std::cos(a), cy + d * std::sin(a), pr, pr);
      // The colour reaches full smoke once t × 1.4 hits 1 (t about 0.71), and opacity falls from
      // 0.9 to 0.18.
      SetColor(cr, Mix(Hex(0xff8a2a), Hex(0x5a4a48), std::min(1.0, t * 1.4)), 0.9 * (1 - t * 0.8));
      cairo_fill(cr);
    }
    // The bright core shrinks from 40 to 6.
    const double core = (1 - t) * 34 + 6;
    Glow(cr, cx, cy, core * 1.5, Hex(0xffb030), 1 - t * 0.7);
    Glow(cr, cx, cy, core, Hex(0xffffe0), 1 - t);
    // Sparks flying out.
    Rng sparks(7000);
    // sparks is built anew with one seed in each frame, so its draws don't depend on earlier
    // frames' draws.
    for (int k = 0; k < 10; ++k) {
      const double a = sparks.Uniform(0, 2 * M_PI), v = sparks.Uniform(0.6, 1.0);
      // Sparks move from 10 out to at most 46, the slower ones less far.
      const double d = 10 + 36 * t * v;
      Glow(cr, cx + d * std::cos(a), cy + d * std::sin(a), 4, Hex(0xffe680), 1 - t);
    }
  }
  (void)rng;
  return MakePicture("explosion.png", c, 6, 1);
}

Picture BreakEffect() {
  Canvas c(512, 128);
  cairo_t* cr = c.cr();
  SetColor(cr, Hex(0x000000));
  cairo_paint(cr);
  Rng rng(6002);
  struct Shard {
    double angle, speed, size, spin;
  };
  // The shards are made once, before the frames, so each keeps its angle, speed, size and spin
  // across all 16 frames.
  std::vector<Shard> shards(16);
  for (std::size_t i = 0; i < shards.size(); ++i) {
    // The angle takes one of 16 even slots, jittered by up to 0.3 of a slot; i = 4 lands between
    // 3.7/16 and 4.3/16 of a turn.
    shards[i] = {2 * M_PI * (i + rng.Uniform(-0.3, 0.3)) / shards.size(), rng.Uniform(0.6, 1.0),
                 rng.Uniform(4.5, 8.0), rng.Uniform(-0.5, 0.5)};
  }
  for (int f = 0; f < 16; ++f) {
    // An 8 by 2 grid of 64-pixel cells; f = 9 has centre (96, 96). t runs 0 to 1 over the 16
    // frames.
    const double cx = 64 * (f % 8) + 32, cy = 64 * (f / 8) + 32, t = f / 15.0;
    const double fade = 1 - t;
    cairo_save(cr);
    // The clip keeps glows and shards inside their own cell.
    cairo_rectangle(cr, cx - 32, cy - 32, 64, 64);
    cairo_clip(cr);
    if (f < 6) Glow(cr, cx, cy, 28 - 3 * f, Hex(0xfff8d0), 1 - f / 6.0);
    // Shock ring.
    if (f < 10) {
      // The ring grows fast and then slows: at f = 9, t 0.6 gives a radius of about 29.6, still
      // inside the 32-unit half cell.
      cairo_arc(cr, cx, cy, 5 + 26 * std::sqrt(t * 1.5), 0, 2 * M_PI);
      Outline(cr, Hex(0xfff0a0), 5 * (1 - f / 10.0) + 0.5, 1 - f / 10.0);
    }
    // The shards slow down as t grows: travel is 0.75 already at t 0.5.
    const double travel = 1 - (1 - t) * (1 - t);
    for (const auto& sh : shards) {
      // The shards travel at most 29 units out.
      const double d = 4 + 25 * sh.speed * travel;
      const double x = cx + d * std::cos(sh.angle), y = cy + d * std::sin(sh.angle);
      const double size = sh.size * (1 - 0.6 * t);
      Glow(cr, x, y, size * 1.8, Hex(0xff9a30), 0.6 * fade);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // Each frame adds spin to the shard's rotation.
      cairo_rotate(cr, sh.angle + sh.spin * f);
      Polygon(cr, {{size, 0}, {-size * 0.6, size * 0.55}, {-size * 0.6, -size * 0.55}});
      SetColor(cr, Mix(Hex(0xfffbe0), Hex(0xff8a30), t), fade);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    cairo_restore(cr);
  }
  return MakePicture("break_eff.bmp", c, 8, 2);
}

// A leafy green ball shooting downwards with a glowing tail above it.
Picture CabbageAttack() {
  Canvas c(800, 100);
  cairo_t* cr = c.cr();
  SetColor(cr, Hex(0x000000));
  cairo_paint(cr);
  for (int f = 0; f < 8; ++f) {
    // The ball sits below the cell's centre, leaving room for the tail above.
    const double cx = 100 * f + 50, cy = 58;
    cairo_save(cr);
    cairo_rectangle(cr, 100 * f, 0, 100, 100);
    cairo_clip(cr);
    // Tail.
    for (int k = 8; k >= 1; --k) {
      // The tail goes from far to near, so the nearer, larger, brighter glows lie on top; k 8 is
      // 44 above the ball, radius 6.8 at 0.15.
      const double wob = 3 * std::sin(2 * M_PI * f / 8 + k * 0.9);
      Glow(cr, cx + wob, cy - k * 5.5, 18 - k * 1.4, Hex(0x58ff7a), 0.55 - k * 0.05);
    }
    Glow(cr, cx, cy, 34, Hex(0x3cff6a), 0.7);
    // Spinning leaves: 3 petals, a third of a turn per cycle so the loop closes.
    for (int k = 0; k < 3; ++k) {
      // The leaves turn a third of a turn over 8 frames, the spacing of the three leaves, so the
      // loop closes.
      const double a = 2 * M_PI * (f / 24.0 + k / 3.0);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, a);
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, 10, -6, 20, -4, 22, 0);
      cairo_curve_to(cr, 20, 4, 10, 6, 0, 0);
      SetColor(cr, Hex(0xb8ff9a), 0.95);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    Glow(cr, cx, cy, 14, Hex(0xffffff), 1.0);
    // Forward tip, pointing down.
    Polygon(cr, {{cx - 7, cy + 8}, {cx, cy + 28}, {cx + 7, cy + 8}});
    SetColor(cr, Hex(0xd8ffd0), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  return MakePicture("cabbage_attack_eff.bmp", c, 8, 1);
}

Picture White() {
  Canvas c(640, 480);
  SetColor(c.cr(), Hex(0xffffff));
  cairo_paint(c.cr());
  return MakePicture("white.png", c);
}

Picture FinalAttackWave() {
  Canvas c(64, 64);
  cairo_t* cr = c.cr();
  // The brightest opaque band sits at 0.78 of the radius, paler inside and fading to clear at the
  // edge, so the wave reads as a ring.
  cairo_pattern_t* p = cairo_pattern_create_radial(32, 32, 0, 32, 32, 32);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1.0, 1.0, 0.9, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.35, 1.0, 0.8, 0.3, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.78, 1.0, 0.55, 0.1, 1.0);
  cairo_pattern_add_color_stop_rgba(p, 0.88, 1.0, 0.35, 0.6, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 0.6, 0.2, 1.0, 0.0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 32, 32, 32, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  return MakePicture("final_attack0.png", c);
}

Picture FinalAttackRay() {
  Canvas c(1600, 32);
  cairo_t* cr = c.cr();
  // Across the beam: gold edges, white core; along it: fading at both ends.
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 0, 32);
  // The beam is clear at the top and bottom edges and brightest in the middle row.
  cairo_pattern_add_color_stop_rgba(across, 0.0, 1.0, 0.5, 0.1, 0.0);
  cairo_pattern_add_color_stop_rgba(across, 0.25, 1.0, 0.6, 0.15, 0.8);
  cairo_pattern_add_color_stop_rgba(across, 0.5, 1.0, 1.0, 0.85, 1.0);
  cairo_pattern_add_color_stop_rgba(across, 0.75, 1.0, 0.6, 0.15, 0.8);
  cairo_pattern_add_color_stop_rgba(across, 1.0, 1.0, 0.5, 0.1, 0.0);
  // Only the alpha of along counts: it masks the first and last 12 percent of the width, 192
  // pixels at each end.
  cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 1600, 0);
  cairo_pattern_add_color_stop_rgba(along, 0.0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(along, 0.12, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(along, 0.88, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(along, 1.0, 0, 0, 0, 0);
  cairo_set_source(cr, across);
  // cairo_mask paints across through the alpha of along, so the two gradients multiply.
  cairo_mask(cr, along);
  cairo_pattern_destroy(across);
  cairo_pattern_destroy(along);
  return MakePicture("final_attack1.png", c);
}

}  // namespace

Pictures DrawPlayerAndEffects() {
  // The order of this list is the order of the returned pictures.
  return {Player(),    HeroSummon(), ActiveAttackAura(), Shield(),         Flash(),     Seal(),
          Explosion(), BreakEffect(), CabbageAttack(),   White(), FinalAttackWave(), FinalAttackRay()};
}

}  // namespace datagen
