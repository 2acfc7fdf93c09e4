// Title screen, menus, arrows, game-over panels and the replay screens.
#include <cmath>
#include <string>

#include "picture.h"

namespace datagen {
namespace {

constexpr Rgb kInk = Hex(0x1b1530);

// Puts `text` centred on (cx, baseline y) as a path, in the bold sans face.
void TextPath(cairo_t* cr, const std::string& text, double size, double cx, double y) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_move_to(cr, cx - ext.x_advance / 2, y);
  cairo_text_path(cr, text.c_str());
}

Picture TitleBack() {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 640, 480);
  FillVertical(cr, 0, Hex(0x7cc6ff), 360, Hex(0xfff2d0));
  // Soft sun rays from above the logo, wrapped so that the picture tiles.
  for (double shift : {-640.0, 0.0, 640.0}) {
    for (int k = 0; k < 12; ++k) {
      const double a0 = k * M_PI / 6, a1 = a0 + M_PI / 14;
      cairo_move_to(cr, 320 + shift, 60);
      cairo_line_to(cr, 320 + shift + 700 * std::cos(a0), 60 + 700 * std::sin(a0));
      cairo_line_to(cr, 320 + shift + 700 * std::cos(a1), 60 + 700 * std::sin(a1));
      cairo_close_path(cr);
      SetColor(cr, Hex(0xffffff), 0.09);
      cairo_fill(cr);
    }
  }
  // Rolling hills with rows of crops.
  struct Hill {
    double base, a1, p1, a2, p2;
    Rgb top, bottom;
  };
  const Hill hills[3] = {{250, 18, 0.5, 10, 2.0, Hex(0xa8dc78), Hex(0x7cbf5a)},
                         {300, 22, 1.8, 12, 0.4, Hex(0x8fd062), Hex(0x5ea83a)},
                         {350, 16, 3.0, 9, 1.1, Hex(0x76c04c), Hex(0x3f8a2c)}};
  int index = 0;
  for (const auto& h : hills) {
    auto at = [&](double x) {
      return h.base + h.a1 * std::sin(2 * M_PI * x / 640 + h.p1) + h.a2 * std::sin(2 * M_PI * 2 * x / 640 + h.p2);
    };
    cairo_move_to(cr, 0, 480);
    for (int x = 0; x <= 640; x += 2) cairo_line_to(cr, x, at(x));
    cairo_line_to(cr, 640, 480);
    cairo_close_path(cr);
    FillVertical(cr, h.base - 30, h.top, 480, h.bottom);
    // Crop rows: little sprouts along the ridge, a whole number per hill,
    // each with its wrapped copies (the last sprout of an offset row sits on the edge).
    const int count = 20 + index * 8;
    for (int k = 0; k < count; ++k) {
      const double x = (k + 0.5) * 640.0 / count;
      for (int row = 0; row < 3; ++row) {
        const double y = at(x) + 16 + row * (12 + 3 * index), s = 1.6 + 0.9 * index + 0.5 * row;
        for (double shift : {-640.0, 0.0, 640.0}) {
          const double sx = x + shift + (row % 2) * 640.0 / count / 2;
          // A sprout: two leaves on a stem.
          cairo_move_to(cr, sx, y);
          cairo_curve_to(cr, sx - 3 * s, y - 1 * s, sx - 3 * s, y - 3 * s, sx - 0.3 * s, y - 2 * s);
          cairo_close_path(cr);
          cairo_move_to(cr, sx, y);
          cairo_curve_to(cr, sx + 3 * s, y - 1.5 * s, sx + 3 * s, y - 3.5 * s, sx + 0.3 * s, y - 2.4 * s);
          cairo_close_path(cr);
          SetColor(cr, Mix(h.top, Hex(0x2f7a24), 0.55), 0.9);
          cairo_fill(cr);
          Ellipse(cr, sx, y + 0.6 * s, 2.2 * s, 0.6 * s);
          SetColor(cr, Hex(0x5a3a1a), 0.25);
          cairo_fill(cr);
        }
      }
    }
    ++index;
  }
  const double clouds[4][3] = {{90, 60, 20}, {250, 30, 14}, {470, 80, 22}, {600, 40, 12}};
  for (const auto& k : clouds) {
    for (double shift : {-640.0, 0.0, 640.0}) {
      const double x = k[0] + shift, y = k[1], s = k[2];
      for (int pass = 0; pass < 2; ++pass) {
        Ellipse(cr, x, y + (pass ? 0 : 3), s * 1.4, s * 0.8);
        Ellipse(cr, x - s, y + 4 + (pass ? 0 : 3), s, s * 0.6);
        Ellipse(cr, x + s * 1.1, y + 3 + (pass ? 0 : 3), s * 0.9, s * 0.6);
        SetColor(cr, pass ? Hex(0xffffff) : Hex(0xd6e8f8), 0.95);
        cairo_fill(cr);
      }
    }
  }
  return MakePicture("title_back.png", c);
}

