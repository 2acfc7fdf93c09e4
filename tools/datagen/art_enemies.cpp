// The vegetables: six small kinds and the giant Shobon (body poses, head
// and face). Pictures whose drawing angle follows the direction of travel
// have their front pointing down in the file.
#include <cmath>
#include <tuple>

#include "picture.h"

namespace datagen {
namespace {

// Dark ink shared by the small kinds' eye outlines, pupils and brows, and by the cabbage's mouth.
constexpr Rgb kInk = Hex(0x2a1a1a);

// Two cross little eyes under slanted brows.
void AngryFace(cairo_t* cr, double cx, double cy, double spacing, double size) {
  // side is -1 for the left eye and 1 for the right; every x offset below is multiplied by it, so
  // the eyes, pupils and brows mirror each other about cx.
  for (int side : {-1, 1}) {
    const double ex = cx + side * spacing / 2;
    Ellipse(cr, ex, cy, size, size * 1.15);
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    Outline(cr, kInk, size * 0.35);
    // The pupil moves toward the centre line (against side) and down, so both eyes look inward;
    // with size 2.6 it shifts 0.39 inward and 0.52 down.
    Ellipse(cr, ex + side * -size * 0.15, cy + size * 0.2, size * 0.5, size * 0.6);
    SetColor(cr, kInk);
    cairo_fill(cr);
    // The brow runs from its inner end, 1.7 sizes above the eye centre, to its outer end, 1.0 size
    // above.
    cairo_move_to(cr, ex - side * size * 1.2, cy - size * 1.7);
    cairo_line_to(cr, ex + side * size * 1.1, cy - size * 1.0);
    Outline(cr, kInk, size * 0.45);
  }
}

// The leaves are drawn first so that the root, drawn after, covers their bases at (24, 14).
Picture Carrot() {
  Canvas c(48, 48);
  cairo_t* cr = c.cr();
  // Leaves.
  for (double a : {-0.5, 0.0, 0.5}) {
    // save and restore around each leaf keep its translate and rotate from reaching the next leaf
    // or the root.
    cairo_save(cr);
    cairo_translate(cr, 24, 14);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -6, -5, -4, -12, 0, -13);
    cairo_curve_to(cr, 4, -12, 6, -5, 0, 0);
    FillVertical(cr, -13, Hex(0x8be04e), 0, Hex(0x3b9a2a), true);
    Outline(cr, Hex(0x1f4d16), 1.0);
    cairo_restore(cr);
  }
  // Root, tip down.
  cairo_move_to(cr, 11, 15);
  // The root's top edge bulges up between x 11 and 37, and its sides taper to the tip at (24.5,
  // 46.5), near the bottom of the 48-pixel canvas.
  cairo_curve_to(cr, 11, 11, 37, 11, 37, 15);
  cairo_curve_to(cr, 37, 26, 28, 40, 24.5, 46.5);
  cairo_curve_to(cr, 20, 40, 11, 26, 11, 15);
  cairo_close_path(cr);
  FillLinear(cr, 11, 0, 37, 0, {{0, Hex(0xff9e38)}, {0.4, Hex(0xff8c1a)}, {1, Hex(0xd9590d)}}, true);
  Outline(cr, Hex(0x6b2a05), 1.3);
  // Three ridge lines, each l long and sloping 0.5 down; the one at y 31 is moved 3 right and the
  // others 2 left, so that they don't line up (y 31 runs from x 22 to 27).
  for (auto [y, l] : {std::pair{31.0, 5.0}, {37.0, 4.0}, {25.0, 6.0}}) {
    cairo_move_to(cr, 24 - l + (y == 31 ? 3 : -2), y);
    cairo_line_to(cr, 24 + (y == 31 ? 3 : -2), y + 0.5);
    Outline(cr, Hex(0xb3470a), 1.0);
  }
  // The face goes last so that nothing covers it.
  AngryFace(cr, 24, 20, 10, 2.6);
  return MakePicture("carrot.png", c);
}

Picture Radish() {
  Canvas c(48, 48);
  cairo_t* cr = c.cr();
  // Leaves trail behind (up in the file); the root tip leads (down).
  for (double a : {-0.6, 0.0, 0.6}) {
    cairo_save(cr);
    cairo_translate(cr, 24, 14);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -7, -4, -6, -13, 0, -13.5);
    cairo_curve_to(cr, 6, -13, 7, -4, 0, 0);
    FillVertical(cr, -13, Hex(0x9be86a), 0, Hex(0x3f9b32), true);
    Outline(cr, Hex(0x1f4d16), 1.0);
    cairo_move_to(cr, 0, -1);
    cairo_line_to(cr, 0, -11);
    Outline(cr, Hex(0x2f7a24), 0.8);
    cairo_restore(cr);
  }
  // The thin root tail is stroked before the body, whose ellipse reaches down to y 38.5 and hides
  // the tail's start at y 36.
  cairo_move_to(cr, 24, 36);
  cairo_curve_to(cr, 25, 41, 24.5, 44, 24, 47);
  Outline(cr, Hex(0xf4ede8), 2.0);
  Ellipse(cr, 24, 26, 13.5, 12.5);
  FillRadial(cr, 19, 21, 17, Hex(0xff8fa3), Hex(0xd81b45), true);
  Outline(cr, Hex(0x5e0a1d), 1.3);
  // White lower half.
  cairo_save(cr);
  // The clip is the body ellipse made 0.7 smaller on each axis, so the white band stays inside the
  // 1.3-wide outline drawn just before and leaves it visible.
  Ellipse(cr, 24, 26, 12.8, 11.8);
  cairo_clip(cr);
  // The band's top edge arches from y 34 at the sides up to about 31.75 in the middle; everything
  // below is filled and the clip trims it to the body.
  cairo_move_to(cr, 8, 34);
  cairo_curve_to(cr, 16, 31, 32, 31, 40, 34);
  cairo_line_to(cr, 40, 40);
  cairo_line_to(cr, 8, 40);
  SetColor(cr, Hex(0xfff3f3), 0.85);
  cairo_fill(cr);
  // restore removes the clip, so the face is not confined to the body ellipse.
  cairo_restore(cr);
  AngryFace(cr, 24, 25, 10, 2.4);
  return MakePicture("radish.png", c);
}

