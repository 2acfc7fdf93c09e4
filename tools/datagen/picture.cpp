/*
 * Draws pictures on Cairo ARGB32 surfaces and writes them out as PNG or as 24-bit BMP. A Canvas
 * owns a surface and its context. Surface() hands out an extra reference, so a Picture made by
 * MakePicture stays valid after the canvas is gone. The path helpers add sub-paths to the current
 * context; the fill helpers consume that path unless preserve is set, which leaves it for Outline
 * to stroke. Rng gives repeatable numbers from a seed.
 */
#include "picture.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace datagen {

// Interpolates each channel; t = 0.5 between black and white gives (0.5, 0.5, 0.5), and t outside
// [0, 1] extrapolates unclamped.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// cr_ is built from surface_, which works because surface_ is declared, and so initialised, before
// cr_.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

// The surface itself lives on while any reference handed out by Surface() remains.
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Flushing pushes pending drawing into the pixel data before a reader sees it; the shared_ptr
// drops its own reference with cairo_surface_destroy.
std::shared_ptr<cairo_surface_t> Canvas::Surface() const {
  cairo_surface_flush(surface_);
  return {cairo_surface_reference(surface_), cairo_surface_destroy};
}

Picture MakePicture(std::string key, const Canvas& canvas, int columns, int rows) {
  Picture p;
  // The kind is read before the key is moved out on the next line.
  p.kind = key.ends_with(".bmp") ? FileKind::BmpOnBlack : FileKind::Png;
  p.key = std::move(key);
  p.surface = canvas.Surface();
  p.columns = columns;
  p.rows = rows;
  return p;
}

namespace {

// Appends the low `bytes` bytes, least significant first: 54 over 4 bytes gives 36 00 00 00.
void PutLe(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void WriteBmp(cairo_surface_t* s, const std::filesystem::path& file) {
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Each BMP row is padded to a multiple of 4 bytes: w = 5 gives 15 bytes, and (15 + 3) & ~3 = 16.
  const int row = (w * 3 + 3) & ~3;
  std::string out;
  out += "BM";
  // File size is 54 header bytes plus the pixel data: w = 5, h = 2 gives 54 + 16 * 2 = 86.
  PutLe(out, 54 + row * h, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  // The 40-byte info header follows. A positive height means rows are stored bottom-up, with 1
  // plane, 24 bits and no compression.
  PutLe(out, 40, 4);
  PutLe(out, w, 4);
  PutLe(out, h, 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, row * h, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  // Rows go out bottom-first to match the positive height.
  for (int y = h - 1; y >= 0; --y) {
    // Cairo ARGB32 keeps alpha in the top byte of a native 32-bit word. Masking with 0xFFFFFF
    // keeps the colour, and writing it low byte first yields B, G, R.
    const auto* px = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    // Premultiplied colour is exactly the colour composed on black.
    for (int x = 0; x < w; ++x) {
      PutLe(out, px[x] & 0xFFFFFF, 3);
    }
    for (int pad = w * 3; pad < row; ++pad) out.push_back(0);
  }
  std::ofstream f(file, std::ios::binary);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  // The stream is checked once after writing, so a failed open shows up here too.
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WritePicture(const Picture& picture, const std::filesystem::path& file) {
  if (picture.kind == FileKind::BmpOnBlack) {
    WriteBmp(picture.surface.get(), file);
    return;
  }
  if (cairo_surface_write_to_png(picture.surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The unit circle is scaled inside save/restore, so the path keeps its ellipse shape while later
// stroke widths are unscaled. A new sub-path avoids a line from the current point.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  cairo_new_sub_path(cr);
  for (auto [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

// The four corner arcs run clockwise from the top right; Cairo joins each one to the next with a
// straight edge.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                bool preserve) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const auto& s : stops) cairo_pattern_add_color_stop_rgb(p, s.offset, s.colour.r, s.colour.g, s.colour.b);
  cairo_set_source(cr, p);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  // The source keeps its own reference, so the pattern is released right after the fill.
  cairo_pattern_destroy(p);
}

// Only the y values of the gradient axis matter, so x is fixed at 0.
void FillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, bool preserve) {
  FillLinear(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}}, preserve);
}

void FillRadial(cairo_t* cr, double hx, double hy, double radius, Rgb light, Rgb base,
                bool preserve) {
  cairo_pattern_t* p = cairo_pattern_create_radial(hx, hy, 0, hx, hy, radius);
  cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(p, 1, base.r, base.g, base.b);
  cairo_set_source(cr, p);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, Rgb c, double width, double alpha) {
  SetColor(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Alpha falls from full at the centre to 45% at 0.4 of the radius, and to 0 at the rim.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

std::uint64_t Rng::Next() {
  // The state steps by a fixed odd constant, and two xor-shift-multiply rounds mix it.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::Uniform(double lo, double hi) {
  // The top 53 bits over 2^53 give [0, 1); a value of 2^52 maps to the midpoint of lo and hi.
  return lo + (hi - lo) * static_cast<double>(Next() >> 11) / 9007199254740992.0;
}

}  // namespace datagen