Picture TitleLogo() {
  Canvas c(580, 190);
  cairo_t* cr = c.cr();
  const double cx = 290, base = 128;
  // The largest size at which the word, with its outline, fits the picture.
  double size = 118;
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  for (;; size -= 2) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "Tavrinek", &ext);
    if (ext.width + 30 <= 560) break;
  }
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "Tavrinek", &ext);
  const double left = cx - ext.x_advance / 2 + ext.x_bearing;
  // Shadow, thick outline, white rim, then the gradient fill.
  cairo_save(cr);
  cairo_translate(cr, 6, 8);
  TextPath(cr, "Tavrinek", size, cx, base);
  cairo_set_line_width(cr, 18);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, Hex(0x000000), 0.35);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  cairo_restore(cr);
  TextPath(cr, "Tavrinek", size, cx, base);
  Outline(cr, kInk, 18);
  TextPath(cr, "Tavrinek", size, cx, base);
  Outline(cr, Hex(0xffffff), 8);
  TextPath(cr, "Tavrinek", size, cx, base);
  FillLinear(cr, 0, base - 92, 0, base + 4,
             {{0, Hex(0xffed73)}, {0.45, Hex(0xff9e1f)}, {0.55, Hex(0xf26b0d)}, {1, Hex(0xdb381f)}});
  // A sprig of carrot leaves on the first letter, and a shine.
  for (double a : {-0.6, -0.1, 0.4}) {
    cairo_save(cr);
    cairo_translate(cr, left + size * 0.33, base + ext.y_bearing - 4);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -12, -10, -8, -30, 0, -32);
    cairo_curve_to(cr, 8, -30, 12, -10, 0, 0);
    FillVertical(cr, -32, Hex(0xa8f070), 0, Hex(0x3b9a2a), true);
    Outline(cr, kInk, 3);
    cairo_restore(cr);
  }
  // Tag line ribbon.
  RoundedRect(cr, 170, 146, 240, 30, 15);
  FillVertical(cr, 146, Hex(0x57b03a), 176, Hex(0x2f7a24), true);
  Outline(cr, kInk, 3);
  TextPath(cr, "VEGETABLE RUNNER", 18, 290, 168);
  SetColor(cr, Hex(0xffffff));
  cairo_fill(cr);
  return MakePicture("title_logo2.png", c);
}

Picture TitlePress() {
  Canvas c(320, 40);
  cairo_t* cr = c.cr();
  TextPath(cr, "PRESS  Z  KEY", 26, 160, 30);
  Outline(cr, kInk, 6);
  TextPath(cr, "PRESS  Z  KEY", 26, 160, 30);
  FillVertical(cr, 8, Hex(0xffffff), 32, Hex(0xffe080));
  return MakePicture("title_press.png", c);
}

// A rounded dark panel with a gold border (menus, game over, name entry).
void Panel(cairo_t* cr, double w, double h, double r, Rgb top, Rgb bottom, double alpha, Rgb border) {
  RoundedRect(cr, 3, 3, w - 6, h - 6, r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, border, 3.5);
  RoundedRect(cr, 9, 9, w - 18, h - 18, r - 5);
  Outline(cr, border, 1.2, 0.6);
}

Picture TitleModeFrame() {
  // Drawn centred at (468, 365), so its lowest 25 rows lie below the 480-row
  // screen: the panel keeps to the top 252 rows (its border ends at screen
  // row 476) and the rest stays clear.
  Canvas c(316, 280);
  Panel(c.cr(), 316, 252, 18, Hex(0x24345e), Hex(0x101830), 0.92, Hex(0xf2c14e));
  cairo_t* cr = c.cr();
  // Divider under the heading (heading at y 235 of the screen, frame top at 225).
  cairo_move_to(cr, 30, 44);
  cairo_line_to(cr, 286, 44);
  Outline(cr, Hex(0xf2c14e), 1.5, 0.7);
  return MakePicture("title_mode_frame.png", c);
}