Picture Cabbage() {
  Canvas c(48, 48);
  cairo_t* cr = c.cr();
  Ellipse(cr, 24, 24, 22.5, 22.5);
  FillRadial(cr, 18, 16, 30, Hex(0xd8f5a2), Hex(0x5ea83a), true);
  Outline(cr, Hex(0x234d17), 1.4);
  // Overlapping outer leaves.
  for (int k = 0; k < 5; ++k) {
    // Five leaf edges 72 degrees apart, starting 0.3 radians past straight up; k = 0 gives about
    // -1.27 radians.
    const double a = -M_PI / 2 + k * 2 * M_PI / 5 + 0.3;
    cairo_save(cr);
    cairo_translate(cr, 24, 24);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 6, -14);
    cairo_curve_to(cr, 20, -12, 24, 6, 14, 16);
    Outline(cr, Hex(0x3d7a26), 1.4);
    // A second, lighter curve inside each leaf edge marks its vein.
    cairo_move_to(cr, 8, -6);
    cairo_curve_to(cr, 14, -3, 17, 2, 16, 8);
    Outline(cr, Hex(0xeaffc8), 1.0, 0.8);
    cairo_restore(cr);
  }
  // Eyes 12 apart at y 25, then a mouth between x 20 and 28 that arches up to about y 31.5 in the
  // middle.
  AngryFace(cr, 24, 25, 12, 2.8);
  cairo_move_to(cr, 20, 33);
  cairo_curve_to(cr, 22, 31, 26, 31, 28, 33);
  Outline(cr, kInk, 1.2);
  return MakePicture("cabbage.png", c);
}

