// Pictures of the data set: a Cairo surface with its key and sheet layout,
// plus the small drawing helpers that every picture family shares.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace datagen {

struct Rgb {
  double r, g, b;
};

// 0xRRGGBB to a colour.
constexpr Rgb Hex(std::uint32_t v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);

// A drawing surface with its own context. Owns both.
class Canvas {
 public:
  Canvas(int width, int height);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Hands the surface over; the canvas keeps its own reference.
  std::shared_ptr<cairo_surface_t> Surface() const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

enum class FileKind { Png, BmpOnBlack };

struct Picture {
  std::string key;
  std::shared_ptr<cairo_surface_t> surface;
  int columns = 1;
  int rows = 1;
  FileKind kind = FileKind::Png;
};

using Pictures = std::vector<Picture>;

Picture MakePicture(std::string key, const Canvas& canvas, int columns = 1, int rows = 1);

// Writes the picture in its file kind; BMP is 24-bit, composed on black.
void WritePicture(const Picture& picture, const std::filesystem::path& file);

// --- drawing helpers -------------------------------------------------------
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A closed path through the points.
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
struct Stop {
  double offset;
  Rgb colour;
};
// Fills the current path with a linear gradient from (x0, y0) to (x1, y1).
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                bool preserve = false);
// Fills the current path with a vertical gradient from top to bottom colour.
void FillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, bool preserve = false);
// Fills the current path with a radial highlight: light at (hx, hy) fading to base at radius.
void FillRadial(cairo_t* cr, double hx, double hy, double radius, Rgb light, Rgb base,
                bool preserve = false);
void Outline(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
// A soft round glow of the colour, strongest at the centre.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);

// Small deterministic generator (splitmix64) for scattered details.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)

 private:
  std::uint64_t state_;
};

// The picture families.
Pictures DrawPlayerAndEffects();
Pictures DrawEnemies();
Pictures DrawShipsAndBackgrounds();
Pictures DrawFrontEnd();

// The overview sheet of every picture with its key.
void WriteDataSheet(const Pictures& pictures, const std::filesystem::path& file);

}  // namespace datagen