Picture RankingArrow() {
  Canvas c(20, 20);
  cairo_t* cr = c.cr();
  Polygon(cr, {{3, 2.5}, {18, 10}, {3, 17.5}, {6.5, 10}});
  FillVertical(cr, 2, Hex(0xfff2a0), 18, Hex(0xf09a20), true);
  Outline(cr, kInk, 1.6);
  return MakePicture("ranking_arrow.png", c);
}

Picture CommandArrow() {
  Canvas c(40, 40);
  cairo_t* cr = c.cr();
  Polygon(cr, {{4, 15}, {20, 15}, {20, 6}, {36, 20}, {20, 34}, {20, 25}, {4, 25}});
  FillVertical(cr, 6, Hex(0xb0f4ff), 34, Hex(0x2a9ae0), true);
  Outline(cr, kInk, 3);
  return MakePicture("command_arrow.png", c);
}

Picture GameOverLayer(const char* key, Rgb top, Rgb bottom, Rgb border) {
  Canvas c(600, 380);
  cairo_t* cr = c.cr();
  Panel(cr, 600, 380, 20, top, bottom, 0.85, border);
  // Heading band (headings at screen y 100, panel top at 90) and column rule.
  RoundedRect(cr, 12, 8, 576, 34, 10);
  SetColor(cr, border, 0.25);
  cairo_fill(cr);
  cairo_move_to(cr, 300, 48);
  cairo_line_to(cr, 300, 340);
  Outline(cr, border, 1.2, 0.5);
  return MakePicture(key, c);
}

Picture Plain(const char* key, int w, int h, Rgb colour) {
  Canvas c(w, h);
  SetColor(c.cr(), colour);
  cairo_paint(c.cr());
  return MakePicture(key, c);
}

Picture NameEntryFrame() {
  Canvas c(300, 80);
  Panel(c.cr(), 300, 80, 14, Hex(0x2a2a50), Hex(0x14142a), 0.8, Hex(0x8ff0ff));
  return MakePicture("name_entry_frame.png", c);
}

// Bright, calm pattern: drawn at a quarter of its brightness behind lists.
Picture ReplayBack() {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 640, 480);
  FillVertical(cr, 0, Hex(0xbfe8ff), 480, Hex(0xf8e8ff));
  for (int k = -12; k < 24; ++k) {
    cairo_move_to(cr, k * 40, 0);
    cairo_line_to(cr, k * 40 + 480, 480);
    cairo_line_to(cr, k * 40 + 500, 480);
    cairo_line_to(cr, k * 40 + 20, 0);
    cairo_close_path(cr);
  }
  SetColor(cr, Hex(0xffffff), 0.25);
  cairo_fill(cr);
  // Film strips along the top and bottom.
  for (double y : {0.0, 440.0}) {
    cairo_rectangle(cr, 0, y, 640, 40);
    SetColor(cr, Hex(0x6a7aa8));
    cairo_fill(cr);
    for (int k = 0; k < 32; ++k) {
      RoundedRect(cr, k * 20 + 5, y + 5, 10, 8, 2);
      RoundedRect(cr, k * 20 + 5, y + 27, 10, 8, 2);
    }
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
  }
  Rng rng(6201);
  for (int i = 0; i < 18; ++i) {
    Ellipse(cr, rng.Uniform(20, 620), rng.Uniform(60, 420), 0, 0);
    const double x = rng.Uniform(20, 620), y = rng.Uniform(60, 420), r = rng.Uniform(10, 40);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0xffffff), 0.3);
    cairo_fill(cr);
  }
  return MakePicture("replay_back.png", c);
}

Picture ReplayInfo() {
  Canvas c(480, 40);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 2, 2, 476, 36, 18);
  FillVertical(cr, 2, Hex(0xfffaf0), 38, Hex(0xf0dcb0), true);
  Outline(cr, Hex(0xb08a40), 2);
  return MakePicture("replay_info.png", c);
}

}  // namespace

Pictures DrawFrontEnd() {
  return {TitleBack(),
          TitleLogo(),
          TitlePress(),
          TitleModeFrame(),
          RankingArrow(),
          CommandArrow(),
          GameOverLayer("gameover_layer.png", Hex(0x1c2850), Hex(0x0a0f22), Hex(0xf2a03e)),
          GameOverLayer("gameover_layer_inv.png", Hex(0x0a2a2e), Hex(0x24103a), Hex(0x6ef0ff)),
          Plain("black_layer.png", 640, 480, Hex(0x000000)),
          NameEntryFrame(),
          ReplayBack(),
          ReplayInfo()};
}

}  // namespace datagen