Picture Eggplant() {
  Canvas c(48, 48);
  cairo_t* cr = c.cr();
  // The outline starts at the top middle (24, 8) and goes clockwise, widening from a narrow top to
  // a broad bottom at y 46.5.
  cairo_move_to(cr, 24, 8);
  cairo_curve_to(cr, 32, 8, 33, 18, 36, 26);
  cairo_curve_to(cr, 40, 36, 34, 46.5, 24, 46.5);
  cairo_curve_to(cr, 14, 46.5, 8, 36, 12, 26);
  cairo_curve_to(cr, 15, 18, 16, 8, 24, 8);
  cairo_close_path(cr);
  FillRadial(cr, 18, 24, 26, Hex(0xb27ae0), Hex(0x3c1466), true);
  Outline(cr, Hex(0x1c0830), 1.4);
  // A pale stroke down the left side is the shine.
  cairo_move_to(cr, 16, 26);
  cairo_curve_to(cr, 14, 32, 15, 38, 18, 42);
  Outline(cr, Hex(0xe8d0ff), 1.6, 0.7);
  // Calyx and stem.
  cairo_move_to(cr, 14, 14);
  // An arch over the top, then a zigzag back from right to left whose points alternate between y
  // 12 and 17; close_path returns to (14, 14).
  cairo_curve_to(cr, 18, 6, 30, 6, 34, 14);
  for (auto [x, y] : {std::pair{30.0, 12.0}, {28.0, 17.0}, {24.0, 12.0}, {20.0, 17.0}, {18.0, 12.0}}) {
    cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  FillVertical(cr, 6, Hex(0x7ccf4a), 17, Hex(0x2f7a24), true);
  Outline(cr, Hex(0x173d12), 1.0);
  // The stem starts at the body's top point and curls up and right to y 1.5, near the canvas edge.
  cairo_move_to(cr, 24, 8);
  cairo_curve_to(cr, 24, 4, 26, 2, 28, 1.5);
  Outline(cr, Hex(0x3f8a2c), 2.4);
  // The face sits at y 29, below the calyx, which reaches y 17.
  AngryFace(cr, 24, 29, 11, 2.6);
  return MakePicture("eggplant.png", c);
}

Picture Tomato() {
  Canvas c(48, 48);
  cairo_t* cr = c.cr();
  Ellipse(cr, 24, 27, 20, 18);
  FillRadial(cr, 17, 19, 26, Hex(0xff9a82), Hex(0xd3180c), true);
  Outline(cr, Hex(0x5a0802), 1.4);
  // A small white ellipse up and left of centre is the highlight.
  Ellipse(cr, 15.5, 20, 4, 2.6);
  SetColor(cr, Hex(0xffffff), 0.7);
  cairo_fill(cr);
  // Star calyx.
  cairo_save(cr);
  // Coordinates below are relative to (24, 11), near the top of the fruit.
  cairo_translate(cr, 24, 11);
  cairo_move_to(cr, 0, 0);
  // Each pass goes out to a long tip at angle a (10 across by 5 high, moved 1 down) and back to a
  // short notch at b, halfway to the next tip; k = 0 puts the first tip straight up at (0, -4).
  for (int k = 0; k < 5; ++k) {
    const double a = -M_PI / 2 + k * 2 * M_PI / 5;
    const double b = a + M_PI / 5;
    cairo_line_to(cr, 10 * std::cos(a), 5 * std::sin(a) + 1);
    cairo_line_to(cr, 3 * std::cos(b), 2 * std::sin(b));
  }
  cairo_close_path(cr);
  SetColor(cr, Hex(0x3f9b32));
  cairo_fill_preserve(cr);
  Outline(cr, Hex(0x173d12), 1.0);
  // The stalk rises from the calyx centre, leaning 1 unit right.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 1, -6);
  Outline(cr, Hex(0x3f8a2c), 2.2);
  // restore returns to canvas coordinates before the face is placed.
  cairo_restore(cr);
  AngryFace(cr, 24, 28, 12, 2.8);
  return MakePicture("tomato.png", c);
}

Picture Wasabi() {
  Canvas c(48, 48);
  cairo_t* cr = c.cr();
  // Heart-shaped leaves on long stalks behind (up), the root tip leading (down).
  for (double a : {-0.55, 0.55, 0.0}) {
    // The upright leaf (angle 0) comes last in the list, so it lies over the two tilted ones.
    cairo_save(cr);
    cairo_translate(cr, 24, 18);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -8);
    Outline(cr, Hex(0x4c9a3a), 1.6);
    cairo_move_to(cr, 0, -7);
    // The two curves meet at the notch (0, -14) and at the point (0, -7), which overlaps the
    // stalk's end at -8.
    cairo_curve_to(cr, -9, -9, -7, -18, 0, -14);
    cairo_curve_to(cr, 7, -18, 9, -9, 0, -7);
    FillVertical(cr, -18, Hex(0x9ee86e), -7, Hex(0x3f9b32), true);
    Outline(cr, Hex(0x1f4d16), 1.0);
    cairo_restore(cr);
  }
  // The rhizome comes after the leaves, so its top edge, arching up to y 14, hides the stalk bases
  // at y 18.
  cairo_move_to(cr, 16, 18);
  cairo_curve_to(cr, 16, 14, 32, 14, 32, 18);
  cairo_curve_to(cr, 32, 30, 28, 40, 24, 46.5);
  cairo_curve_to(cr, 20, 40, 16, 30, 16, 18);
  cairo_close_path(cr);
  FillRadial(cr, 20, 20, 26, Hex(0xd6f5b0), Hex(0x6fae4a), true);
  Outline(cr, Hex(0x2c4d1c), 1.3);
  // Knobbly rings of the rhizome.
  for (double y : {27.0, 33.0, 39.0}) {
    // Rings narrow further down with the taper: half width 7.5 at y 27, 4.8 at y 33 and 2.1 at y
    // 39.
    const double half = 7.5 - (y - 27) * 0.45;
    cairo_move_to(cr, 24 - half, y);
    // The ring's middle sags 1.5 below its ends.
    cairo_curve_to(cr, 24 - half / 2, y + 1.5, 24 + half / 2, y + 1.5, 24 + half, y);
    Outline(cr, Hex(0x4c7a30), 1.0);
  }
  AngryFace(cr, 24, 22, 9, 2.2);
  return MakePicture("wasabi.png", c);
}

// --- Shobon: a giant daikon, drawn facing right -----------------------------

struct Pt {
  double x, y;
};

// Joint positions in the 354 by 404 body canvas; the back limbs go behind the torso and the front
// ones over it.
struct Pose {
  Pt neck;
  Pt shoulder_back, elbow_back, hand_back;
  Pt shoulder_front, elbow_front, hand_front;
  Pt hip_back, knee_back, foot_back;
  Pt hip_front, knee_front, foot_front;
  Pt waist_l, waist_r;  // torso bottom corners
  Pt chest_l, chest_r;  // torso top corners
};

// kSkinTop tints the top of the torso, the neck stub and the head; kLine outlines each Shobon part
// and draws the face.
constexpr Rgb kSkinTop = Hex(0xa6de7a), kSkin = Hex(0xf6f1e2), kSkinShade = Hex(0xcfc6ae), kLine = Hex(0x3a3325);

// Draws the limb a to b to c: pass 0 strokes both segments in kLine 5 wider than w0 and w1, pass 1
// restrokes them at their own widths in colour, leaving a 2.5-wide outline on each side.
void MuscleLimb(cairo_t* cr, Pt a, Pt b, Pt c, double w0, double w1, Rgb colour) {
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    Outline(cr, pass == 0 ? kLine : colour, pass == 0 ? w0 + 5 : w0);
    cairo_move_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    Outline(cr, pass == 0 ? kLine : colour, pass == 0 ? w1 + 5 : w1);
  }
  // Shade along one side and a light along the other give the limb its roundness.
  for (auto [from, to, w] : {std::tuple{a, b, w0}, {b, c, w1}}) {
    // (nx, ny) is the segment's unit normal; from (0, 0) to (0, 10), len is 10 and the normal is
    // (-1, 0).
    const double len = std::hypot(to.x - from.x, to.y - from.y);
    const double nx = -(to.y - from.y) / len, ny = (to.x - from.x) / len;
    for (int side : {1, -1}) {
      // Lines offset 0.28 of the width to either side, each 0.3 of the width thick: shade on the
      // +normal side, white on the other; for w0 = 50 they sit 14 out and are 15 wide.
      const double off = side * w * 0.28;
      cairo_move_to(cr, from.x + nx * off, from.y + ny * off);
      cairo_line_to(cr, to.x + nx * off, to.y + ny * off);
      Outline(cr, side > 0 ? kSkinShade : Hex(0xffffff), w * 0.3, side > 0 ? 0.8 : 0.5);
    }
  }

}

// The gradient's centre sits 0.3 r up and left of the fist, so the fist is lit from the upper
// left.
void Fist(cairo_t* cr, Pt p, double r) {
  Ellipse(cr, p.x, p.y, r, r * 0.9);
  FillRadial(cr, p.x - r * 0.3, p.y - r * 0.3, r * 1.4, Hex(0xffffff), kSkinShade, true);
  Outline(cr, kLine, 2.5);
}

// dir is -1 or 1 and pushes the foot ellipse 8 units, and the root hairs 26 to 38 units, that way
// from the ankle point.
void Foot(cairo_t* cr, Pt p, double dir) {
  Ellipse(cr, p.x + dir * 8, p.y, 24, 11);
  FillVertical(cr, p.y - 11, kSkin, p.y + 11, kSkinShade, true);
  Outline(cr, kLine, 2.5);
  // Root hairs at the toes.
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, p.x + dir * (26 + k), p.y - 4 + k * 4);
    cairo_line_to(cr, p.x + dir * (34 + k * 2), p.y - 6 + k * 5);
    Outline(cr, kLine, 1.2, 0.7);
  }
}

// Painter's order: far leg, far arm, torso, muscle marks, near leg, near arm, neck stub; each
// later part covers earlier ones where they overlap.
void DrawShobon(cairo_t* cr, const Pose& p) {
  // The far limbs blend kSkin toward kSkinShade, so they look darker than the near limbs drawn in
  // kSkin.
  const Rgb back_skin = Mix(kSkin, kSkinShade, 0.6);
  // Far limbs.
  MuscleLimb(cr, p.hip_back, p.knee_back, p.foot_back, 50, 38, back_skin);
  // The foot points where the shin runs: leap's back leg, knee x 130 and foot x 84, gets -1.
  Foot(cr, p.foot_back, p.foot_back.x < p.knee_back.x ? -1 : 1);
  MuscleLimb(cr, p.shoulder_back, p.elbow_back, p.hand_back, 42, 32, back_skin);
  Fist(cr, p.hand_back, 19);
  // Torso: broad chest, narrow waist.
  cairo_move_to(cr, p.chest_l.x, p.chest_l.y);
  // Four curves go clockwise: across the shoulders, arching to 10 above the neck point; down the
  // right side; along the waist, sagging toward 24 below it; and up the left side.
  cairo_curve_to(cr, p.chest_l.x + 20, p.neck.y - 10, p.chest_r.x - 20, p.neck.y - 10, p.chest_r.x, p.chest_r.y);
  cairo_curve_to(cr, p.chest_r.x + 12, p.chest_r.y + 60, p.waist_r.x + 14, p.waist_r.y - 40, p.waist_r.x, p.waist_r.y);
  cairo_curve_to(cr, p.waist_r.x - 20, p.waist_r.y + 24, p.waist_l.x + 20, p.waist_l.y + 24, p.waist_l.x, p.waist_l.y);
  cairo_curve_to(cr, p.waist_l.x - 14, p.waist_l.y - 40, p.chest_l.x - 12, p.chest_l.y + 60, p.chest_l.x, p.chest_l.y);
  cairo_close_path(cr);
  FillLinear(cr, 0, p.neck.y - 10, 0, p.waist_l.y + 20, {{0, kSkinTop}, {0.35, kSkin}, {1, kSkinShade}}, true);
  Outline(cr, kLine, 3);
  // Pectorals and abdominals.
  const double cx = (p.chest_l.x + p.chest_r.x) / 2, cy = (p.chest_l.y + p.waist_l.y) / 2;
  // tilt is the angle of the chest-to-waist line from straight down, using sums of the corner
  // coordinates in place of midpoints; for stand both x sums are 354, so tilt is 0, and rotating
  // by -tilt leans the marks with the torso.
  const double tilt = std::atan2(p.waist_l.x + p.waist_r.x - p.chest_l.x - p.chest_r.x,
                                 p.waist_l.y + p.waist_r.y - p.chest_l.y - p.chest_r.y);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -tilt);
  for (int side : {-1, 1}) {
    // In the rotated frame, each side draws a pectoral arc near y -58, then three rows of 18 by 20
    // blocks, 24 apart from y -18, on its own side of the centre line.
    cairo_move_to(cr, side * 4, -58);
    cairo_curve_to(cr, side * 20, -30, side * 40, -34, side * 44, -56);
    Outline(cr, kLine, 2, 0.6);
    for (int row = 0; row < 3; ++row) {
      RoundedRect(cr, side > 0 ? 3 : -21, -18 + row * 24, 18, 20, 7);
      SetColor(cr, Hex(0xffffff), 0.35);
      cairo_fill_preserve(cr);
      Outline(cr, kLine, 1.4, 0.45);
    }
  }
  cairo_restore(cr);
  // Near limbs.
  MuscleLimb(cr, p.hip_front, p.knee_front, p.foot_front, 52, 40, kSkin);
  Foot(cr, p.foot_front, p.foot_front.x < p.knee_front.x ? -1 : 1);
  MuscleLimb(cr, p.shoulder_front, p.elbow_front, p.hand_front, 44, 34, kSkin);
  Fist(cr, p.hand_front, 20);
  // Neck stub under the head.
  Ellipse(cr, p.neck.x, p.neck.y, 30, 16);
  SetColor(cr, kSkinTop);
  cairo_fill(cr);
}

// Each pose gets its own canvas of the same size, so the three body pictures line up.
Picture ShobonBody(const char* key, const Pose& pose) {
  Canvas c(354, 404);
  DrawShobon(c.cr(), pose);
  return MakePicture(key, c);
}

Picture ShobonHead() {
  Canvas c(160, 70);
  cairo_t* cr = c.cr();
  // A broad dome, green at the crown like the top of a daikon, with a tuft.
  cairo_move_to(cr, 6, 58);
  cairo_curve_to(cr, 2, 18, 40, 4, 80, 4);
  cairo_curve_to(cr, 120, 4, 158, 18, 154, 58);
  cairo_curve_to(cr, 130, 68, 30, 68, 6, 58);
  cairo_close_path(cr);
  FillLinear(cr, 0, 4, 0, 66, {{0, Hex(0x73c752)}, {0.45, kSkinTop}, {1, kSkin}}, true);
  Outline(cr, kLine, 3);
  Ellipse(cr, 56, 18, 22, 6);
  SetColor(cr, Hex(0xffffff), 0.45);
  cairo_fill(cr);
  // Little leaves on the crown.
  for (int k = -2; k <= 2; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 80 + k * 13, 7);
    cairo_rotate(cr, k * 0.35);
    cairo_move_to(cr, 0, 2);
    cairo_curve_to(cr, -6, -1, -4, -6, 0, -6.5);
    cairo_curve_to(cr, 4, -6, 6, -1, 0, 2);
    SetColor(cr, Hex(0x3f9b32));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x1f4d16), 1.0);
    cairo_restore(cr);
  }
  return MakePicture("shobon_head.png", c);
}

// The dejected face: drooping brows, dot eyes and a small omega mouth.
Picture ShobonFace() {
  Canvas c(80, 40);
  cairo_t* cr = c.cr();
  // Eyes 20 either side of x 40; each side draws a brow from y 3 at its inner end to y 9 at its
  // outer end, a dot eye, and a pink cheek 9 further out.
  for (int side : {-1, 1}) {
    const double ex = 40 + side * 20;
    cairo_move_to(cr, ex - side * 8, 3);
    cairo_line_to(cr, ex + side * 7, 9);
    Outline(cr, kLine, 3);
    Ellipse(cr, ex, 17, 4, 4);
    SetColor(cr, kLine);
    cairo_fill(cr);
    Ellipse(cr, ex + side * 9, 25, 6, 3);
    SetColor(cr, Hex(0xff9aa8), 0.6);
    cairo_fill(cr);
  }
  // Omega.
  cairo_move_to(cr, 29, 24);
  // Two bumps from the mouth corners at y 24 meet at (40, 26), each dipping to about 31.75.
  cairo_curve_to(cr, 29, 34, 40, 34, 40, 26);
  cairo_curve_to(cr, 40, 34, 51, 34, 51, 24);
  Outline(cr, kLine, 2.6);
  return MakePicture("zorvel_face.png", c);
}

}  // namespace

// Each Pose lists its points in field order: neck, back arm (shoulder, elbow, hand), front arm,
// back leg (hip, knee, foot), front leg, waist corners, then chest corners.
Pictures DrawEnemies() {
  // Falling, leaping away and knocked: leaning forward, legs trailing.
  const Pose leap{{200, 70},
                  {165, 100}, {122, 72}, {92, 36},
                  {248, 102}, {266, 62}, {246, 24},
                  {178, 232}, {130, 274}, {84, 324},
                  {208, 238}, {176, 296}, {150, 346},
                  {168, 240}, {226, 240},
                  {152, 94}, {262, 100}};
  // Waiting: upright, arms at the sides.
  const Pose stand{{177, 66},
                   {124, 98}, {116, 170}, {122, 232},
                   {230, 98}, {238, 170}, {232, 232},
                   {152, 250}, {146, 318}, {140, 384},
                   {202, 250}, {208, 318}, {214, 384},
                   {136, 250}, {218, 250},
                   {112, 88}, {242, 88}};
  // Walking: a long stride, front leg forward, back leg behind.
  const Pose walk{{180, 68},
                  {118, 98}, {96, 150}, {110, 200},
                  {242, 98}, {262, 146}, {250, 196},
                  {148, 246}, {112, 300}, {84, 358},
                  {196, 246}, {214, 290}, {206, 330},
                  {132, 246}, {214, 246},
                  {110, 90}, {246, 90}};
  // The three bodies share DrawShobon and differ only in joint positions; head and face are
  // pictures of their own.
  return {Carrot(), Radish(), Cabbage(), Eggplant(), Tomato(), Wasabi(),
          ShobonBody("shobon_body1.png", leap), ShobonBody("shobon_body2.png", stand),
          ShobonBody("shobon_body3.png", walk), ShobonHead(), ShobonFace()};
}

}  // namespace datagen
